/*
 * Finds the quoted strings of a script and tells what each one is, from the words around it on its
 * line. The source is cut into lines, and scanLine reports the words and strings of a line in
 * order, leaving out comments. scanScriptStrings keeps a small state between those reports, which
 * starts afresh on each line. callsExtendedFunctions runs the same scan for its words alone, so a
 * name inside a string or a comment does not count.
 */
#include "dictionary/ScriptSource.h"

#include "format/AsciiCase.h"

#include <optional>

namespace tradorel {
namespace {

// What the strings after a function word are.
enum class Role : std::uint8_t { None, MessageBox, Choice, Say, Topic, Cell };

struct FunctionWord {
    std::string_view name;
    Role role;
};

// The cell functions follow the four fixed words, hence the 4 in both the size and the index; a
// fixed word added here must raise them all.
constexpr std::array<FunctionWord, 4 + kCellFunctions.size()> kFunctionWords = [] {
    std::array<FunctionWord, 4 + kCellFunctions.size()> words{{
        {.name = "MessageBox", .role = Role::MessageBox},
        {.name = "Choice", .role = Role::Choice},
        {.name = "Say", .role = Role::Say},
        {.name = "AddTopic", .role = Role::Topic},
    }};
    for (std::size_t i = 0; i < kCellFunctions.size(); ++i) {
        words[4 + i] = {.name = kCellFunctions[i], .role = Role::Cell};
    }
    return words;
}();

// Nothing means the word is no known function, which leaves the caller's current role as it was.
std::optional<Role> roleOf(std::string_view word) {
    for (const FunctionWord& function : kFunctionWords) {
        if (equalsIgnoringAsciiCase(word, function.name)) {
            return function.role;
        }
    }
    return std::nullopt;
}

ScriptCondition conditionOf(std::string_view firstWord) {
    if (equalsIgnoringAsciiCase(firstWord, "if")) {
        return ScriptCondition::If;
    }
    if (equalsIgnoringAsciiCase(firstWord, "elseif")) {
        return ScriptCondition::ElseIf;
    }
    return equalsIgnoringAsciiCase(firstWord, "while") ? ScriptCondition::While
                                                       : ScriptCondition::None;
}

// True when the bytes after `at` are spaces or tabs and then "->".
bool namesAnActor(std::string_view line, std::size_t at) {
    const std::size_t next = line.find_first_not_of(" \t", at);
    // A lone "-" at the end of the line is compared as one character and does not match.
    return next != std::string_view::npos && line.substr(next, 2) == "->";
}

// The count includes the string being judged, so it starts at 1: MessageBox "Open?" "Yes" "No"
// gives a Message and two Buttons, and Say "a.wav" "Hello" gives a SaySound and a SaySubtitle.
ScriptStringKind kindAfter(Role role, int stringsSinceWord) {
    switch (role) {
    case Role::MessageBox:
        return stringsSinceWord == 1 ? ScriptStringKind::Message : ScriptStringKind::Button;
    case Role::Choice:
        return ScriptStringKind::Choice;
    case Role::Say:
        return stringsSinceWord == 1   ? ScriptStringKind::SaySound
               : stringsSinceWord == 2 ? ScriptStringKind::SaySubtitle
                                       : ScriptStringKind::Argument;
    case Role::Topic:
        return ScriptStringKind::Topic;
    case Role::Cell:
        return ScriptStringKind::CellName;
    case Role::None:
        break;
    }
    return ScriptStringKind::Argument;
}

// Calls `onWord(word)` for each word of the line's code and `onString(open, close)` for each
// quoted string (the positions of its quotes), in order.
template <typename OnWord, typename OnString>
void scanLine(std::string_view line, OnWord&& onWord, OnString&& onString) {
    // Each pass either returns or moves `at` forward, so the loop ends.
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
            onString(at, close);
            // Jumping past the closing quote keeps a ';' inside a string from starting a comment,
            // and words inside it from being reported.
            at = close + 1;
            continue;
        }
        if (isScriptWordByte(c)) {
            std::size_t end = at;
            while (end < line.size() && isScriptWordByte(line[end])) {
                ++end;
            }
            onWord(line.substr(at, end - at));
            at = end;
            continue;
        }
        ++at;
    }
}

template <typename OnLine> void forEachLine(std::string_view source, OnLine&& onLine) {
    std::size_t lineStart = 0;
    while (lineStart < source.size()) {
        const std::size_t lineFeed = source.find('\n', lineStart);
        // A last line without a line feed runs to the end of the source. "a\nb" gives lines at 0
        // and 2; a carriage return before the line feed stays in its line.
        const std::size_t lineEnd = lineFeed == std::string_view::npos ? source.size() : lineFeed;
        onLine(source.substr(lineStart, lineEnd - lineStart), lineStart);
        lineStart = lineEnd + 1;
    }
}

bool isExtendedWord(std::string_view word) {
    // Case matters here: "xGet" matches, "xget" and "XGet" do not, while the control words below
    // match in any case.
    if (word.size() >= 2 && word[0] == 'x' && word[1] >= 'A' && word[1] <= 'Z') {
        return true;
    }
    for (const std::string_view control : {"setx", "ifx", "ifnx"}) {
        if (equalsIgnoringAsciiCase(word, control)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<ScriptString> scanScriptStrings(std::string_view source) {
    std::vector<ScriptString> strings;
    forEachLine(source, [&](std::string_view line, std::size_t lineStart) {
        // Most lines quote nothing.
        if (line.find('"') == std::string_view::npos) {
            return;
        }
        // Declared inside the line's callback, so neither a condition nor a role reaches the next
        // line.
        bool firstWord = true;
        ScriptCondition condition = ScriptCondition::None;
        Role role = Role::None;
        int stringsSinceWord = 0;
        scanLine(
            line,
            [&](std::string_view word) {
                if (firstWord) {
                    // Only the line's first word sets the condition, which then holds for the
                    // strings after it; a string standing before any word has None.
                    condition = conditionOf(word);
                    firstWord = false;
                }
                // A word that is no known function changes nothing, so arguments between the
                // strings of a call do not break the count.
                if (const std::optional<Role> found = roleOf(word)) {
                    role = *found;
                    stringsSinceWord = 0;
                }
            },
            [&](std::size_t open, std::size_t close) {
                // The offset is in the whole source and the length leaves out both quotes: with
                // the line at 10 and quotes at 4 and 9, the offset is 15 and the length 4.
                ScriptString string{.offset = lineStart + open + 1,
                                    .length = close - open - 1,
                                    .condition = condition};
                // A string before "->" names who the call is made on, so it is tested before the
                // role and does not add to the count.
                if (namesAnActor(line, close + 1)) {
                    string.kind = ScriptStringKind::Actor;
                } else {
                    string.kind = kindAfter(role, ++stringsSinceWord);
                }
                strings.push_back(string);
            });
    });
    return strings;
}

bool callsExtendedFunctions(std::string_view source) {
    bool found = false;
    forEachLine(source, [&](std::string_view line, std::size_t) {
        // Once a word is found the remaining lines are still visited, but no longer scanned.
        if (!found) {
            scanLine(
                line, [&](std::string_view word) { found = found || isExtendedWord(word); },
                [](std::size_t, std::size_t) {});
        }
    });
    return found;
}

} // namespace tradorel
