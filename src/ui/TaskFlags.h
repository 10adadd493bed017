#pragma once

#include <atomic>

namespace tradorel::ui {

// Flags by which the window thread and the one background task coordinate, and by which the
// window's parts know that a popup window is open or that the user already agreed to quit.
struct TaskFlags {
    std::atomic<int> taskBusy{0};
    std::atomic<int> taskFinished{0};
    std::atomic<int> popupOpen{0};
    std::atomic<int> quitRequested{0};
};

} // namespace tradorel::ui
