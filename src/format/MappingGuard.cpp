#include "format/MappingGuard.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace tradorel {
namespace {

// The mappings guarded now. A signal handler can reach nothing but process-wide state, so this
// table is one: slots taken and given back atomically, read by the handler without a lock.
struct GuardedMapping {
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::size_t> length{0};
};
constexpr std::size_t kMostMappings = 16;
std::array<GuardedMapping, kMostMappings> gMappings;
struct sigaction gPrevious {};
std::uintptr_t gPageSize = 4096;

void onBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (GuardedMapping& mapping : gMappings) {
        const std::uintptr_t start = mapping.start.load(std::memory_order_acquire);
        const std::size_t length = mapping.length.load(std::memory_order_acquire);
        if (start != 0 && address >= start && address - start < length) {
            void* page = reinterpret_cast<void*>(address & ~(gPageSize - 1));
            if (::mmap(page, gPageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1,
                       0) != MAP_FAILED) {
                return; // the read is made again, of zeros
            }
        }
    }
    // Not a fault of ours: the handler before takes it, now or when the read faults again.
    if ((gPrevious.sa_flags & SA_SIGINFO) != 0 && gPrevious.sa_sigaction != nullptr) {
        gPrevious.sa_sigaction(signal, info, context);
        return;
    }
    ::sigaction(SIGBUS, &gPrevious, nullptr);
}

void installHandler() {
    gPageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &gPrevious);
}

} // namespace

MappingGuard::MappingGuard(const void* start, std::size_t length) {
    static std::once_flag installed;
    std::call_once(installed, installHandler);
    for (std::size_t i = 0; i < gMappings.size(); ++i) {
        std::uintptr_t free = 0;
        if (gMappings[i].start.compare_exchange_strong(free, 1, std::memory_order_acq_rel)) {
            gMappings[i].length.store(length, std::memory_order_release);
            gMappings[i].start.store(reinterpret_cast<std::uintptr_t>(start),
                                     std::memory_order_release);
            slot_ = static_cast<int>(i);
            return;
        }
    }
}

MappingGuard::~MappingGuard() {
    if (slot_ >= 0) {
        GuardedMapping& mapping = gMappings[static_cast<std::size_t>(slot_)];
        mapping.length.store(0, std::memory_order_release);
        mapping.start.store(0, std::memory_order_release);
    }
}

} // namespace tradorel
