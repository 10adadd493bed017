#pragma once

#include "dictionary/CategoryTable.h"
#include "dictionary/DictionarySet.h"
#include "dictionary/LongTextKinds.h"
#include "dictionary/TextMemory.h"
#include "format/Notice.h"
#include "format/RecordStore.h"
#include "translation/Row.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tradorel {

// Where a long text lies in its record.
struct TextField {
    std::string tag;            // the subrecord holding it
    int position = 0;           // among the record's subrecords with that tag, from 0
    std::int32_t fixedSize = 0; // a zero-padded field of that many bytes; 0: the whole data
    std::int32_t offset = 0;    // where that field starts in the subrecord's data
    int quoted = 0;             // a script text: which of the source's texts, from 1
};

// Which field of which record a stored text went to.
struct FieldPlace {
    std::int32_t record = 0;
    int position = 0; // as in TextField
    int quoted = 0;
    auto operator<=>(const FieldPlace&) const = default;
};
inline FieldPlace placeOf(std::int32_t record, const TextField& field) {
    return {record, field.position, field.quoted};
}

// A long text stored since the load: what the plugin held then (the text window's original) and
// what the last save wrote (what the load read, before any save).
struct StoredLongText {
    TextField field;
    std::string loaded;
    std::string saved;
};

// What the memory of texts told at load of a text of a kind that lists the rows of its records
// (a book, a description): its marker, and for a text the plugin held in French already, the
// English text the memory gives it.
struct RememberedText {
    Marker marker = Marker::None;
    std::string english; // empty: the text the plugin held is its English
};

// One long text of the plugin as the text window and the command line list it. Texts are
// Windows-1252.
struct TextEntry {
    const LongTextKind* kind = nullptr;
    std::string key; // what the kind's dictionary knows it by: the row's ID, a line's topic
                     // and INAM, an effect's index, a faction's ID and rank, a script text's
                     // record key and rank
    std::int32_t record = 0;
    int position = 0; // which of the record's fields: a faction's rank, from 0
    int quoted = 0;   // a script text: which of its source's texts, from 1
    // A script's text (SCTX): the longest text its compiled data holds (CompiledScript.h);
    // 0 for a text without compiled data (a dialogue result's, or one of no known layout).
    std::size_t compiledLongest = 0;
    // The subrecord holding the text when it is not the kind's: a dialogue result's BNAM.
    std::string_view subrecord;
    // Lines: the INAM alone, the key of a dictionary made by an earlier version, when the
    // plugin holds that INAM once.
    std::string legacyKey;
    // None, Dictionary, External, Changed (the English text differs from the dictionary's)
    Marker marker = Marker::None;
    std::string topic;      // lines: the name of the DIAL they belong to
    std::string speaker;    // lines: who says them
    bool questName = false; // journal entries: the one that names its quest (QSTN)
    std::string original;   // the English text: what the plugin held, or for a text already
                            // French, the English text of its dictionary entry
};

// The plugin being translated and everything built from it at its load.
struct LoadedPlugin {
    RecordStore store; // its records; the master flag with them
    bool loaded = false;
    std::filesystem::path path;

    // One translation list per category, in tab order; line r of a tab shows row r.
    std::array<TranslationList, kCategoryCount> lists;
    std::vector<SkillRow> skillList;
    // By record number and position of the field.
    std::map<FieldPlace, StoredLongText> storedLongTexts;
    // The entries of the long-text kinds that have their own (lines, ranks, effects), in
    // record order.
    std::vector<TextEntry> textEntries;
    // The markers the memory gave the texts of the kinds that list rows, by place.
    std::map<FieldPlace, RememberedText> rememberedTexts;
    // The memory of texts as the load read it, then as the last save wrote it (never null once
    // loaded): what the load's markers came from and what a save compares its texts with.
    std::shared_ptr<const TextMemory> memory = std::make_shared<const TextMemory>();
    // The dictionary files read since the load, which the save and the next load take again
    // while they are unchanged on disk.
    std::shared_ptr<DictionaryFiles> dictionaryFiles;
    // The external database as the load read it, then as the last save wrote it: what a save
    // tells the entries other saves wrote meanwhile by.
    std::string databaseAtLoad;
};

// What converting a share of the records at load makes, in record order.
struct ConvertedRecords {
    std::array<TranslationList, kCategoryCount> lists;
    std::vector<SkillRow> skillList;
    std::map<FieldPlace, StoredLongText> storedLongTexts;
    std::vector<TextEntry> textEntries;
    std::vector<Notice> notices; // for the notice field, in record order
};

// Adds what the shares made to the plugin's lists and entries, in share order, and gives
// their notices joined. An empty list of the plugin takes the first share's list itself, with
// its room for what the others add.
std::vector<Notice> joinConverted(LoadedPlugin& plugin, std::vector<ConvertedRecords>& shares);

// Empties the loaded plugin and everything built from it.
void resetLoadedPlugin(LoadedPlugin& plugin);

} // namespace tradorel
