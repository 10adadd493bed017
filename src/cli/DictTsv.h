#pragma once

// Dictionary entries as UTF-8 TSV, the text form of `dict dump` and `dict import`: a header
// naming the columns (vo, vf for pairs; key, vo, vf for triples), then one line per entry.
// Fields are written as tsvField writes them, and a zero byte inside a text as \0, so that
// every byte of a file comes back.

#include "format/DatLayout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel::cli {

// How a dictionary's texts are encoded: Windows-1252, or UTF-8 for the dictionaries of the files
// of texts that are no plugin (holdsUtf8Texts), written to the TSV and read from it as they are.
enum class DictionaryTexts { Cp1252, Utf8 };

std::string dictionaryField(std::string_view text, DictionaryTexts encoding = {});
std::string dictionaryHeader(EntryShape shape);
std::string dictionaryLine(const DatTexts& entry, DictionaryTexts encoding = {});

// A line of a TSV that was refused, counting the header as line 1.
struct RefusedLine {
    int line;
    std::string column; // the column at fault, empty when the whole line is
    std::string message;
};

struct ParsedDictionary {
    EntryShape shape = EntryShape::Pairs;
    std::vector<DatTexts> entries; // in the encoding asked
    std::vector<RefusedLine> refused;
};

// Reads a TSV written by dictionaryHeader and dictionaryLine. Lines may end in CR LF, a UTF-8
// byte order mark before the header is skipped, and empty lines are ignored. Every refused line
// is reported; the shape comes from the header.
ParsedDictionary parseDictionaryTsv(std::string_view tsv, DictionaryTexts encoding = {});

} // namespace tradorel::cli
