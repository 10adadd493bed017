#include "format/GameFont.h"

#include <array>
#include <utility>

namespace tradorel {
namespace {

// By Windows-1252 byte.
constexpr std::array<std::pair<char, std::string_view>, 12> kFallbacks = {{
    {'\x9C', "oe"},  // o-e ligature
    {'\x8C', "OE"},  // O-E ligature
    {'\x92', "'"},   // right single quotation mark
    {'\x91', "'"},   // left single quotation mark
    {'\x93', "\""},  // left double quotation mark
    {'\x94', "\""},  // right double quotation mark
    {'\x84', "\""},  // double low-9 quotation mark
    {'\x82', ","},   // single low-9 quotation mark
    {'\x85', "..."}, // horizontal ellipsis
    {'\x96', "-"},   // en dash
    {'\x97', "-"},   // em dash
    {'\x99', "TM"},  // trade mark sign
}};

} // namespace

std::string_view gameFontFallback(char c) {
    for (const auto& [byte, fallback] : kFallbacks) {
        if (byte == c) {
            return fallback;
        }
    }
    return {};
}

std::string charactersGameFontLacks(std::string_view text) {
    std::string lacking;
    for (const char c : text) {
        if (gameFontLacks(c) && lacking.find(c) == std::string::npos) {
            lacking += c;
        }
    }
    return lacking;
}

std::string withGameFontCharacters(std::string_view text) {
    std::string written;
    written.reserve(text.size());
    for (const char c : text) {
        const std::string_view fallback = gameFontFallback(c);
        if (fallback.empty()) {
            written += c;
        } else {
            written += fallback;
        }
    }
    return written;
}

} // namespace tradorel
