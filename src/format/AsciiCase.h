#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace tradorel {

// Letter case of the ASCII letters only: every other byte, accented letters included, stays
// as it is. Configuration keys, dictionary file names and script arguments compare this way.
constexpr char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The text with the capitals A-Z made small.
inline std::string foldAsciiCase(std::string_view text) {
    std::string folded(text);
    std::ranges::transform(folded, folded.begin(), lowerAscii);
    return folded;
}

// The text with the small letters a-z made capitals.
inline std::string upperAsciiCase(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), [](char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return upper;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, lowerAscii, lowerAscii);
}

} // namespace tradorel
