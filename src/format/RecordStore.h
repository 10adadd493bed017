#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tradorel {

// The loaded plugin in memory: one block per record, in file order, each holding the whole
// record (header included) byte for byte. Block 0 is the header record. Blocks change only
// through the record access primitives, which keep every size field right.
struct RecordStore {
    std::vector<std::string> blocks;
    bool isMaster = false;

    // Record number of the last block; -1 when the store is empty.
    std::int32_t lastRecordNumber() const { return static_cast<std::int32_t>(blocks.size()) - 1; }
    std::int32_t recordSize(std::int32_t record) const {
        return static_cast<std::int32_t>(blocks[static_cast<std::size_t>(record)].size());
    }
    std::string& block(std::int32_t record) { return blocks[static_cast<std::size_t>(record)]; }
    const std::string& block(std::int32_t record) const {
        return blocks[static_cast<std::size_t>(record)];
    }
    bool empty() const { return blocks.empty(); }
};

} // namespace tradorel
