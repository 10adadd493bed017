#pragma once

#include "dictionary/CategoryTable.h"
#include "format/TextCodes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tradorel {

// Which records hold the texts of a kind, and so how the load makes its entries.
enum class TextEntries {
    // One entry per row of the records of the kind's tag: the rows of the category found by that
    // tag, or for skills, which have no tab, the skill list.
    RecordRows,
    // Lines of dialogue (INFO under a DIAL of any type but journal), keyed by their INAM.
    Responses,
    // Journal entries and quest titles (INFO under a journal DIAL), keyed by their INAM.
    JournalEntries,
    // The rank names of a faction, one entry each, looked up as names (pairs).
    Ranks,
    // One text per record of the kind's tag, keyed by its record's key (RecordShapes.h): magic
    // effect descriptions, keyed by the effect's index.
    RecordTexts,
    // The texts of script sources a player reads (messages, buttons, choices, subtitles), keyed
    // by their record's key and their rank among its texts (ScriptTexts.h): the records holding
    // script source are the shapes that name a subrecord for it (RecordShapes.h).
    ScriptTexts,
    // The strings of the game settings whose ID starts with "s", keyed by the ID and looked up
    // by their English text (pairs); the save translates the ones not stored by hand.
    GameSettings,
    // The plugin's description, in its header: one text per record as RecordTexts, in record 0
    // alone, keyed by the kind's header key; no dictionary.
    Description,
};

// One kind of long text a player reads. Adding a kind is one entry of the table: the text
// window, its menu, the load, the dictionary builder and the command line all read it. Texts
// are Windows-1252 bytes.
struct LongTextKind {
    std::string_view name;           // ASCII, the kind column of the command line's texts
    std::string_view caption;        // the window's title
    std::string_view menuItem;       // the item of "Edition texte", '&' before its access letter
    std::string_view recordTag;      // the records holding the texts
    std::string_view textSubrecord;  // the subrecord holding the text
    std::string_view dictionaryFile; // the text dictionary inside data/; empty for none
    TextEntries entries = TextEntries::RecordRows;
    // How many texts of the kind a record of its tag holds at most, each an entry made at load:
    // one, or the ten rank names; 0 for the kinds whose texts are their rows' or lie in script
    // sources.
    int perRecord = 0;
    // The key of the kind's only text, held by the plugin's header (record 0); empty for texts
    // keyed by their record.
    std::string_view headerKey;
    // The longest text the game takes, in bytes; 0 for no limit. A longer rank name is refused;
    // a longer response is reported.
    int longest = 0;
    // A text in a field of fixed size, zero-padded (rank names, the description); 0 for a text
    // that is the subrecord's whole data.
    std::int32_t fixedSize = 0;
    // Where that field starts in its subrecord's data (the description, inside HEDR).
    std::int32_t fieldOffset = 0;
    // The codes the game replaces in the text, which a translation keeps (KeptCodes.h); a
    // script text's are a MessageBox message's when it is one.
    TextCodes codes = TextCodes::None;
    // The text is a book's markup (DIV, FONT, BR...): shown rendered beside it, its tags
    // checked against the original's.
    bool bookMarkup = false;
    // Its dictionary holds names (pairs) rather than keyed texts (triples): the English text is
    // looked up, not the key.
    bool namesDictionary = false;
    // The game shows the text, in its own font; the description is the launcher's.
    bool shownByGame = true;
    // How a dictionary built from two versions pairs its texts.
    Counterpart counterpart = Counterpart::SameKey;
};

// The longest response the game shows.
inline constexpr int kLongestResponse = 512;

// How many kinds the table holds.
inline constexpr std::size_t kLongTextKindCount = 12;

// Every kind, in the order of the menu "Edition texte".
std::span<const LongTextKind> longTextKinds();

// The category whose rows the kind lists: the one with the kind's record tag; null for the
// skills (listed from the skill list) and for the kinds with entries of their own.
const Category* categoryOfKind(const LongTextKind& kind);

// True for the kinds whose entries are made at load, with their own markers: lines, ranks,
// effects... (the others list the rows of their records).
inline bool hasOwnEntries(const LongTextKind& kind) {
    return kind.entries != TextEntries::RecordRows;
}

// True for the kinds whose entries have a context to show: who says a line of dialogue and when,
// a journal entry's quest.
inline bool hasLineContext(const LongTextKind& kind) {
    return kind.entries == TextEntries::Responses || kind.entries == TextEntries::JournalEntries;
}

// True for the kinds whose dictionary holds names (namesDictionary).
inline bool isNameKind(const LongTextKind& kind) {
    return kind.namesDictionary;
}

// True for the kinds that have a dictionary.
inline bool hasDictionary(const LongTextKind& kind) {
    return !kind.dictionaryFile.empty();
}

// The first kind whose entries are `entries`: the kind, for the ways of making entries that one
// kind alone has (lines, journal entries, ranks, script texts, game settings, the description).
const LongTextKind& longTextKind(TextEntries entries);

// The kind whose name is `name`, if any.
const LongTextKind* findLongTextKind(std::string_view name);

} // namespace tradorel
