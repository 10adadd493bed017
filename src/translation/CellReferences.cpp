/*
 * Finds the texts by which records name cells and swaps names inside script sources. Both public
 * walks go through visitPlaces, which parses a record's subrecords in order and lets the visitor
 * rewrite the current one. A rename starts with a RenameLookup built from pairs, whose folded keys
 * let scripts spell a name in either letter case. renameScriptArguments then builds the whole new
 * source before it touches the record.
 */
#include "translation/CellReferences.h"

#include "dictionary/ScriptTexts.h"
#include "format/AsciiCase.h"
#include "format/DatFile.h"
#include "translation/ScriptArguments.h"

#include <algorithm>
#include <span>

namespace tradorel {

std::optional<std::string_view> conditionCellName(std::string_view condition) {
    // The size test keeps substr within the text. "1BLX0Balmora" gives "Balmora", and a condition
    // of exactly five characters gives an empty name, not nullopt.
    if (condition.size() < kConditionPrefixLength || condition.substr(1, 3) != "BLX") {
        return std::nullopt;
    }
    return condition.substr(kConditionPrefixLength);
}

namespace {

// Visits the subrecords of `record` that one of `places` names, in one pass.
void visitPlaces(const RecordStore& store, std::int32_t record,
                 std::span<const CellReferencePlace* const> places,
                 const std::function<void(const CellReferencePlace&, const Subrecord&)>& visit) {
    // Indexed by position in `places`, not in the table; it has the table's size so that a
    // selection of its places fits.
    std::array<bool, kCellReferencePlaces.size()> visited{};
    std::string_view block = store.block(record);
    std::int32_t offset = kRecordHeaderSize;
    while (offset < static_cast<std::int32_t>(block.size())) {
        std::optional<Subrecord> sub = subrecordAt(block, offset);
        if (!sub) {
            return;
        }
        for (std::size_t i = 0; i < places.size(); ++i) {
            const CellReferencePlace& place = *places[i];
            // A firstOnly place matches once per record: a second ANAM of a dialogue record is
            // skipped.
            if (!sub->hasTag(place.subrecordTag) || (place.firstOnly && visited[i])) {
                continue;
            }
            visited[i] = true;
            visit(place, *sub);
            block = store.block(record); // the visit may have changed the record
            // The subrecord is parsed again so that next() uses its new size. If the visit made
            // the data 4 bytes longer, the following subrecord starts 4 bytes later, and the old
            // size would land inside this one.
            sub = subrecordAt(block, offset);
            if (!sub) {
                return;
            }
            break; // a subrecord tag names one place of a record
        }
        offset = sub->next();
    }
}

} // namespace

void forEachPlaceSubrecord(const RecordStore& store, std::int32_t record,
                           const CellReferencePlace& place,
                           const std::function<void(const Subrecord&)>& visit) {
    const std::array<const CellReferencePlace*, 1> only = {&place};
    visitPlaces(store, record, only,
                [&visit](const CellReferencePlace&, const Subrecord& sub) { visit(sub); });
}

bool forEachPlaceSubrecordOf(
    const RecordStore& store, std::int32_t record, std::uint32_t tag,
    const std::function<void(const CellReferencePlace&, const Subrecord&)>& visit) {
    std::array<const CellReferencePlace*, kCellReferencePlaces.size()> places{};
    std::size_t count = 0;
    for (const CellReferencePlace& place : kCellReferencePlaces) {
        if (tagCode(place.recordTag) == tag) {
            places[count++] = &place;
        }
    }
    if (count == 0) {
        return false;
    }
    // The span ends at `count`, since the entries behind it are null pointers.
    visitPlaces(store, record, std::span(places.data(), count), visit);
    return true;
}

std::string referenceRecordId(const RecordStore& store, std::int32_t record) {
    return recordTagCode(store, record) == tagCode("SCPT") ? scriptName(store, record)
                                                           : recordId(store, record);
}

RenameLookup RenameLookup::fromPairs(std::string_view pairBytes) {
    std::string folded;
    folded.reserve(pairBytes.size());
    DatReader reader(pairBytes);
    while (true) {
        const std::optional<std::string_view> key = reader.nextView();
        // A key without a value ends the loop like the end of the bytes does, and the incomplete
        // pair is dropped.
        const std::optional<std::string_view> value =
            key ? reader.nextView() : std::optional<std::string_view>{};
        if (!value) {
            break;
        }
        // Just the key is folded; the value goes into scripts as it is written.
        appendPair(folded, foldAsciiCase(*key), *value);
    }
    RenameLookup lookup;
    lookup.byFoldedKey_ = DictionaryIndex::adopt(std::move(folded));
    return lookup;
}

std::optional<std::string_view> RenameLookup::find(std::string_view name) const {
    const PairView* found = byFoldedKey_.findByFirst(foldAsciiCase(name));
    if (found == nullptr) {
        return std::nullopt;
    }
    // The view points into the index's bytes, so it must not outlive this lookup.
    return found->second;
}

std::optional<int> renameScriptArguments(RecordStore& store, std::int32_t record,
                                         const Subrecord& source, ScriptStringKind kind,
                                         const RenameLookup& names) {
    const std::string_view text = recordBytes(store, record, source.data());
    int renamed = 0;
    const std::optional<std::string> rewritten =
        rewriteScriptStrings(text, kind, [&](std::string_view name) {
            const std::optional<std::string_view> found = names.find(name);
            // The comparison is exact: with a pair from "balmora" to "Balmora", the argument
            // "balmora" counts as renamed while "Balmora" does not.
            if (found && *found != name) {
                ++renamed;
            }
            return found;
        });
    if (!rewritten) {
        return std::nullopt;
    }
    // `text` is a view of the bytes replaced here and must not be read afterwards; `rewritten` is
    // a string of its own.
    replaceWholeSubrecordData(store, record, source, *rewritten);
    return renamed;
}

} // namespace tradorel
