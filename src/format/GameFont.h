#pragma once

// The characters of Windows-1252 that the game's fonts have no glyph for, though French typists
// use them (the o-e ligatures, curly quotes and apostrophes, the ellipsis, the dashes, the trade
// mark), and the characters the fonts draw in their place. Accents and the guillemets are drawn.

#include <string>
#include <string_view>

namespace tradorel {

// What the game's fonts draw for byte `c`: empty when they draw `c` itself.
std::string_view gameFontFallback(char c);

// True when the fonts have no glyph for `c`.
inline bool gameFontLacks(char c) {
    return !gameFontFallback(c).empty();
}

// The characters of `text` the fonts lack, each once, in the order of their first place.
std::string charactersGameFontLacks(std::string_view text);

// `text` with each character the fonts lack replaced by what they draw in its place.
std::string withGameFontCharacters(std::string_view text);

// What the save writes for a name or a text: as typed, or in the characters the fonts draw.
enum class WrittenCharacters { AsTyped, GameFont };

} // namespace tradorel
