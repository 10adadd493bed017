/*
 * Finds the player-visible strings in script source and builds the names and keys that go with
 * them. The source is cut into lines, and each line holding a quote is scanned once from left to
 * right, the last command word met deciding which of the strings after it are texts. No state
 * passes from one line to the next, and positions are given relative to the whole source. The
 * remaining functions check a replacement text, read a script's name from its header and number a
 * record's texts.
 */
#include "dictionary/ScriptTexts.h"

#include "format/AsciiCase.h"
#include "format/RecordAccess.h"

#include <algorithm>

namespace tradorel {
namespace {

constexpr std::int32_t kScriptNameSize = 32;

// What the quoted strings that follow a word are.
enum class Reading {
    Nothing,    // no word of the three yet
    Every,      // after MessageBox or Choice: each is a text
    SecondOnly, // after Say: the second is the subtitle
};

Reading readingAfter(std::string_view word) {
    if (equalsIgnoringAsciiCase(word, "MessageBox") || equalsIgnoringAsciiCase(word, "Choice")) {
        return Reading::Every;
    }
    return equalsIgnoringAsciiCase(word, "Say") ? Reading::SecondOnly : Reading::Nothing;
}

// True when the bytes after `at` are spaces or tabs and then "->".
bool namesAnActor(std::string_view line, std::size_t at) {
    const std::size_t next = line.find_first_not_of(" \t", at);
    return next != std::string_view::npos && line.substr(next, 2) == "->";
}

// Appends the texts of one line. With lineStart 0, MessageBox "Hi" has its opening quote at 11 and
// its closing one at 14, which gives offset 12 and length 2.
void addLineTexts(std::string_view line, std::size_t lineStart, std::vector<ScriptText>& texts) {
    Reading reading = Reading::Nothing;
    int quotedSinceWord = 0;
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ';') {
            return; // a comment runs to the end of the line
        }
        if (c == '"') {
            const std::size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) {
                return; // a quote left open quotes nothing
            }
            const ScriptText text{lineStart + at + 1, close - at - 1};
            // An actor's name is not counted either, so it cannot shift which string is second
            // after Say.
            if (!namesAnActor(line, close + 1)) {
                ++quotedSinceWord;
                const bool isText = reading == Reading::Every ||
                                    (reading == Reading::SecondOnly && quotedSinceWord == 2);
                // The length is tested after counting: in Say "" "Hello" the empty string is the
                // first and Hello still the second.
                if (isText && text.length > 0) {
                    texts.push_back(text);
                }
            }
            at = close + 1;
            continue;
        }
        if (isScriptWordByte(c)) {
            std::size_t end = at;
            while (end < line.size() && isScriptWordByte(line[end])) {
                ++end;
            }
            // Other words leave the reading as it is, so variables between the strings of a
            // MessageBox do not end it.
            if (const Reading after = readingAfter(line.substr(at, end - at));
                after != Reading::Nothing) {
                reading = after;
                quotedSinceWord = 0;
            }
            at = end;
            continue;
        }
        ++at;
    }
}

} // namespace

std::vector<ScriptText> scriptTexts(std::string_view source) {
    std::vector<ScriptText> texts;
    std::size_t lineStart = 0;
    while (lineStart < source.size()) {
        const std::size_t lineFeed = source.find('\n', lineStart);
        const std::size_t lineEnd = lineFeed == std::string_view::npos ? source.size() : lineFeed;
        const std::string_view line = source.substr(lineStart, lineEnd - lineStart);
        // Most lines quote nothing.
        if (line.find('"') != std::string_view::npos) {
            addLineTexts(line, lineStart, texts);
        }
        lineStart = lineEnd + 1;
    }
    return texts;
}

std::optional<std::size_t> badScriptTextByte(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, an accented byte such as 0xE9 would be negative and fall below
        // 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == '"') {
            return i;
        }
    }
    return std::nullopt;
}

std::string scriptName(const RecordStore& store, std::int32_t record) {
    const std::int32_t offset = findSubrecord(store, record, "SCHD");
    const std::optional<Subrecord> header =
        offset == kNotFound ? std::nullopt : subrecordAt(store.block(record), offset);
    if (!header) {
        return {};
    }
    const ByteSpan data = header->data();
    const std::string_view bytes = recordBytes(
        store, record, {data.offset, std::min<std::int64_t>(data.length, kScriptNameSize)});
    // A name that fills all 32 bytes has no zero: find then gives npos and substr keeps
    // everything.
    return std::string(bytes.substr(0, bytes.find('\0')));
}

// Key "abc" with n = 2 gives "abc#2". The number depends on the order of the texts, so a change in
// what counts as a text renumbers those after it.
std::string scriptTextKey(std::string_view recordKey, int n) {
    return std::string(recordKey) + "#" + std::to_string(n);
}

} // namespace tradorel
