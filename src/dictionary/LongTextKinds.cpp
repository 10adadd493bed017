/*
 * Describes each kind of long text in one constant table: where its text lies in the records,
 * which dictionary serves it and how the menus show it. Lookups walk the table from the top and
 * the first match wins, so the order of the rows matters. Two kinds can share a record tag, which
 * is why rows are found by name or by the way their entries are read, not by tag. The rows last as
 * long as the program, so references and pointers to them stay valid.
 */
#include "dictionary/LongTextKinds.h"

#include "dictionary/Paths.h"
#include "dictionary/RecordShapes.h"
#include "format/PluginReader.h"

#include <array>

namespace tradorel {
namespace {

// \xE9 is e acute, \xE8 e grave.
constexpr std::array<LongTextKind, kLongTextKindCount> kKinds = {{
    {.name = "book",
     .caption = "Livre",
     .menuItem = "&Livre",
     .recordTag = "BOOK",
     .textSubrecord = "TEXT",
     .dictionaryFile = "Txtbookdata.dat",
     .codes = TextCodes::Defines,
     .bookMarkup = true},
    {.name = "class",
     .caption = "Classe",
     .menuItem = "&Classe",
     .recordTag = "CLAS",
     .textSubrecord = "DESC",
     .dictionaryFile = "Txtclasdata.dat"},
    {.name = "race",
     .caption = "Race",
     .menuItem = "&Race",
     .recordTag = "RACE",
     .textSubrecord = "DESC",
     .dictionaryFile = "Txtracedata.dat"},
    {.name = "skill",
     .caption = "Comp\xE9tence",
     .menuItem = "Co&mp\xE9tence",
     .recordTag = "SKIL",
     .textSubrecord = "DESC",
     .dictionaryFile = "Txtskildata.dat"},
    {.name = "birthsign",
     .caption = "Signe de naissance",
     .menuItem = "&Signe de naissance",
     .recordTag = "BSGN",
     .textSubrecord = "DESC",
     .dictionaryFile = "Txtbsgndata.dat"},
    // Lines of dialogue and journal entries are both INFO records: the first is the one the load
    // starts from, and a line's DIAL says which it is (lineTexts).
    {.name = "dialogue",
     .caption = "Dialogues",
     .menuItem = "&Dialogues",
     .recordTag = "INFO",
     .textSubrecord = "NAME",
     .dictionaryFile = "Txtinfodata.dat",
     .entries = TextEntries::Responses,
     .perRecord = 1,
     .longest = kLongestResponse,
     .codes = TextCodes::Defines,
     .counterpart = Counterpart::LineInTopic},
    {.name = "journal",
     .caption = "Journal",
     .menuItem = "&Journal",
     .recordTag = "INFO",
     .textSubrecord = "NAME",
     .dictionaryFile = "Txtinfodata.dat",
     .entries = TextEntries::JournalEntries,
     .perRecord = 1,
     .longest = kLongestResponse,
     .codes = TextCodes::Defines,
     .counterpart = Counterpart::LineInTopic},
    {.name = "rank",
     .caption = "Rangs de faction",
     .menuItem = "Ran&gs de faction",
     .recordTag = "FACT",
     .textSubrecord = "RNAM",
     .dictionaryFile = "Rangdata.dat",
     .entries = TextEntries::Ranks,
     .perRecord = kRankCount,
     .longest = kRankNameSize,
     .fixedSize = kRankNameSize,
     .namesDictionary = true,
     .counterpart = Counterpart::RankByPosition},
    {.name = "effect",
     .caption = "Effets magiques",
     .menuItem = "&Effets magiques",
     .recordTag = "MGEF",
     .textSubrecord = "DESC",
     .dictionaryFile = "Txtmgefdata.dat",
     .entries = TextEntries::RecordTexts,
     .perRecord = 1},
    // Also in the dialogue results (BNAM of INFO): see ScriptTexts.h.
    {.name = "script",
     .caption = "Messages de script",
     .menuItem = "Messages de scr&ipt",
     .recordTag = "SCPT",
     .textSubrecord = "SCTX",
     .dictionaryFile = "Txtscptdata.dat",
     .entries = TextEntries::ScriptTexts,
     .codes = TextCodes::ScriptText,
     .counterpart = Counterpart::ScriptTexts},
    {.name = "gmst",
     .caption = "Param\xE8tres de jeu",
     .menuItem = "&Param\xE8tres de jeu",
     .recordTag = "GMST",
     .textSubrecord = "STRV",
     .dictionaryFile = kGameSettingFile,
     .entries = TextEntries::GameSettings,
     .perRecord = 1,
     .namesDictionary = true},
    {.name = "description",
     .caption = "Description",
     .menuItem = "Descriptio&n",
     .recordTag = "TES3",
     .textSubrecord = "HEDR",
     .entries = TextEntries::Description,
     .perRecord = 1,
     .headerKey = "description",
     .longest = kLongestDescription,
     .fixedSize = kDescriptionSize,
     .fieldOffset = kDescriptionOffset,
     .shownByGame = false},
}};

} // namespace

// The span covers kLongTextKindCount rows, so that count must follow the table: a smaller one does
// not compile, a larger one adds rows of default values at the end, which the lookups would walk
// too.
std::span<const LongTextKind> longTextKinds() {
    return kKinds;
}

// Null for a kind whose entries are not record rows, whatever its tag: the rank kind has the tag
// FACT but reads Ranks, so no category is looked for. Callers must be ready for null.
const Category* categoryOfKind(const LongTextKind& kind) {
    return kind.entries == TextEntries::RecordRows ? findCategoryByTag(kind.recordTag) : nullptr;
}

// Responses passes the five rows from book to birthsign and gives dialogue; JournalEntries gives
// the row after it, though both have the tag INFO. Those five rows leave `entries` at its default,
// so that value gives book, and the other four need findLongTextKind.
const LongTextKind& longTextKind(TextEntries entries) {
    for (const LongTextKind& kind : kKinds) {
        if (kind.entries == entries) {
            return kind;
        }
    }
    // A reference must name some row, so a value that no row has gives the first one, book.
    return kKinds.front();
}

// Compares the short name exactly, case included, and not the caption: "journal" finds its row,
// "Journal" gives null. Unlike longTextKind there is no fallback row, so the result must be
// tested.
const LongTextKind* findLongTextKind(std::string_view name) {
    for (const LongTextKind& kind : kKinds) {
        if (kind.name == name) {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace tradorel
