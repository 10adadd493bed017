/*
 * Turns a record's tag code into the facts the rest of the program needs about its texts, and
 * reads the key that identifies a record. One table, built at first use, joins the written shapes
 * with the tags the long text kinds add. The lookups by tag code go through findRecordShape over
 * that table, and a caller passes the RecordKey it gets from recordKeyOf on to recordKey.
 */
#include "dictionary/RecordShapes.h"

#include "dictionary/ScriptTexts.h"
#include "format/RecordAccess.h"
#include "format/TagTable.h"

#include <algorithm>
#include <array>

namespace tradorel {
namespace {

// A skill's INDX is its first subrecord: its index is the first data of the record.
constexpr std::int64_t kSkillIndexOffset = kRecordHeaderSize + kSubrecordHeaderSize;

// The written shapes, each given the first kind of its tag with entries made at load, then a shape
// for each other tag such a kind holds texts of.
struct Shapes {
    // Sized for the worst case, where no kind shares a tag with a written shape or another kind: 6
    // written shapes and 12 kinds need 18 places.
    std::array<RecordShape, kWrittenShapes.size() + kLongTextKindCount> list;
    std::size_t count = 0;

    Shapes() {
        for (const RecordShape& shape : kWrittenShapes) {
            list[count++] = shape;
        }
        for (const LongTextKind& kind : longTextKinds()) {
            if (kind.perRecord == 0) {
                continue;
            }
            // The search stops at the filled part, so the default shapes behind it, whose tags are
            // empty, are never compared.
            const auto end = list.begin() + static_cast<std::ptrdiff_t>(count);
            const auto found = std::find_if(list.begin(), end, [&kind](const RecordShape& shape) {
                return shape.recordTag == kind.recordTag;
            });
            if (found == end) {
                list[count++] = {.recordTag = kind.recordTag, .texts = &kind};
            } else if (found->texts == nullptr) {
                // The first kind in table order keeps the place; a later kind of the same tag
                // changes nothing.
                found->texts = &kind;
            }
        }
    }
};

const Shapes& shapes() {
    // Built once and kept until the program ends, so pointers and spans into the list stay valid.
    static const Shapes made;
    return made;
}

} // namespace

std::span<const RecordShape> recordShapes() {
    return std::span<const RecordShape>(shapes().list.data(), shapes().count);
}

const RecordShape* findRecordShape(std::uint32_t code) {
    static const TagTable<RecordShape> table(
        shapes().list, [](const RecordShape& shape) { return shape.recordTag; }, shapes().count);
    return table.find(code);
}

RecordKey recordKeyOf(std::uint32_t code) {
    const RecordShape* shape = findRecordShape(code);
    return shape == nullptr ? RecordKey::Id : shape->key;
}

std::size_t entriesAtMost(std::uint32_t code) {
    const RecordShape* shape = findRecordShape(code);
    if (shape == nullptr) {
        return 0;
    }
    return static_cast<std::size_t>(std::max(shape->texts == nullptr ? 0 : shape->texts->perRecord,
                                             shape->scriptSource.empty() ? 0 : 1));
}

std::optional<std::string> recordKey(const RecordStore& store, std::int32_t record, RecordKey how) {
    switch (how) {
    case RecordKey::Id:
        return recordId(store, record);
    case RecordKey::CellPlace:
        return std::nullopt;
    case RecordKey::SkillIndex:
        return std::to_string(skillIndex(store, record));
    case RecordKey::EffectIndex: {
        const std::optional<Subrecord> index = nthSubrecord(store, record, "INDX", 0);
        // The index is read as four bytes, so a shorter INDX gives no key.
        if (!index || index->size < 4) {
            return std::nullopt;
        }
        return std::to_string(readInt32(store.block(record), index->data().offset));
    }
    case RecordKey::ScriptName: {
        std::string name = scriptName(store, record);
        // Nameless scripts get no key rather than all sharing the empty one.
        return name.empty() ? std::nullopt : std::optional(std::move(name));
    }
    case RecordKey::LineId:
        return lineId(store, record);
    }
    return std::nullopt;
}

std::int32_t skillIndex(const RecordStore& store, std::int32_t record) {
    return readInt32(store.block(record), kSkillIndexOffset);
}

std::optional<std::string> lineId(const RecordStore& store, std::int32_t record) {
    // recordId reads the first subrecord whatever its tag, so the INAM must sit right after the
    // record header for that text to be the line's.
    if (findSubrecord(store, record, "INAM") != kRecordHeaderSize) {
        return std::nullopt;
    }
    std::string id = recordId(store, record);
    return id.empty() ? std::nullopt : std::optional(std::move(id));
}

TextEntries lineTexts(std::optional<DialogueType> type) {
    // An empty optional compares unequal to Journal, so a missing type gives Responses.
    return type == DialogueType::Journal ? TextEntries::JournalEntries : TextEntries::Responses;
}

LineKeys lineKeys(std::optional<std::string_view> englishTopic, std::string_view inam) {
    if (!englishTopic) {
        return {std::string(inam), {}};
    }
    // Topic "Balmora" with INAM "123" gives the key "Balmora/123" and the legacy key "123";
    // without a topic the key is "123" and the legacy key is empty.
    std::string key(*englishTopic);
    key += '/';
    key += inam;
    return {std::move(key), std::string(inam)};
}

std::optional<std::string_view> scriptSourceOf(std::uint32_t code) {
    const RecordShape* shape = findRecordShape(code);
    if (shape == nullptr || shape->scriptSource.empty()) {
        return std::nullopt;
    }
    return shape->scriptSource;
}

} // namespace tradorel
