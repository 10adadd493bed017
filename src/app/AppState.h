#pragma once

#include "app/Configuration.h"
#include "dictionary/CategoryTable.h"
#include "translation/Workspace.h"

#include <array>
#include <atomic>
#include <filesystem>

namespace tradorel {

// Flags by which the window thread and the one background task coordinate.
struct TaskFlags {
    std::atomic<int> taskBusy{0};
    std::atomic<int> taskFinished{0};
    std::atomic<int> popupOpen{0};
    std::atomic<int> quitRequested{0};
};

// Every sort starts ascending.
inline std::array<int, kCategoryCount> ascendingSorts() {
    std::array<int, kCategoryCount> directions{};
    directions.fill(1);
    return directions;
}

// The one application state: everything the operations share, for the life of the process.
// Made by startUp (or, in tests, for a bare home folder).
struct AppState : Workspace {
    Settings settings; // as read at start-up; the two folders change with the dialogs

    // Direction of the next sort of each category: +1 ascending, -1 descending.
    std::array<int, kCategoryCount> sortDirection = ascendingSorts();

    TaskFlags flags;

    AppState() = default;
    explicit AppState(std::filesystem::path home) { paths.home = std::move(home); }
};

} // namespace tradorel
