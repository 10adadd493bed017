#pragma once

#include "catalogue/StatusTexts.h"
#include "format/Progress.h"

#include <functional>
#include <string>

namespace tradorel::test {

// A sink that hands every step on as the window shows it: its status field and its text.
inline StatusSink shownAs(std::function<void(int field, const std::string& text)> show) {
    return [show = std::move(show)](const ProgressStep& step) {
        show(statusField(step), statusText(step));
    };
}

} // namespace tradorel::test
