#pragma once

#include <cstddef>

namespace tradorel {

// Reading a mapped file that another program cuts short meanwhile faults (SIGBUS) on the pages
// past its new end, which would end the process. While a guard of the mapping lives, a SIGBUS
// handler answers such a fault inside it by mapping an anonymous page of zeros over the faulting
// page, and the work reads on: whoever took
// the file's identity before (FileIdentity) finds that it changed and refuses what was made of
// it. A fault anywhere else goes to the handler that was there before.
class MappingGuard {
  public:
    MappingGuard(const void* start, std::size_t length);
    ~MappingGuard();
    MappingGuard(const MappingGuard&) = delete;
    MappingGuard& operator=(const MappingGuard&) = delete;

  private:
    int slot_ = -1; // -1: too many mappings guarded at once, this one is not
};

} // namespace tradorel
