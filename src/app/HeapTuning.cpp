#include "app/HeapTuning.h"

#include <cstdlib>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace tradorel {

void restartWithHugePageHeap(char** argv) {
    constexpr const char* kTunable = "glibc.malloc.hugetlb=1";
    const char* current = std::getenv("GLIBC_TUNABLES");
    std::string tunables = current == nullptr ? "" : current;
    if (tunables.find("glibc.malloc.hugetlb=") != std::string::npos) {
        return;
    }
    tunables += tunables.empty() ? kTunable : std::string(":") + kTunable;
    if (setenv("GLIBC_TUNABLES", tunables.c_str(), 1) != 0) {
        return;
    }
    execv("/proc/self/exe", argv);
    // Still here: the restart failed, and the program goes on as it is.
}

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
}

} // namespace tradorel
