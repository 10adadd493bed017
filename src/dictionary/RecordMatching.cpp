/*
 * Gives the records of a plugin keys that can be compared with those of another version of it. One
 * pass in file order computes each record's key, appends the record to its tag's list and notes
 * the position of the first record with that key. Cells are keyed here by their place, because an
 * interior cell's rank depends on the cells before it; the other records get their key from
 * recordKey.
 */
#include "dictionary/RecordMatching.h"

#include "dictionary/RecordShapes.h"
#include "format/RecordAccess.h"

namespace tradorel {
namespace {

constexpr std::int32_t kCellDataSize = 12; // flags, grid X, grid Y
constexpr std::int32_t kInteriorFlag = 1;

std::optional<CellPlace> cellPlace(const RecordStore& store, std::int32_t record,
                                   std::int32_t& interiorCount) {
    const std::int32_t offset = findSubrecord(store, record, "DATA");
    const std::optional<Subrecord> data =
        offset == kNotFound ? std::nullopt : subrecordAt(store.block(record), offset);
    // A cell with no DATA, or too short a one, gets no place and does not advance the interior
    // count.
    if (!data || data->size < kCellDataSize) {
        return std::nullopt;
    }
    const std::string_view block = store.block(record);
    const std::int64_t at = data->data().offset;
    CellPlace place;
    place.interior = (readInt32(block, at) & kInteriorFlag) != 0;
    // For an interior, an exterior and another interior cell, the ranks are 1, none and 2. The
    // count is the caller's, so it runs across the whole file.
    if (place.interior) {
        place.interiorRank = ++interiorCount;
    } else {
        place.gridX = readInt32(block, at + 4);
        place.gridY = readInt32(block, at + 8);
    }
    return place;
}

// An interior cell gives "interior 2", an exterior one "-3,7"; the word keeps the two forms from
// ever colliding.
std::string placeKey(const CellPlace& place) {
    return place.interior ? "interior " + std::to_string(place.interiorRank)
                          : std::to_string(place.gridX) + "," + std::to_string(place.gridY);
}

} // namespace

RecordsByTag::RecordsByTag(const RecordStore& store) {
    std::int32_t interiorCount = 0;
    // Numbering starts at 1 because record 0 is the plugin's header.
    for (std::int32_t record = 1; record <= store.lastRecordNumber(); ++record) {
        const std::string tag = recordTag(store, record);
        const RecordKey how = recordKeyOf(store.tagCode(record));
        KeyedRecord keyed;
        keyed.record = record;
        keyed.id = recordId(store, record);
        if (how == RecordKey::CellPlace) {
            keyed.cell = cellPlace(store, record, interiorCount);
            if (keyed.cell) {
                keyed.key = placeKey(*keyed.cell);
            }
        } else {
            keyed.key = recordKey(store, record, how);
            if (how == RecordKey::SkillIndex) {
                keyed.skillIndex = skillIndex(store, record);
            }
            if (keyIsId(how)) {
                keyed.id = keyed.key.value_or(std::string{});
            }
        }
        std::vector<KeyedRecord>& list = byTag_[tag];
        // A record without a key still joins its tag's list; it just cannot be found by key.
        if (keyed.key) {
            // The list's size before the append is the index this record is about to take. An
            // index stays right when the vector grows, where a pointer would not, and try_emplace
            // keeps the first record when a key repeats.
            byKey_[tag].try_emplace(*keyed.key, list.size());
        }
        list.push_back(std::move(keyed));
    }
}

const std::vector<KeyedRecord>& RecordsByTag::records(std::string_view tag) const {
    // Static because a reference is returned, which must outlive the call.
    static const std::vector<KeyedRecord> kNone;
    const auto found = byTag_.find(tag);
    return found == byTag_.end() ? kNone : found->second;
}

const KeyedRecord* RecordsByTag::find(std::string_view tag, const std::string& key) const {
    const auto keys = byKey_.find(tag);
    if (keys == byKey_.end()) {
        return nullptr;
    }
    const auto found = keys->second.find(key);
    return found == keys->second.end() ? nullptr : &records(tag)[found->second];
}

} // namespace tradorel
