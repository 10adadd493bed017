#include "format/RecordStore.h"

#include <algorithm>
#include <sys/mman.h>

namespace tradorel {

void RecordStore::adoptBuffer(std::shared_ptr<const char[]> bytes, std::size_t size,
                              int fileDescriptor, const FileIdentity& source) {
    buffer_ = std::move(bytes);
    bufferSize_ = static_cast<std::int64_t>(size);
    fileDescriptor_ = fileDescriptor;
    source_ = source;
    walk_ = {};
}

namespace {
// Two megabytes: one huge page. The page cache keeps a large file in huge pages (large folios)
// where it can, and maps each whole into a mapping aligned on its boundary (as a file's mapping
// is): a walk that released less would split the huge page into 4 KiB pages, each then faulted
// in again on its own, which costs far more than the huge page.
constexpr std::int64_t kStep = std::int64_t{1} << 21;
} // namespace

RecordStore::WalkPosition RecordStore::walkFrom(std::int32_t record) const {
    const std::int64_t start = slot(record).offset / kStep * kStep;
    return {start, start};
}

void RecordStore::releaseBefore(std::int64_t offset, WalkPosition& walk) const {
    const std::int64_t upTo = offset / kStep * kStep;
    if (upTo > walk.released) {
        // The mapping is private, read only and never written: the pages released are clean
        // page-cache pages of the file, faulted in again from it if read.
        ::madvise(const_cast<char*>(buffer_.get()) + walk.released,
                  static_cast<std::size_t>(upTo - walk.released), MADV_DONTNEED);
    }
    if (upTo < walk.released || walk.readAhead < upTo) {
        walk.readAhead = upTo; // a walk from an earlier record, or one that skipped ahead
    }
    walk.released = upTo;
}

void RecordStore::readAhead(std::int64_t offset, WalkPosition& walk) const {
    // The rest of the record's step prefaulted: one call maps what a page fault at a time would.
    const std::int64_t until = std::min(offset / kStep * kStep + kStep, bufferSize_);
    if (walk.readAhead < until) {
        // A kernel without MADV_POPULATE_READ (before 5.14) faults the pages in as they are read
        // instead.
        ::madvise(const_cast<char*>(buffer_.get()) + walk.readAhead,
                  static_cast<std::size_t>(until - walk.readAhead), MADV_POPULATE_READ);
        walk.readAhead = until;
    }
}

void RecordStore::appendView(std::int64_t offset, std::int32_t size, std::uint32_t tag) {
    slots_.push_back(Slot{offset, size, tag, nullptr});
}

void RecordStore::appendRecord(std::string bytes) {
    slots_.push_back(Slot{0, 0, 0, std::make_unique<std::string>(std::move(bytes))});
}

std::string& RecordStore::mutableBlock(std::int32_t record) {
    Slot& s = slots_[static_cast<std::size_t>(record)];
    if (!s.owned) {
        s.owned = std::make_unique<std::string>(buffer_.get() + s.offset,
                                                static_cast<std::size_t>(s.length));
    }
    return *s.owned;
}

void RecordStore::replaceBytes(std::int32_t record, std::size_t offset, std::size_t length,
                               std::string_view bytes) {
    Slot& s = slots_[static_cast<std::size_t>(record)];
    const std::string_view before = block(record);
    const std::size_t size = before.size() - length + bytes.size();
    if (s.owned && size <= s.owned->capacity()) {
        s.owned->replace(offset, length, bytes);
        return;
    }
    std::string made;
    made.reserve(size);
    made.append(before.substr(0, offset)).append(bytes).append(before.substr(offset + length));
    if (s.owned) {
        *s.owned = std::move(made);
    } else {
        s.owned = std::make_unique<std::string>(std::move(made));
    }
}

std::vector<std::string> RecordStore::copyBlocks() const {
    std::vector<std::string> blocks;
    blocks.reserve(slots_.size());
    for (std::int32_t record = 0; record <= lastRecordNumber(); ++record) {
        blocks.emplace_back(block(record));
    }
    return blocks;
}

} // namespace tradorel
