// Any bytes given to the split either are refused with a reason, or split into records that
// join back to the input (apart from the corrected record count and zero padding at the end).
#include "format/PluginReader.h"
#include "format/RecordAccess.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace tradorel;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RecordStore store;
    if (splitPlugin(bytes, "fuzz.esp", store)) {
        return 0;
    }
    std::string joined;
    for (std::int32_t i = 0; i <= store.lastRecordNumber(); ++i) {
        const std::string_view block = store.block(i);
        if (readInt32(block, 4) + 16 != store.recordSize(i)) {
            std::abort();
        }
        joined += block;
        // Walks never leave their block.
        (void)findSubrecord(store, i, "FNAM");
        (void)recordId(store, i);
    }
    if (readInt32(joined, kRecordCountOffset) != store.lastRecordNumber() || joined.size() > size) {
        std::abort();
    }
    std::string expected(bytes.substr(0, joined.size()));
    writeInt32(expected, kRecordCountOffset, store.lastRecordNumber());
    if (joined != expected) {
        std::abort();
    }
    // What was left out is padding: at least four bytes, all zero.
    const std::string_view rest = bytes.substr(joined.size());
    if (!rest.empty() &&
        (rest.size() < 4 || rest.find_first_not_of('\0') != std::string_view::npos)) {
        std::abort();
    }
    return 0;
}
