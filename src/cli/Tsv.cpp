/*
 * Writes texts as TSV fields and reads TSV files back by column name. Reading goes from tsvLines
 * to TsvTable::read, which finds the needed columns in the header; lines are split only when asked
 * for, and the decode functions then turn a raw field into text. Since escaping leaves no real TAB
 * or line break inside a field, splitting can cut at every TAB, and must happen before unescaping.
 * Lines and fields are views into the caller's text, which must outlive the table.
 */
#include "cli/Tsv.h"

#include "catalogue/CliTexts.h"
#include "catalogue/Messages.h"
#include "format/AsciiCase.h"
#include "format/Cp1252.h"
#include "format/TextLines.h"

#include <algorithm>
#include <charconv>

namespace tradorel::cli {

// Assumes the conversion has already failed: any valid UTF-8 passed here is reported as not
// fitting the code page.
std::string_view cp1252Refusal(std::string_view utf8) {
    if (!isValidUtf8(utf8)) {
        return message::kNotUtf8;
    }
    return message::kNotCp1252;
}

std::string tsvField(std::string_view cp1252) {
    return tsvUtf8Field(cp1252ToUtf8(cp1252));
}

// Working byte by byte is sound because the bytes of a multi-byte UTF-8 character are never equal
// to these ASCII ones. The backslash is escaped too, so that a backslash followed by the letter t
// becomes \\t and is not read back as a TAB.
std::string tsvUtf8Field(std::string_view utf8) {
    std::string out;
    for (char c : utf8) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::optional<std::string> unescapeTsvField(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out.push_back(field[i]);
            continue;
        }
        // Steps onto the letter after the backslash; a backslash that ends the field has none, and
        // the whole field is refused.
        if (++i == field.size()) {
            return std::nullopt;
        }
        switch (field[i]) {
        case '\\':
            out.push_back('\\');
            break;
        case 't':
            out.push_back('\t');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case 'n':
            out.push_back('\n');
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// Gives one field more than there are TABs, empty ones included: an empty line gives one empty
// field, and a line ending in a TAB gives an empty last field.
std::vector<std::string_view> splitTsvLine(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::vector<std::string_view> tsvLines(std::string_view text) {
    // Left in place, the mark would become part of the first column's name, and the header search
    // would miss that column.
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<std::string_view> result;
    LineReader lines(text);
    for (std::string_view line; lines.next(line);) {
        result.push_back(line);
    }
    return result;
}

std::optional<TsvTable> TsvTable::read(std::string_view text,
                                       std::initializer_list<std::string_view> names) {
    TsvTable table;
    table.lines_ = tsvLines(text);
    // Later calls use lines_.front() without a test, relying on this refusal of a text without
    // lines.
    if (table.lines_.empty()) {
        return std::nullopt;
    }
    const std::vector<std::string_view> header = splitTsvLine(table.lines_.front());
    table.headerFields_ = header.size();
    for (const std::string_view name : names) {
        const auto found = std::find(header.begin(), header.end(), name);
        if (found == header.end()) {
            return std::nullopt;
        }
        // Positions are stored in the order of `names`, not of the file: with the header id, text,
        // plugin and the names text, id, columns_ becomes 1, 0.
        table.columns_.push_back(static_cast<std::size_t>(found - header.begin()));
    }
    return table;
}

TsvTable::Line TsvTable::fieldsOf(std::string_view line) const {
    const std::vector<std::string_view> fields = splitTsvLine(line);
    Line result{.needed = std::nullopt, .fields = fields.size(), .headerFields = headerFields_};
    std::vector<std::string_view> needed;
    for (const std::size_t column : columns_) {
        if (column >= fields.size()) {
            // The field counts are already set, so the caller can still report on a line that is
            // too short.
            return result;
        }
        needed.push_back(fields[column]);
    }
    result.needed = std::move(needed);
    return result;
}

std::optional<std::size_t> TsvTable::columnNamed(std::string_view name) const {
    const std::vector<std::string_view> header = splitTsvLine(lines_.front());
    const auto found = std::find(header.begin(), header.end(), name);
    if (found == header.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - header.begin());
}

void TsvTable::keepLinesWith(std::string_view column, std::string_view value) {
    const std::optional<std::size_t> index = columnNamed(column);
    if (!index) {
        return;
    }
    for (std::size_t line = 1; line < lines_.size(); ++line) {
        const std::vector<std::string_view> fields = splitTsvLine(lines_[line]);
        if (!lines_[line].empty() &&
            (*index >= fields.size() || !equalsIgnoringAsciiCase(fields[*index], value))) {
            lines_[line] = {};
        }
    }
}

std::vector<std::pair<int, std::string_view>>
TsvTable::columnFields(std::string_view column) const {
    std::vector<std::pair<int, std::string_view>> found;
    const std::optional<std::size_t> index = columnNamed(column);
    if (!index) {
        return found;
    }
    for (std::size_t line = 1; line < lines_.size(); ++line) {
        const std::vector<std::string_view> fields = splitTsvLine(lines_[line]);
        if (!lines_[line].empty() && *index < fields.size()) {
            found.emplace_back(static_cast<int>(line) + 1, fields[*index]);
        }
    }
    return found;
}

std::optional<long> parseTsvNumber(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so `end` must be compared: "12a"
    // would otherwise pass as 12. A leading minus is accepted; a plus sign, spaces and values too
    // large for a long are refused.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

DecodedField decodeTsvText(std::string_view field) {
    const std::optional<std::string> utf8 = unescapeTsvField(field);
    if (!utf8) {
        return {std::nullopt, unknownEscapeMessage(message::kTsvEscapes)};
    }
    // Conversion works on the unescaped text, and the same text goes to cp1252Refusal to find the
    // reason.
    std::optional<std::string> text = utf8ToCp1252(*utf8);
    if (!text) {
        return {std::nullopt, std::string(cp1252Refusal(*utf8))};
    }
    return {std::move(text), {}};
}

DecodedField decodeTsvUtf8Text(std::string_view field) {
    std::optional<std::string> utf8 = unescapeTsvField(field);
    if (!utf8) {
        return {std::nullopt, unknownEscapeMessage(message::kTsvEscapes)};
    }
    // No conversion follows that would reveal bad bytes, so they are checked for here.
    if (!isValidUtf8(*utf8)) {
        return {std::nullopt, std::string(message::kNotUtf8)};
    }
    return {std::move(utf8), {}};
}

} // namespace tradorel::cli
