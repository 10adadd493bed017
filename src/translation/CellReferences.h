#pragma once

#include "dictionary/DictionaryIndex.h"
#include "dictionary/RecordShapes.h"
#include "dictionary/ScriptSource.h"
#include "format/RecordAccess.h"
#include "format/RecordStore.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tradorel {

// Where a plugin names a cell by its text. Propagation rewrites these places and the check
// reports the ones that name no known cell, so both read this one table.
enum class CellReferenceKind {
    WholeText, // the whole text before the terminating zero byte (door and travel destinations,
               // the dialogue's cell)
    Condition, // a dialogue condition: the name after its prefix, when it is a cell condition
    Script,    // source text: the quoted arguments of the cell functions (ScriptSource.h)
};

struct CellReferencePlace {
    std::string_view recordTag;
    std::string_view subrecordTag;
    CellReferenceKind kind;
    bool firstOnly = false; // only the record's first such subrecord
};

// The places that name a cell by its whole text or in a condition, then the script source of
// every record that holds some (RecordShapes.h).
inline constexpr auto kCellReferencePlaces = [] {
    std::array<CellReferencePlace, 4 + scriptSourceCount()> places = {{
        {.recordTag = "CELL", .subrecordTag = "DNAM", .kind = CellReferenceKind::WholeText},
        {.recordTag = "NPC_", .subrecordTag = "DNAM", .kind = CellReferenceKind::WholeText},
        {.recordTag = "INFO",
         .subrecordTag = "ANAM",
         .kind = CellReferenceKind::WholeText,
         .firstOnly = true},
        {.recordTag = "INFO", .subrecordTag = "SCVR", .kind = CellReferenceKind::Condition},
    }};
    std::size_t count = 4;
    for (const RecordShape& shape : kWrittenShapes) {
        if (!shape.scriptSource.empty()) {
            places[count++] = {.recordTag = shape.recordTag,
                               .subrecordTag = shape.scriptSource,
                               .kind = CellReferenceKind::Script};
        }
    }
    return places;
}();

// True when records of this tag code have places in kCellReferencePlaces.
constexpr bool holdsCellReferences(std::uint32_t tag) {
    for (const CellReferencePlace& place : kCellReferencePlaces) {
        if (tagCode(place.recordTag) == tag) {
            return true;
        }
    }
    return false;
}

// A condition's prefix: slot, function type and code, comparison.
inline constexpr std::size_t kConditionPrefixLength = 5;

// The cell name a condition text tests, whatever the comparison: characters 2 to 4 are "BLX".
std::optional<std::string_view> conditionCellName(std::string_view condition);

// Calls `visit` for every subrecord of `record` that `place` names (the record's tag is not
// checked), reading each again after its visit, which may have resized it. A subrecord that does
// not fit in the block ends the walk.
void forEachPlaceSubrecord(const RecordStore& store, std::int32_t record,
                           const CellReferencePlace& place,
                           const std::function<void(const Subrecord&)>& visit);

// The same for every place of kCellReferencePlaces whose record tag is `tag` (the record's),
// in one pass over the record's subrecords: `visit(place, subrecord)` in record order. True
// when the tag has places.
bool forEachPlaceSubrecordOf(
    const RecordStore& store, std::int32_t record, std::uint32_t tag,
    const std::function<void(const CellReferencePlace&, const Subrecord&)>& visit);

// The ID a report gives a record: a script's name from its header, for the others the text of
// the first subrecord.
std::string referenceRecordId(const RecordStore& store, std::int32_t record);

// Old names and the new names they take, looked up as scripts name them (a cell's or a topic's):
// ASCII letter case ignored, the first entry with a key wins.
class RenameLookup {
  public:
    RenameLookup() = default;
    // The pair entries of `pairBytes`, in order.
    static RenameLookup fromPairs(std::string_view pairBytes);

    // The value of the first entry whose key equals `name`, letter case ignored.
    std::optional<std::string_view> find(std::string_view name) const;

  private:
    // The pairs with their keys folded, indexed where they lie.
    DictionaryIndex byFoldedKey_;
};

// Rewrites, in one script source subrecord (SCTX, BNAM), the quoted strings of kind `kind`
// (cell or topic arguments) that `names` knows, and puts the new text in place of the old. How
// many arguments took another name; nothing when no byte changed.
std::optional<int> renameScriptArguments(RecordStore& store, std::int32_t record,
                                         const Subrecord& source, ScriptStringKind kind,
                                         const RenameLookup& names);

} // namespace tradorel
