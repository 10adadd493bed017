#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tradorel {

inline constexpr int kCategoryCount = 25;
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

// One kind of named record, shown as one tab. Texts are Windows-1252 bytes.
struct Category {
    int index;
    std::string_view caption;
    std::string_view recordTag;
    std::string_view nameSubrecord;
    std::string_view dictionaryFile;         // file name inside data/
    std::string_view fallbackDictionaryFile; // searched when the first finds nothing; may be empty
    int longestName;                         // longest Nom VF the edit dialog accepts, in bytes
    IdSource idSource;
    NamelessRow namelessRow;
};

using CategoryTable = std::array<Category, kCategoryCount>;

// The 25 categories in tab order.
const CategoryTable& categories();

// The category whose record tag is exactly `tag`, if any.
const Category* findCategoryByTag(std::string_view tag);
// The same from a record's tag code (see tagCode), by a table: no text is made.
const Category* findCategoryByTagCode(std::uint32_t code);

} // namespace tradorel
