#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel::cli {

// A Windows-1252 text as a TSV field: UTF-8, with backslash, TAB, CR and LF written as
// \\ \t \r \n.
std::string tsvField(std::string_view cp1252);

// The reverse of the escapes of tsvField, on UTF-8 text; nothing for an unknown escape.
std::optional<std::string> unescapeTsvField(std::string_view field);

// The fields of one line (without its line break).
std::vector<std::string_view> splitTsvLine(std::string_view line);

} // namespace tradorel::cli
