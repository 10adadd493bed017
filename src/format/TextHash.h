#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tradorel {

// A hash of a byte string for the open tables of short texts (names, IDs, keys): eight bytes at
// a time, each word mixed in by a multiplication.
inline std::uint64_t textHash(std::string_view text) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
    const char* p = text.data();
    std::size_t rest = text.size();
    while (rest >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
        p += 8;
        rest -= 8;
    }
    // The last bytes, read in at most two loads of fixed size (a copy of any other size is a
    // call or a byte loop): four and four, overlapping, or one, the middle one and the last.
    std::uint64_t word = 0;
    if (rest >= 4) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + rest - 4, 4);
        word = (std::uint64_t{high} << 32) | low;
    } else if (rest > 0) {
        word = (std::uint64_t{static_cast<unsigned char>(p[0])} << 16) |
               (std::uint64_t{static_cast<unsigned char>(p[rest / 2])} << 8) |
               static_cast<unsigned char>(p[rest - 1]);
    }
    h = (h ^ word) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
}

} // namespace tradorel
