#pragma once

namespace tradorel {

// A large plugin is held as tens of megabytes of small record blocks, and touching that memory
// page by page is most of a load's time. The C library backs its heap with transparent huge
// pages when its tunable glibc.malloc.hugetlb is 1, which it reads only at start-up: so a
// program calls this first thing in main, and starts itself once more with the tunable set.
// Nothing happens when it is set already or the restart fails.
void restartWithHugePageHeap(char** argv);

// For a command that ends soon after: blocks freed stay in the heap for the next ones instead of
// going back to the system, large blocks come from the heap too rather than from mappings of
// their own, and every thread allocates from that one heap. Memory the system hands out afresh is
// cleared page by page, which a load that builds and drops large blocks would otherwise pay for
// again and again.
void keepFreedMemoryInTheHeap();

} // namespace tradorel
