/*
 * Reads dialogue facts straight from the store, either by walking the records in number order or
 * by stepping through the subrecords of one block. Nothing is kept between calls.
 */
#include "dictionary/Dialogue.h"

namespace tradorel {

std::optional<DialogueType> dialogueType(const RecordStore& store, std::int32_t record) {
    const std::int32_t offset = findSubrecord(store, record, "DATA");
    const std::optional<Subrecord> data =
        offset == kNotFound ? std::nullopt : subrecordAt(store.block(record), offset);
    if (!data || data->size < 1) {
        return std::nullopt;
    }
    const auto type = static_cast<unsigned char>(store.block(record)[data->data().offset]);
    // A byte above 4 is kept as it is and equals none of the named types, so isTopic is false for
    // it.
    return static_cast<DialogueType>(type);
}

bool isTopic(const RecordStore& store, std::int32_t record) {
    return recordTagCode(store, record) == tagCode("DIAL") &&
           dialogueType(store, record) == DialogueType::Topic;
}

std::vector<std::int32_t> dialogueOfEachRecord(const RecordStore& store) {
    // One entry more than the last number, so that a record number is directly its index.
    std::vector<std::int32_t> owners(static_cast<std::size_t>(store.lastRecordNumber()) + 1, -1);
    std::int32_t current = -1;
    for (std::int32_t record = 0; record <= store.lastRecordNumber(); ++record) {
        const std::uint32_t tag = recordTagCode(store, record);
        if (tag == tagCode("DIAL")) {
            current = record;
        } else if (tag == tagCode("INFO")) {
            // With DIAL 5, INFO 6 and 7, another kind at 8 and INFO 9, entries 5 to 9 are -1, 5,
            // 5, -1, -1.
            owners[static_cast<std::size_t>(record)] = current;
        } else {
            current = -1;
        }
    }
    return owners;
}

std::optional<Subrecord> nthSubrecord(const RecordStore& store, std::int32_t record,
                                      std::string_view tag, int n) {
    const std::string_view block = store.block(record);
    std::int32_t offset = kRecordHeaderSize;
    while (offset < static_cast<std::int32_t>(block.size())) {
        const std::optional<Subrecord> sub = subrecordAt(block, offset);
        if (!sub) {
            return std::nullopt;
        }
        // The count drops only on a matching tag: with n = 1 the first match lowers it to 0 and
        // the second is returned.
        if (sub->hasTag(tag) && n-- == 0) {
            return sub;
        }
        offset = sub->next();
    }
    return std::nullopt;
}

} // namespace tradorel
