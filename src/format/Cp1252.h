#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tradorel {

// Windows-1252 <-> UTF-8. Decoding is total and reversible: the five bytes the code page
// leaves undefined (81 8D 8F 90 9D) become the control characters of the same number.
std::string cp1252ToUtf8(std::string_view bytes);

// Encodes UTF-8 text as Windows-1252; nothing when the text is not valid UTF-8 or holds a
// character the code page cannot hold (never replaced by another one).
std::optional<std::string> utf8ToCp1252(std::string_view text);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view text);

} // namespace tradorel
