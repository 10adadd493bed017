#pragma once

#include <initializer_list>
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

// The lines of a TSV file, after a byte-order mark; a line's CR before its LF is dropped.
std::vector<std::string_view> tsvLines(std::string_view text);

// Where each of `names` stands in a header line, in the order of `names` (a column named twice:
// the first one counts); nothing when one of them is missing.
std::optional<std::vector<std::size_t>>
findTsvColumns(std::string_view header, std::initializer_list<std::string_view> names);

// A whole decimal number, or nothing.
std::optional<long> parseTsvNumber(std::string_view text);

// A field as Windows-1252 text, or why it cannot be one (UTF-8): an unknown escape, text that is
// not UTF-8, a character the code page cannot hold.
struct DecodedField {
    std::optional<std::string> text;
    std::string refusal;
};
DecodedField decodeTsvText(std::string_view field);

} // namespace tradorel::cli
