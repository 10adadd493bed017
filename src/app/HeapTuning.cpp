#include "app/HeapTuning.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tradorel {
namespace {

// Room the heap is given up front, backed by huge pages: more than a load of the generated
// 100,000-record plugin asks of it (96 MB gave 0.19 s of CPU where 192 MB gives 0.17 s).
// Untouched, it costs address space only.
constexpr std::size_t kHugeHeapRoom = std::size_t{192} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Blocks below the largest the heap serves itself (kLargestHeapBlock), so that they come from
// the heap and not from mappings of their own.
constexpr std::size_t kGrowthBlock = std::size_t{16} << 20;

} // namespace

void keepFreedMemoryInTheHeap() {
    // The largest threshold the C library accepts for its own mappings, and a heap trimmed only
    // past a quarter of a gigabyte free at its top.
    constexpr int kLargestHeapBlock = 32 << 20;
    constexpr int kTrimmedPast = 256 << 20;
    ::mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    ::mallopt(M_TRIM_THRESHOLD, kTrimmedPast);
    // One heap for every thread: a walk on a second core allocates from the memory already
    // touched, not from a fresh arena whose every page is new.
    ::mallopt(M_ARENA_MAX, 1);

    // A load builds tens of megabytes of small blocks, and the system clears and maps fresh
    // memory a page at a time: with 4 KB pages that was half the command's time. The heap grows
    // once by the room above, kept when freed (the trim threshold), and that room asks for huge
    // pages, as the C library's own huge-page heap (a tunable read only at start-up) would.
    // Measured on the generated 100,000-record plugin (translate, median of 11 alternating
    // runs, load about 3 on 2 cores): 0.26 s of CPU and 0.44 s of wall time with small pages;
    // 0.17 s and 0.30 s with this room; 0.15 s and 0.28 s with the tunable set as well. Peak
    // memory stays at 60 MB.
    const auto* start = static_cast<const char*>(::sbrk(0));
    std::array<void*, kHugeHeapRoom / kGrowthBlock> blocks{};
    for (void*& block : blocks) {
        block = std::malloc(kGrowthBlock);
    }
    for (void* block : blocks) {
        std::free(block);
    }
    const auto* end = static_cast<const char*>(::sbrk(0));
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + kHugePage - 1) & ~(kHugePage - 1);
    const auto last = reinterpret_cast<std::uintptr_t>(end) & ~(kHugePage - 1);
    if (last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

} // namespace tradorel
