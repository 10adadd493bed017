#pragma once

#include "format/LittleEndian.h"
#include "format/RecordStore.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace tradorel {

inline constexpr std::int32_t kRecordHeaderSize = 16;
inline constexpr std::int32_t kSubrecordHeaderSize = 8;
inline constexpr std::int32_t kNotFound = -1;

// A run of bytes inside a record block that a text was read from.
struct ByteSpan {
    std::int64_t offset = 0;
    std::int64_t length = 0;
};

// A subrecord header that lies wholly inside its block, its data included.
struct Subrecord {
    std::int32_t offset; // position of its tag
    std::string_view tag;
    std::int32_t size; // data bytes after the 8-byte header

    ByteSpan data() const { return {offset + kSubrecordHeaderSize, size}; }
    // The text of a name subrecord: its data without the terminating zero byte.
    ByteSpan nameText() const { return {offset + kSubrecordHeaderSize, size - 1}; }
    std::int32_t next() const { return offset + kSubrecordHeaderSize + size; }
    // Whether its tag is `wanted`, compared as one four-byte word.
    bool hasTag(std::string_view wanted) const {
        return wanted.size() == 4 && std::memcmp(tag.data(), wanted.data(), 4) == 0;
    }
};

// Little-endian 32-bit integers inside a block; reads outside the block give 0.
std::int32_t readInt32(std::string_view bytes, std::int64_t offset);
void writeInt32(std::string& bytes, std::int64_t offset, std::int32_t value);

// The code of a record's first four bytes.
inline std::uint32_t recordTagCode(const RecordStore& store, std::int32_t record) {
    return store.tagCode(record);
}

// The bytes of block r in the span, zero bytes left out; the part of the span outside the
// block is ignored, and a length of 0 or less gives the empty text.
std::string peekRecordString(const RecordStore& store, std::int32_t record, std::int64_t offset,
                             std::int64_t length);
std::string peekRecordString(const RecordStore& store, std::int32_t record, ByteSpan span);

// The same text without a copy when it holds no zero byte (the usual case); otherwise the text
// is put together in `scratch`, which the view then shows.
std::string_view recordText(const RecordStore& store, std::int32_t record, ByteSpan span,
                            std::string& scratch);

// The bytes of block r in the span exactly as stored, zero bytes included; the part of the
// span outside the block is left out.
std::string_view recordBytes(const RecordStore& store, std::int32_t record, ByteSpan span);

// The tag of a record (its first four bytes, zero bytes left out).
std::string recordTag(const RecordStore& store, std::int32_t record);

// The subrecord whose header starts at `offset`, or nothing when its header or its data do not
// fit in the block (or its size is negative): such a subrecord ends every walk.
inline std::optional<Subrecord> subrecordAt(std::string_view block, std::int32_t offset) {
    const auto blockSize = static_cast<std::int64_t>(block.size());
    if (offset < kRecordHeaderSize || offset + std::int64_t{kSubrecordHeaderSize} > blockSize) {
        return std::nullopt;
    }
    const auto size = static_cast<std::int32_t>(readUint32Le(block.data() + offset + 4));
    if (size < 0 || offset + std::int64_t{kSubrecordHeaderSize} + size > blockSize) {
        return std::nullopt;
    }
    return Subrecord{offset, block.substr(static_cast<std::size_t>(offset), 4), size};
}

// The offset of the first subrecord of `block` whose header or data runs past the block's end
// (every walk stops there), or nothing when the subrecords fill the block exactly.
std::optional<std::int32_t> overrunningSubrecord(std::string_view block);

// Offset of the first subrecord tagged `tag` among the first 100 of record r, or -1.
std::int32_t findSubrecord(const RecordStore& store, std::int32_t record, std::string_view tag);

// The data of the first subrecord tagged `tag` among the first 100 of a record's bytes (`block`,
// which need not be the store's: a record as it was read), or nothing.
std::optional<std::string_view> subrecordDataIn(std::string_view block, std::string_view tag);

// The record's ID: the text of its first subrecord without its terminating zero byte, or the
// whole text when it does not end with one.
std::string recordId(const RecordStore& store, std::int32_t record);

// The text of record r's first `tag` subrecord without its terminating zero byte (a name, as its
// NAME holds it); nothing when the record has no such subrecord.
std::optional<std::string> subrecordName(const RecordStore& store, std::int32_t record,
                                         std::string_view tag);
// The same as a view (see recordText).
std::string_view recordIdText(const RecordStore& store, std::int32_t record, std::string& scratch);

// Replaces `oldLength` bytes of block r at `offset` by `newText`; the block grows or shrinks.
// No size field is touched.
void replaceSubrecordData(RecordStore& store, std::int32_t record, std::int64_t offset,
                          std::int64_t oldLength, std::string_view newText);

// Replaces the text read from `span` inside the subrecord at `subrecordOffset` by `newText` and
// fixes the subrecord's size and the record's data size. The replaced bytes run from the
// text's first non-zero byte to its last (zero bytes inside it go too; those around it stay);
// an all-zero span takes the new text at its start. Returns the change in length.
std::int64_t rewriteSubrecordText(RecordStore& store, std::int32_t record,
                                  std::int32_t subrecordOffset, ByteSpan span,
                                  std::string_view newText);

// Replaces the whole data of the subrecord by `newData` and fixes the subrecord's size and the
// record's data size. Returns the change in length.
std::int64_t replaceWholeSubrecordData(RecordStore& store, std::int32_t record,
                                       const Subrecord& subrecord, std::string_view newData);

} // namespace tradorel
