#pragma once

// Builds a dictionary set from two versions of the same plugin, one English and one French (a
// master and its official translation, say): the 24 category dictionaries, the game-setting
// dictionary and the dictionaries of the long texts (books, descriptions, lines of dialogue,
// ranks, effects, script texts). Each English record is matched with its French
// counterpart (see RecordMatching.h), and an entry is written only where the two texts differ
// and both are usable; the first translation of an English text wins, as it does in every
// lookup.

#include "dictionary/DictionaryIndex.h"
#include "dictionary/RecordMatching.h"
#include "format/Error.h"
#include "format/RecordStore.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tradorel {

// What a dictionary holds, for the report.
enum class BuiltKind {
    Names,        // a category dictionary
    GameSettings, // Gmstdata.dat
    Texts,        // a text dictionary
};

// An entry key (the English name, or the ID of a text) given two different translations: the
// first is kept.
struct Conflict {
    std::string key;
    std::string kept;
    std::string ignored;
    std::string id; // the English record that gave the ignored one
};

// An English record whose texts do not pair up with those of its French counterpart: a script
// source with another number of texts. Its texts are left out.
struct MismatchedRecord {
    std::string recordTag;
    KeyedRecord record;
    int english = 0; // texts in each version
    int french = 0;
};

// One file of the set and how it was made. Texts are Windows-1252.
struct BuiltDictionary {
    std::string fileName;  // inside the dictionary folder
    std::string caption;   // the category ("Cellule"), "Game settings" or the text kind ("Livre")
    std::string recordTag; // the records it comes from
    BuiltKind kind = BuiltKind::Names;
    std::string bytes;    // the file content
    int written = 0;      // entries in `bytes`
    int identical = 0;    // matched, the same text in both versions
    int untranslated = 0; // matched, but the French record has no usable name or text
    int withoutKey = 0;   // skills the skill table gives no key: their texts cannot be stored
    std::vector<KeyedRecord> unmatched; // English records with something to translate and no
                                        // French counterpart
    std::vector<MismatchedRecord> mismatched;
    std::vector<Conflict> conflicts;
};

// The set in its fixed order: the 24 category dictionaries in tab order, Gmstdata.dat, then
// the dictionaries of the long-text kinds, in their order, each once. `skillTable` gives the keys
// of the skill descriptions; without it (or for a skill it does not list) they are left out and
// counted.
std::vector<BuiltDictionary> buildDictionaries(const RecordStore& english,
                                               const RecordStore& french,
                                               const TripleIndex* skillTable);

// The files of the set that already exist in `folder`.
std::vector<std::filesystem::path> existingDictionaryFiles(const std::filesystem::path& folder,
                                                           const std::vector<BuiltDictionary>& set);

// Writes every file of the set into `folder` (created when missing), each through a temporary
// file; stops at the first that cannot be written.
std::optional<Error> writeDictionaries(const std::filesystem::path& folder,
                                       const std::vector<BuiltDictionary>& set);

} // namespace tradorel
