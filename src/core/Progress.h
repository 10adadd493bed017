#pragma once

#include <functional>
#include <string_view>

namespace tradorel {

// Where long work reports its progress texts: field 0 names the file, field 1 counts.
// Texts are UTF-8, ready to show. May be empty. A sink is called for every step; it decides what to show.
using StatusSink = std::function<void(int field, std::string_view text)>;

inline void report(const StatusSink& sink, int field, std::string_view text) {
    if (sink) {
        sink(field, text);
    }
}

} // namespace tradorel
