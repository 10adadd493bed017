#pragma once

// What identifies a record across two versions of the same plugin, one English and one
// French, as its shape says (RecordShapes.h): the tag and the ID (the first subrecord) for most
// records, the index of a skill or an effect, the name of a script, the INAM of a line, and for
// cells, whose ID is the name a translation changes, their place: the grid position of an
// exterior cell, the rank of an interior cell among the interior cells of the file.

#include "format/RecordStore.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

struct CellPlace {
    bool interior = false;
    std::int32_t gridX = 0; // exterior cells
    std::int32_t gridY = 0;
    std::int32_t interiorRank = 0; // interior cells: 1 for the first interior cell of the file
};

struct KeyedRecord {
    std::int32_t record = 0;
    std::string id;                         // the first subrecord's text; for a cell, its name
    std::optional<CellPlace> cell;          // cells with a DATA subrecord
    std::optional<std::int32_t> skillIndex; // skills
    std::optional<std::string> key;         // nothing when the record cannot be matched
};

// The records of one plugin, grouped by tag in file order, with their keys.
class RecordsByTag {
  public:
    explicit RecordsByTag(const RecordStore& store);

    // The records tagged `tag`, in file order (none when the plugin has none).
    const std::vector<KeyedRecord>& records(std::string_view tag) const;
    // The first record tagged `tag` whose key is `key`, or null.
    const KeyedRecord* find(std::string_view tag, const std::string& key) const;

  private:
    std::map<std::string, std::vector<KeyedRecord>, std::less<>> byTag_;
    std::map<std::string, std::map<std::string, std::size_t>, std::less<>> byKey_;
};

} // namespace tradorel
