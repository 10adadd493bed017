#pragma once

namespace tradorel {

// For the command line, whose run ends right after its command: blocks freed stay in the heap for
// the next ones instead of going back to the system, large blocks come from the heap too rather
// than from mappings of their own, and the record walk's second thread has a heap of its own.
// Memory the system hands out afresh is cleared page by page, which a load that builds and drops
// large blocks would otherwise pay for again and again. Both heaps are also grown once, up front,
// by room that asks the system for huge pages (the figures are beside the code).
void keepFreedMemoryInTheHeap();

} // namespace tradorel
