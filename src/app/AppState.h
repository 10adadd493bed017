#pragma once

#include "app/Configuration.h"
#include "app/SpellChecker.h"
#include "dictionary/CategoryTable.h"
#include "translation/Workspace.h"

#include <array>
#include <filesystem>
#include <set>

namespace tradorel {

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

    // The masters whose save the user agreed to after reading what it means, for this session.
    std::set<std::filesystem::path> mastersExplained;

    // The Hunspell dictionary the window and the review page check French spelling with: the
    // stem of its .aff and .dic files.
    std::filesystem::path spellingDictionary = kFrenchDictionary;

    AppState() = default;
    explicit AppState(std::filesystem::path home) { paths.home = std::move(home); }
};

} // namespace tradorel
