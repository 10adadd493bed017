#include "format/RecordStore.h"

#include <algorithm>
#include <sys/mman.h>

namespace tradorel {

void RecordStore::adoptBuffer(std::shared_ptr<const char[]> bytes, std::size_t size,
                              int fileDescriptor) {
    buffer_ = std::move(bytes);
    bufferSize_ = static_cast<std::int64_t>(size);
    fileDescriptor_ = fileDescriptor;
    released_ = 0;
    readAhead_ = 0;
}

namespace {
// A mapping starts on a page, and a megabyte is a whole number of pages.
constexpr std::int64_t kStep = std::int64_t{1} << 20;
} // namespace

void RecordStore::releaseBefore(std::int64_t offset) const {
    const std::int64_t upTo = offset / kStep * kStep;
    if (upTo > released_) {
        // The mapping is read only and never written: the pages dropped are the file's.
        ::madvise(const_cast<char*>(buffer_.get()) + released_,
                  static_cast<std::size_t>(upTo - released_), MADV_DONTNEED);
    }
    if (upTo < released_ || readAhead_ < upTo) {
        readAhead_ = upTo; // a walk from an earlier record, or one that skipped ahead
    }
    released_ = upTo;
}

void RecordStore::readAhead(std::int64_t offset) const {
    // Two megabytes ahead: one call maps what a page fault at a time would.
    const std::int64_t until = std::min(offset / kStep * kStep + 2 * kStep, bufferSize_);
    if (readAhead_ < until) {
        // A system without the request faults the pages in as they are read instead.
        ::madvise(const_cast<char*>(buffer_.get()) + readAhead_,
                  static_cast<std::size_t>(until - readAhead_), MADV_POPULATE_READ);
        readAhead_ = until;
    }
}

void RecordStore::appendView(std::int64_t offset, std::int32_t size, std::uint32_t tag) {
    slots_.push_back(Slot{offset, size, -1, tag});
}

void RecordStore::appendRecord(std::string bytes) {
    owned_.push_back(std::move(bytes));
    slots_.push_back(Slot{0, 0, static_cast<std::int32_t>(owned_.size() - 1), 0});
}

std::string& RecordStore::mutableBlock(std::int32_t record) {
    Slot& s = slots_[static_cast<std::size_t>(record)];
    if (s.owned < 0) {
        owned_.emplace_back(buffer_.get() + s.offset, static_cast<std::size_t>(s.length));
        s.owned = static_cast<std::int32_t>(owned_.size() - 1);
    }
    return owned_[static_cast<std::size_t>(s.owned)];
}

void RecordStore::replaceBytes(std::int32_t record, std::size_t offset, std::size_t length,
                               std::string_view bytes) {
    Slot& s = slots_[static_cast<std::size_t>(record)];
    const std::string_view before = block(record);
    const std::size_t size = before.size() - length + bytes.size();
    if (s.owned >= 0 && size <= owned_[static_cast<std::size_t>(s.owned)].capacity()) {
        owned_[static_cast<std::size_t>(s.owned)].replace(offset, length, bytes);
        return;
    }
    std::string made;
    made.reserve(size);
    made.append(before.substr(0, offset)).append(bytes).append(before.substr(offset + length));
    if (s.owned >= 0) {
        owned_[static_cast<std::size_t>(s.owned)] = std::move(made);
    } else {
        owned_.push_back(std::move(made));
        s.owned = static_cast<std::int32_t>(owned_.size() - 1);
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
