#pragma once

#include "dictionary/CategoryTable.h"
#include "format/RecordStore.h"
#include "translation/Row.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tradorel {

// A long text stored since the load: what the plugin held then (the text window's original) and
// what the last save wrote (what the load read, before any save).
struct StoredLongText {
    std::string tag; // the subrecord holding the text
    std::string loaded;
    std::string saved;
};

// The plugin being translated and everything built from it at its load.
struct LoadedPlugin {
    RecordStore store; // its records; the master flag with them
    bool loaded = false;
    std::filesystem::path path;

    // One translation list per category, in tab order; line r of a tab shows row r.
    std::array<TranslationList, kCategoryCount> lists;
    std::vector<SkillRow> skillList;
    // By record number.
    std::map<std::int32_t, StoredLongText> storedLongTexts;
};

// Empties the loaded plugin and everything built from it.
void resetLoadedPlugin(LoadedPlugin& plugin);

// What is loaded: the items that change the plugin are usable only for a plugin.
enum class Loaded { Nothing, Plugin, Master };
Loaded loadedNow(const LoadedPlugin& plugin);

} // namespace tradorel
