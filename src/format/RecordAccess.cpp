/*
 * Reads fields, texts and subrecords out of the record blocks of a RecordStore and writes changed
 * texts back. Reads cut the requested span down to the block first, so a bad span yields fewer
 * bytes or none rather than an error. Lookups by tag step from one subrecord header to the next
 * through subrecordAt(), and stop at the first one that does not fit. Edits that keep the sizes
 * right meet in replaceInsideSubrecord(), which changes the bytes and then both size fields.
 * Several reads return views of the block itself, so such a view must not be kept across an edit
 * of that record.
 */
#include "format/RecordAccess.h"

#include "format/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace tradorel {

std::int32_t readInt32(std::string_view bytes, std::int64_t offset) {
    // The last offset that can be read is the block's size less 4. A 0 returned for an offset
    // outside cannot be told from a stored 0, so callers that care must check the bounds first.
    if (offset < 0 || offset + 4 > static_cast<std::int64_t>(bytes.size())) {
        return 0;
    }
    return static_cast<std::int32_t>(readUint32Le(bytes.data() + offset));
}

void writeInt32(std::string& bytes, std::int64_t offset, std::int32_t value) {
    // A write that would not fit whole is dropped without a sign to the caller; the string never
    // grows here.
    if (offset < 0 || offset + 4 > static_cast<std::int64_t>(bytes.size())) {
        return;
    }
    writeUint32Le(bytes.data() + offset, static_cast<std::uint32_t>(value));
}

namespace {

// The part of a span that lies inside a block of `size` bytes.
ByteSpan clampToBlock(ByteSpan span, std::int64_t size) {
    const std::int64_t begin = std::clamp<std::int64_t>(span.offset, 0, size);
    // The lower bound is `begin`, so the length is never negative. In a block of 100 bytes, {90,
    // 20} becomes {90, 10}, {-5, 10} becomes {0, 5} and {120, 4} becomes {100, 0}.
    const std::int64_t end =
        span.length <= 0 ? begin : std::clamp<std::int64_t>(span.offset + span.length, begin, size);
    return {begin, end - begin};
}

} // namespace

std::string_view recordBytes(const RecordStore& store, std::int32_t record, ByteSpan span) {
    const std::string_view block = store.block(record);
    const ByteSpan inside = clampToBlock(span, static_cast<std::int64_t>(block.size()));
    return block.substr(static_cast<std::size_t>(inside.offset),
                        static_cast<std::size_t>(inside.length));
}

std::string peekRecordString(const RecordStore& store, std::int32_t record, ByteSpan span) {
    std::string text;
    const std::string_view view = recordText(store, record, span, text);
    // recordText() either filled `text` and returned a view of it, or returned a view of the
    // block; comparing the pointers tells which, and only the second still needs copying.
    if (view.data() != text.data()) {
        text.assign(view); // the usual case: no zero byte, one copy
    }
    return text;
}

std::string_view recordText(const RecordStore& store, std::int32_t record, ByteSpan span,
                            std::string& scratch) {
    const std::string_view bytes = recordBytes(store, record, span);
    if (bytes.find('\0') == std::string_view::npos) {
        return bytes;
    }
    // Reusing one scratch string for several calls overwrites the text that an earlier view of it
    // showed.
    scratch.clear();
    std::ranges::copy_if(bytes, std::back_inserter(scratch), [](char c) { return c != '\0'; });
    return scratch;
}

std::string peekRecordString(const RecordStore& store, std::int32_t record, std::int64_t offset,
                             std::int64_t length) {
    return peekRecordString(store, record, ByteSpan{offset, length});
}

std::string recordTag(const RecordStore& store, std::int32_t record) {
    return peekRecordString(store, record, 0, 4);
}

std::optional<std::int32_t> overrunningSubrecord(std::string_view block) {
    std::int32_t offset = kRecordHeaderSize;
    // Ending exactly at the block's size is the good case. In a block of 40 bytes, a subrecord at
    // 16 with 10 data bytes leads to 34, where an 8-byte header no longer fits, so 34 is returned.
    // Each step moves on by at least 8, since subrecordAt() refuses negative sizes.
    while (offset < static_cast<std::int64_t>(block.size())) {
        const std::optional<Subrecord> subrecord = subrecordAt(block, offset);
        if (!subrecord) {
            return offset;
        }
        offset = subrecord->next();
    }
    return std::nullopt;
}

namespace {

std::int32_t findSubrecordIn(std::string_view block, std::string_view tag) {
    constexpr int kSubrecordsExamined = 100;
    std::int32_t offset = kRecordHeaderSize;
    // A tag that first appears after the hundredth subrecord is reported as not found, the same as
    // one that is absent.
    for (int examined = 0; examined < kSubrecordsExamined; ++examined) {
        const std::optional<Subrecord> subrecord = subrecordAt(block, offset);
        if (!subrecord) {
            return kNotFound;
        }
        if (subrecord->hasTag(tag)) {
            return offset;
        }
        offset = subrecord->next();
    }
    return kNotFound;
}

} // namespace

std::int32_t findSubrecord(const RecordStore& store, std::int32_t record, std::string_view tag) {
    return findSubrecordIn(store.block(record), tag);
}

std::optional<std::string_view> subrecordDataIn(std::string_view block, std::string_view tag) {
    const std::int32_t offset = findSubrecordIn(block, tag);
    const std::optional<Subrecord> sub =
        offset == kNotFound ? std::nullopt : subrecordAt(block, offset);
    if (!sub) {
        return std::nullopt;
    }
    return block.substr(static_cast<std::size_t>(sub->data().offset),
                        static_cast<std::size_t>(sub->size));
}

std::optional<std::string> subrecordName(const RecordStore& store, std::int32_t record,
                                         std::string_view tag) {
    const std::int32_t offset = findSubrecord(store, record, tag);
    if (offset == kNotFound) {
        return std::nullopt;
    }
    const std::optional<Subrecord> sub = subrecordAt(store.block(record), offset);
    if (!sub) {
        return std::nullopt;
    }
    // A subrecord without data gives a span of length -1, which reads as the empty text; a caller
    // can thus tell an empty name from a missing subrecord.
    return peekRecordString(store, record, sub->nameText());
}

namespace {

// The ID's bytes in the record's first subrecord: its data without the zero byte that ends it,
// or the whole data when it ends otherwise (the game's editor writes game-setting IDs so).
std::optional<ByteSpan> idSpan(std::string_view block) {
    const std::optional<Subrecord> first = subrecordAt(block, kRecordHeaderSize);
    if (!first) {
        return std::nullopt;
    }
    // The size test must come first: with no data, the byte before next() is the last of the size
    // field, which is 0 and would pass for a terminator. With 5 data bytes at offset 16, next() is
    // 29 and the byte tested is 28.
    const bool ended = first->size > 0 && block[static_cast<std::size_t>(first->next() - 1)] == 0;
    return ended ? first->nameText() : first->data();
}

} // namespace

std::string recordId(const RecordStore& store, std::int32_t record) {
    const std::optional<ByteSpan> id = idSpan(store.block(record));
    // A record without a readable first subrecord gives the same empty text as an empty ID.
    return id ? peekRecordString(store, record, *id) : std::string();
}

std::string_view recordIdText(const RecordStore& store, std::int32_t record, std::string& scratch) {
    const std::optional<ByteSpan> id = idSpan(store.block(record));
    return id ? recordText(store, record, *id, scratch) : std::string_view();
}

void replaceSubrecordData(RecordStore& store, std::int32_t record, std::int64_t offset,
                          std::int64_t oldLength, std::string_view newText) {
    const ByteSpan replaced = clampToBlock(ByteSpan{offset, oldLength},
                                           static_cast<std::int64_t>(store.recordSize(record)));
    store.replaceBytes(record, static_cast<std::size_t>(replaced.offset),
                       static_cast<std::size_t>(replaced.length), newText);
}

namespace {

// Replaces the bytes of `replaced`, inside the data of the subrecord at `subrecordOffset`, by
// `newText`, and moves the subrecord's size and the record's data size by the change in length.
std::int64_t replaceInsideSubrecord(RecordStore& store, std::int32_t record,
                                    std::int32_t subrecordOffset, ByteSpan replaced,
                                    std::string_view newText) {
    // The change is counted from the span as given, not as clamped, so `replaced` must already lie
    // inside the block. Putting 6 bytes in place of 3 gives 3: a subrecord size of 4 becomes 7 and
    // a record data size of 40 becomes 43. Both size fields stand before the replaced bytes, so
    // their offsets still hold after the edit.
    const std::int64_t delta = static_cast<std::int64_t>(newText.size()) - replaced.length;
    const std::int32_t subrecordSize = readInt32(store.block(record), subrecordOffset + 4);
    const std::int32_t dataSize = readInt32(store.block(record), 4);
    replaceSubrecordData(store, record, replaced.offset, replaced.length, newText);
    std::string& block = store.mutableBlock(record); // its own bytes by now
    writeInt32(block, subrecordOffset + 4, static_cast<std::int32_t>(subrecordSize + delta));
    writeInt32(block, 4, static_cast<std::int32_t>(dataSize + delta));
    return delta;
}

} // namespace

std::int64_t rewriteSubrecordText(RecordStore& store, std::int32_t record,
                                  std::int32_t subrecordOffset, ByteSpan span,
                                  std::string_view newText) {
    const std::string_view block = store.block(record);
    const ByteSpan inside = clampToBlock(span, static_cast<std::int64_t>(block.size()));

    // Zero bytes before and after the text stay where they are.
    std::int64_t first = inside.offset;
    std::int64_t last = inside.offset + inside.length; // one past the last text byte
    // With the five bytes 0, 0, 'H', 'i', 0 at offset 24, `first` stops at 26 and `last` at 28, so
    // two bytes are replaced and the closing zero survives.
    while (first < last && block[static_cast<std::size_t>(first)] == '\0') {
        ++first;
    }
    while (last > first && block[static_cast<std::size_t>(last - 1)] == '\0') {
        --last;
    }
    // In an all-zero span the first loop has run to its end; going back to the start makes this a
    // pure insertion, with the old zeros kept after the new text.
    if (first == last) {
        first = last = inside.offset;
    }
    return replaceInsideSubrecord(store, record, subrecordOffset, {first, last - first}, newText);
}

std::int64_t replaceWholeSubrecordData(RecordStore& store, std::int32_t record,
                                       const Subrecord& subrecord, std::string_view newData) {
    // Nothing of the old data is kept, so a closing zero byte must be part of `newData` if one is
    // wanted. `subrecord` must describe the block as it is now: after an edit earlier in the same
    // record its offset is out of date.
    return replaceInsideSubrecord(store, record, subrecord.offset, subrecord.data(), newData);
}

} // namespace tradorel
