#include "app/HeapTuning.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <thread>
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
// The C library gives the heap of a thread other than the first one mapping of this size,
// aligned on it, and grows that heap inside it; the walking thread's heap is grown by most of it.
constexpr std::size_t kThreadHeapMapping = std::size_t{64} << 20;
constexpr std::size_t kThreadHeapGrowth = 3;

// Mallocs `count` growth blocks and frees them again: the calling thread's heap keeps the room.
// The blocks are held where the compiler must keep them, so that it cannot leave out a malloc
// whose block is only freed.
void growHeap(std::size_t count) {
    std::array<void* volatile, kHugeHeapRoom / kGrowthBlock> blocks{};
    for (std::size_t i = 0; i < count; ++i) {
        blocks[i] = std::malloc(kGrowthBlock);
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::free(blocks[i]);
    }
}

void askHugePages(std::uintptr_t first, std::uintptr_t end) {
    first = (first + kHugePage - 1) & ~(kHugePage - 1);
    end &= ~(kHugePage - 1);
    if (end > first) {
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
}

} // namespace

void keepFreedMemoryInTheHeap() {
    // The largest threshold the C library accepts for its own mappings, and a heap trimmed only
    // past a quarter of a gigabyte free at its top: the room below is kept, and the large blocks
    // the walks make (the records' list, the entries' lists made at their full size, the files
    // read) come from it too. With the room grown in blocks below the library's own threshold
    // instead, the thresholds left as they are, translate took 155-168 ms of CPU against 118-128
    // ms (the figures below are all of the generated 100,000-record plugin, medians of 5 runs
    // each, 4 alternating rounds, load 17-20 on 15 cores).
    constexpr int kLargestHeapBlock = 32 << 20;
    constexpr int kTrimmedPast = 256 << 20;
    ::mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    ::mallopt(M_TRIM_THRESHOLD, kTrimmedPast);

    // A load builds tens of megabytes of small blocks, and the system clears and maps fresh
    // memory a page at a time: with 4 KB pages that was half the command's time. The heap grows
    // once by the room above, kept when freed (the trim threshold), and that room asks for huge
    // pages, as the C library's own huge-page heap (a tunable read only at start-up) would.
    // Measured on the generated 100,000-record plugin (translate, median of 11 alternating
    // runs, load about 3 on 2 cores): 0.26 s of CPU and 0.44 s of wall time with small pages;
    // 0.17 s and 0.30 s with this room; 0.15 s and 0.28 s with the tunable set as well. Peak
    // memory stays at 60 MB. Again with the record walk, without this room nor the thresholds:
    // 153-166 ms against 118-128 ms; with no tuning at all, 164-171 ms.
    const auto start = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    growHeap(kHugeHeapRoom / kGrowthBlock);
    askHugePages(start, reinterpret_cast<std::uintptr_t>(::sbrk(0)));

    // The walks run on the calling thread and on one thread more. When both shared one heap,
    // they queued for its lock at nearly every block: 1,393 lock waits in the system per
    // translate, and the second core gained almost nothing. The second heap is made now by a
    // thread that grows it and asks huge pages for it, as above; when that thread ends the heap
    // waits, free, for the next thread, and each walk's thread takes it in turn (the library
    // hands a free heap to a new thread before it makes another one). Measured on the
    // generated 100,000-record plugin (bench/cycle.sh, 11 runs each, alternating, load 0.7 on 2
    // cores): translate 257-261 ms of wall time and 260-270 ms of CPU, against 273-282 ms and
    // 320 ms with one heap; 152 lock waits. Peak memory 57 MB against 56. Again with the record
    // walk: 139-145 ms of CPU without this heap against 118-128 ms with it. A cap on the number of
    // heaps is not needed: without one a translate makes this second heap and no other (as its
    // system calls show), and took 124.2 ms of CPU against 124.9 ms with the cap (medians of 10
    // alternating rounds of 5 runs, load 15 on 15 cores).
    std::thread([] {
        void* first = std::malloc(1); // makes the heap
        const auto mapping = reinterpret_cast<std::uintptr_t>(first) & ~(kThreadHeapMapping - 1);
        askHugePages(mapping, mapping + kThreadHeapMapping);
        growHeap(kThreadHeapGrowth);
        std::free(first);
    }).join();
}

} // namespace tradorel
