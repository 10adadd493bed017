#pragma once

// The texts a player reads inside script source: what MessageBox shows (its message and its
// buttons), the choices of a dialogue result (Choice) and the subtitle of a spoken line (Say).
// Script source lies in the SCTX of a script (SCPT) and in the BNAM of a line of dialogue
// (INFO), as the record shapes say (RecordShapes.h); the original engine runs a script's compiled
// form (SCDT), which a changed source leaves as it was until the script is recompiled in the game's
// editor.

#include "format/RecordStore.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// Whether a byte belongs to a word of script source: an ASCII letter, a digit or '_'.
constexpr bool isScriptWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A text between its double quotes, as a position in the source.
struct ScriptText {
    std::size_t offset = 0; // first byte after the opening quote
    std::size_t length = 0; // bytes before the closing quote
    bool operator==(const ScriptText&) const = default;
};

// The texts of a script source, in source order. Lines end at LF; a ';' outside double quotes
// starts a comment; a quote left open on its line quotes nothing. On a line whose code (outside
// quotes and comments) holds the whole word MessageBox or Choice (ASCII letter case ignored),
// every quoted string after that word is a text; after the whole word Say, the second quoted
// string is (the first names the sound file). A quoted string followed by "->" names an actor
// and is none. An empty string is none. A word is whole when the bytes either side of it are
// neither letters, digits nor '_'.
std::vector<ScriptText> scriptTexts(std::string_view source);

// The position of the first byte of `text` that cannot stand between the quotes of a script
// text (a double quote, a line break or any byte below 0x20); nothing when every byte can.
std::optional<std::size_t> badScriptTextByte(std::string_view text);

// The name of script record r: the first 32 bytes of its header (SCHD) before the first zero
// byte; empty when it has none.
std::string scriptName(const RecordStore& store, std::int32_t record);

// The key of the n-th text (from 1) of a record whose key is `recordKey`.
std::string scriptTextKey(std::string_view recordKey, int n);

} // namespace tradorel
