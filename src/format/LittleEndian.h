#pragma once

#include <cstdint>

namespace tradorel {

// The little-endian 32-bit unsigned integer at `bytes`, which must hold four bytes. Plugins and
// .dat files store every count and size this way.
inline std::uint32_t readUint32Le(const char* bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Writes `value` at `bytes` (four of them) as little-endian.
inline void writeUint32Le(char* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    }
}

} // namespace tradorel
