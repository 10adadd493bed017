#pragma once

// Builds .dat file contents for tests from a compact description, independently of the encoder
// under test: length-prefixed strings (4-byte little-endian count, then the bytes), grouped into
// pair or triple entries, plus raw counts and bytes for damaged files.
//
//   DatBuilder().pair("Balmora", "Balmora").pair("Sword", "Epee").count(9).raw("cut").writeTo(p);

#include "format/DatFile.h"
#include "support/PluginBuilder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace tradorel {

// Readable test failures for entries (found by argument-dependent lookup).
inline void PrintTo(const PairEntry& entry, std::ostream* out) {
    *out << "{\"" << entry.first << "\", \"" << entry.second << "\"}";
}
inline void PrintTo(const TripleEntry& entry, std::ostream* out) {
    *out << "{\"" << entry.key << "\", \"" << entry.original << "\", \"" << entry.translation
         << "\"}";
}

} // namespace tradorel

namespace tradorel::test {

class DatBuilder {
  public:
    // A bare 4-byte count, with nothing after it.
    DatBuilder& count(std::uint32_t n) {
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<char>((n >> (8 * i)) & 0xFFu));
        }
        return *this;
    }
    // Bytes as they are, without a count.
    DatBuilder& raw(std::string_view bytes) {
        bytes_.append(bytes);
        return *this;
    }
    // One length-prefixed string.
    DatBuilder& text(std::string_view text) {
        count(static_cast<std::uint32_t>(text.size()));
        return raw(text);
    }
    DatBuilder& pair(std::string_view first, std::string_view second) {
        return text(first).text(second);
    }
    DatBuilder& triple(std::string_view key, std::string_view original,
                       std::string_view translation) {
        return text(key).text(original).text(translation);
    }

    const std::string& bytes() const { return bytes_; }
    void writeTo(const std::filesystem::path& path) const;

  private:
    std::string bytes_;
};

using PairList = std::initializer_list<std::pair<std::string_view, std::string_view>>;

inline std::string pairBytes(PairList pairs) {
    DatBuilder builder;
    for (const auto& [first, second] : pairs) {
        builder.pair(first, second);
    }
    return builder.bytes();
}

inline void DatBuilder::writeTo(const std::filesystem::path& path) const {
    writeFile(path, bytes_);
}

} // namespace tradorel::test
