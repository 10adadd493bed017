#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tradorel::cli {

// A Windows-1252 text as a TSV field: UTF-8, with backslash, TAB, CR and LF written as
// \\ \t \r \n.
std::string tsvField(std::string_view cp1252);
// The same for a UTF-8 text (the files of texts that are no plugin), written as it is.
std::string tsvUtf8Field(std::string_view utf8);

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

// A TSV file read by the columns its header names (the edits and texts files): its lines, the
// header first, and where each needed column stands.
class TsvTable {
  public:
    // Nothing when the file has no header or its header lacks one of `names` (a column named
    // twice: the first one counts). Other columns are ignored.
    static std::optional<TsvTable> read(std::string_view text,
                                        std::initializer_list<std::string_view> names);

    // One line's fields: the needed columns in the order of `names`, or nothing when the line
    // is too short to hold them all; and how many fields it has beyond the header's (a field
    // holding a TAB, which a line cannot hold unescaped).
    struct Line {
        std::optional<std::vector<std::string_view>> needed;
        std::size_t fields = 0;
        std::size_t headerFields = 0;
        bool tooLong() const { return fields > headerFields; }
    };

    // Calls `each(lineNumber, line)` for every line after the header that is not empty, the
    // header counting as line 1.
    template <typename Each> void forEachLine(Each&& each) const {
        for (std::size_t index = 1; index < lines_.size(); ++index) {
            if (!lines_[index].empty()) {
                each(static_cast<int>(index) + 1, fieldsOf(lines_[index]));
            }
        }
    }

    // When the header names `column`: the lines whose field in it is not `value` (ASCII letter
    // case ignored) are skipped from now on, their numbers kept. A header without it: nothing.
    void keepLinesWith(std::string_view column, std::string_view value);

    // The field each line holds in `column`, with its line number (the header counting as 1);
    // nothing when the header does not name it. A line too short to hold it is left out.
    std::vector<std::pair<int, std::string_view>> columnFields(std::string_view column) const;

  private:
    Line fieldsOf(std::string_view line) const;
    std::optional<std::size_t> columnNamed(std::string_view name) const;

    std::vector<std::string_view> lines_;
    std::vector<std::size_t> columns_;
    std::size_t headerFields_ = 0;
};

// The column of the edits and texts files that names the plugin a line is for (the file name,
// as rows and texts over a folder write it); without it, a line is for every plugin.
inline constexpr std::string_view kPluginColumn = "plugin";

// A whole decimal number, or nothing.
std::optional<long> parseTsvNumber(std::string_view text);

// A field as Windows-1252 text, or why it cannot be one (UTF-8): an unknown escape, text that is
// not UTF-8, a character the code page cannot hold.
struct DecodedField {
    std::optional<std::string> text;
    std::string refusal;
};
DecodedField decodeTsvText(std::string_view field);
// The same for a UTF-8 text: refused for an unknown escape or bytes that are not UTF-8.
DecodedField decodeTsvUtf8Text(std::string_view field);

} // namespace tradorel::cli
