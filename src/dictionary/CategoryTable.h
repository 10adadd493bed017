#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tradorel {

inline constexpr int kCategoryCount = 26;
// The cells' tab: the names that doors, travel and scripts refer to.
inline constexpr int kCellTab = 0;

// Where the ID shown for a record comes from.
enum class IdSource {
    FirstSubrecord, // the record's identifier, the data of its first subrecord
    Name,           // the name itself (cells and path grids)
};

// What a record without a usable name gives.
enum class NamelessRow {
    None,        // no row at all (cells)
    WithId,      // a row "N" carrying the record's ID
    WithEmptyId, // a row "N" with every text empty (path grids)
};

// Which records of the category's tag get a row.
enum class RecordFilter {
    All,
    Topics, // DIAL records of the topic type: the other DIAL names are the engine's IDs
};

// How a text of an English plugin finds its French counterpart when a dictionary set is built
// from both versions (DictionaryBuild.h).
enum class Counterpart {
    SameKey,        // the French record of the same key (RecordMatching.h)
    TopicByLines,   // a topic: the French topic holding its lines (DialogueMatching.h)
    LineInTopic,    // a line: the line of the matched French DIAL with its INAM
    ScriptTexts,    // the texts of the script of the same name, or of the matched line's result,
                    // rank by rank
    RankByPosition, // a rank name: the same faction, the same position among its ranks
};

// One kind of named record, shown as one tab. Texts are Windows-1252 bytes. The defaults are
// those of the objects, named by their FNAM and known by their ID.
struct Category {
    int index;
    std::string_view caption;
    std::string_view recordTag;
    std::string_view nameSubrecord = "FNAM";
    std::string_view dictionaryFile;         // file name inside data/
    std::string_view fallbackDictionaryFile; // searched when the first finds nothing; may be empty
    int longestName = 31;                    // longest Nom VF the edit dialog accepts, in bytes
    IdSource idSource = IdSource::FirstSubrecord;
    NamelessRow namelessRow = NamelessRow::WithId;
    RecordFilter filter = RecordFilter::All;
    Counterpart counterpart = Counterpart::SameKey;
    // Scripts name its records in double quotes (GetPCCell "Balmora", AddTopic "rumeurs"):
    // a name holding one would end the quoted text early.
    bool quotedByScripts = false;
    // Lines of dialogue name its records by ID (who says a line, the race, class or faction it
    // is given to): their context shows the record's name.
    bool namedByLines = false;
};

using CategoryTable = std::array<Category, kCategoryCount>;

// The categories in tab order: the 25 of the first version, then the topics ("Sujet"), so
// that the number of a tab never changes.
const CategoryTable& categories();

// The topics' category ("Sujet").
const Category& topicCategory();

// The category whose record tag is exactly `tag`, if any.
const Category* findCategoryByTag(std::string_view tag);
// The same from a record's tag code (see tagCode), by a table: no text is made.
const Category* findCategoryByTagCode(std::uint32_t code);

} // namespace tradorel
