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

// Why a UTF-8 field could not be written in Windows-1252: the bytes are not UTF-8, or they
// hold a character the code page cannot hold.
std::string_view cp1252Refusal(std::string_view utf8);

// A UTF-8 byte-order mark at the start of a file, which spreadsheets often write.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The fields of one line (without its line break).
std::vector<std::string_view> splitTsvLine(std::string_view line);

} // namespace tradorel::cli
