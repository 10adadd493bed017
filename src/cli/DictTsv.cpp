/*
 * Converts dictionary entries to TSV lines and back. Writing and reading mirror each other:
 * dictionaryField splits a text at its zero bytes and escapes the pieces, and
 * unescapeDictionaryField splits at \0 and unescapes them, so a change to one side needs its match
 * on the other. The header settles the shape, and with it the number of fields a line must have.
 */
#include "cli/DictTsv.h"

#include "catalogue/CliTexts.h"
#include "cli/Tsv.h"
#include "format/Cp1252.h"

namespace tradorel::cli {
namespace {

// parseDictionaryTsv compares the whole first line with these, and columnsOf must name the same
// columns in the same order.
constexpr std::string_view kPairsHeader = "vo\tvf";
constexpr std::string_view kTriplesHeader = "key\tvo\tvf";

// The reverse of dictionaryField on one UTF-8 field; nothing for an unknown escape.
std::optional<std::string> unescapeDictionaryField(std::string_view field) {
    std::string out;
    std::size_t start = 0;
    // Only \0 is handled here; other escapes stay in their piece for unescapeTsvField. In a\0b the
    // backslash at 1 yields "a" and a zero byte, start moves to 3, and "b" is the rest. In \\0 the
    // first backslash skips the second, so the 0 is plain text and no zero byte is made.
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            continue;
        }
        if (i + 1 < field.size() && field[i + 1] == '0') {
            const auto piece = unescapeTsvField(field.substr(start, i - start));
            if (!piece) {
                return std::nullopt;
            }
            out += *piece;
            out.push_back('\0');
            start = i + 2;
        }
        ++i; // the escaped character is never the start of another escape
    }
    const auto rest = unescapeTsvField(field.substr(start));
    if (!rest) {
        return std::nullopt;
    }
    return out + *rest;
}

std::vector<std::string_view> columnsOf(EntryShape shape) {
    if (shape == EntryShape::Triples) {
        return {"key", "vo", "vf"};
    }
    return {"vo", "vf"};
}

} // namespace

std::string dictionaryField(std::string_view text, DictionaryTexts encoding) {
    const auto field = encoding == DictionaryTexts::Utf8 ? tsvUtf8Field : tsvField;
    std::string out;
    std::size_t start = 0;
    // A text made of a, a zero byte and b becomes a\0b; a text ending in a zero byte leaves an
    // empty last piece.
    for (std::size_t zero = text.find('\0'); zero != std::string_view::npos;
         zero = text.find('\0', start)) {
        out += field(text.substr(start, zero - start)) + "\\0";
        start = zero + 1;
    }
    return out + field(text.substr(start));
}

std::string dictionaryHeader(EntryShape shape) {
    return std::string(shape == EntryShape::Triples ? kTriplesHeader : kPairsHeader);
}

std::string dictionaryLine(const DatTexts& entry, DictionaryTexts encoding) {
    std::string line;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        line += (i == 0 ? "" : "\t") + dictionaryField(entry[i], encoding);
    }
    return line;
}

ParsedDictionary parseDictionaryTsv(std::string_view tsv, DictionaryTexts encoding) {
    ParsedDictionary parsed;
    std::vector<std::string_view> columns;
    int number = 0;
    for (const std::string_view line : tsvLines(tsv)) {
        // Empty lines are counted before they are skipped, so the line numbers reported still fit
        // the TSV.
        ++number;
        if (number == 1) {
            if (line != kPairsHeader && line != kTriplesHeader) {
                parsed.refused.push_back({number, {}, std::string(message::kDictionaryHeader)});
                return parsed;
            }
            parsed.shape = line == kTriplesHeader ? EntryShape::Triples : EntryShape::Pairs;
            columns = columnsOf(parsed.shape);
            continue;
        }
        if (line.empty()) {
            continue;
        }
        const std::vector<std::string_view> fields = splitTsvLine(line);
        if (fields.size() != columns.size()) {
            parsed.refused.push_back(
                {number, {}, fieldCountMessage(columns.size(), fields.size())});
            continue;
        }
        DatTexts entry;
        for (std::size_t i = 0; i < fields.size() && entry.size() == i; ++i) {
            const std::optional<std::string> utf8 = unescapeDictionaryField(fields[i]);
            const std::optional<std::string> text = !utf8 ? std::nullopt
                                                    : encoding == DictionaryTexts::Utf8
                                                        ? (isValidUtf8(*utf8) ? utf8 : std::nullopt)
                                                        : utf8ToCp1252(*utf8);
            // If unescaping worked, the fault is in the characters; if not, in an escape. The
            // first bad field ends the line, so a line gives at most one refusal and its partial
            // entry is dropped.
            if (!text) {
                parsed.refused.push_back({number, std::string(columns[i]),
                                          utf8
                                              ? std::string(cp1252Refusal(*utf8))
                                              : unknownEscapeMessage(message::kDictionaryEscapes)});
                break;
            }
            entry.push_back(*text);
        }
        if (entry.size() == columns.size()) {
            parsed.entries.push_back(std::move(entry));
        }
    }
    if (number == 0) {
        parsed.refused.push_back({1, {}, std::string(message::kDictionaryHeader)});
    }
    return parsed;
}

} // namespace tradorel::cli
