#pragma once

// The masters a plugin depends on, read for the check: a plugin names their cells (doors,
// travel, dialogue, scripts) and their topics, so those names are known when the masters are.

#include "dictionary/DictionaryIndex.h"
#include "format/Error.h"
#include "format/RecordStore.h"
#include "translation/Row.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tradorel {

// The file names of the masters the plugin lists in its header (its MAST entries), in order.
std::vector<std::string> masterFileNames(const RecordStore& plugin);

// A master as the plugin's header names it, with the size its DATA after the MAST records (the
// size the master had when the plugin was last saved against it, which the original engine
// compares with the master it finds).
struct MasterEntry {
    std::string name;
    std::optional<std::uint64_t> recordedSize; // nothing without an 8-byte DATA after the MAST
    std::int32_t sizeOffset = -1;              // where that DATA's data lies in the header
};
std::vector<MasterEntry> masterEntries(const RecordStore& plugin);

// Records `size` as the master's size in the plugin's header (an entry with a recorded size).
void recordMasterSize(RecordStore& plugin, const MasterEntry& master, std::uint64_t size);

// One master of a plugin as the check looked for it.
struct MasterLookup {
    std::string name;                // as the plugin names it
    std::filesystem::path file;      // where it was found; empty when it was not
    std::optional<Error> error;      // found but refused as a plugin
    std::vector<std::string> cells;  // the names of its cells, as it holds them
    std::vector<std::string> topics; // the names of its topics, as it holds them
    // What its lines' context is told by: (record tag code, ID, name) of its NPCs, creatures,
    // races, classes and factions; (quest ID, title) of its quests (the text of the journal
    // entry marked as the title).
    struct NamedRecord {
        std::uint32_t tag = 0;
        std::string id;
        std::string name;
    };
    std::vector<NamedRecord> named;
    std::vector<std::pair<std::string, std::string>> questTitles;

    bool read() const { return !file.empty() && !error; }
};

// Looks for each master of the plugin in `folder` (by its name as written, else with ASCII
// letter case ignored, as the game's file system does) and reads the names of the masters found
// (with `withNamed`, the names of their NPCs, ... and quests too).
std::vector<MasterLookup> readMastersOf(const RecordStore& plugin,
                                        const std::filesystem::path& folder,
                                        bool withNamed = false);

// The cell names the masters make known: each name a master holds, and the French names that
// `dictionaries` (pair files, English name first) give it, so that a plugin translated against
// the English master is checked as well as against a translated one.
std::vector<std::string>
cellsKnownFromMasters(const std::vector<MasterLookup>& masters,
                      const std::vector<const DictionaryIndex*>& dictionaries);

// The topics of the masters as (English name, French name) rows for the lost-link check: each
// entry of `dictionaries` whose first or second string is a master's topic name.
TranslationList topicsKnownFromMasters(const std::vector<MasterLookup>& masters,
                                       const std::vector<const DictionaryIndex*>& dictionaries);

} // namespace tradorel
