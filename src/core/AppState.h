#pragma once

#include "core/CategoryTable.h"
#include "core/Configuration.h"
#include "core/Paths.h"
#include "core/Row.h"
#include "plugin/RecordStore.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tradorel {

// Flags by which the window thread and the one background task coordinate.
struct TaskFlags {
    std::atomic<int> taskBusy{0};
    std::atomic<int> taskFinished{0};
    std::atomic<int> popupOpen{0};
    std::atomic<int> quitRequested{0};
};

// The one application state: everything the operations share, for the life of the process.
// A long text stored since the load: what the plugin held then (the text window's original) and
// what the last save wrote (what the load read, before any save).
struct StoredLongText {
    std::string tag; // the subrecord holding the text
    std::string loaded;
    std::string saved;
};

struct AppState {
    HomePaths paths;   // the program's folder, holding data/, dataextra/ and Tradorel.ini
    Settings settings; // as read at start-up; the two folders change with the dialogs

    // The loaded plugin.
    RecordStore store;
    bool pluginLoaded = false;
    std::filesystem::path pluginPath;

    // One translation list per category, in tab order; line r of a tab shows row r.
    std::array<TranslationList, kCategoryCount> lists;
    TranslationList sortWork;
    std::vector<SkillRow> skillList;
    TranslationList textRows;
    // By record number; emptied with the loaded plugin.
    std::map<std::int32_t, StoredLongText> storedLongTexts;

    // Direction of the next sort of each category: +1 ascending, -1 descending.
    std::array<int, kCategoryCount> sortDirection;

    TaskFlags flags;

    AppState() { sortDirection.fill(1); }
    explicit AppState(std::filesystem::path home) : AppState() { paths.home = std::move(home); }
};

// Empties the loaded plugin and everything built from it: the record store, the 25 lists and
// the skill list.
void resetLoadedPlugin(AppState& state);

// What is loaded: the items that change the plugin are usable only for a plugin.
enum class Loaded { Nothing, Plugin, Master };
Loaded loadedNow(const AppState& state);

} // namespace tradorel
