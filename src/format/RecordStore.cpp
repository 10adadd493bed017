#include "format/RecordStore.h"

namespace tradorel {

void RecordStore::adoptBuffer(std::shared_ptr<const char[]> bytes) {
    buffer_ = std::move(bytes);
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

std::vector<std::string> RecordStore::copyBlocks() const {
    std::vector<std::string> blocks;
    blocks.reserve(slots_.size());
    for (std::int32_t record = 0; record <= lastRecordNumber(); ++record) {
        blocks.emplace_back(block(record));
    }
    return blocks;
}

} // namespace tradorel
