#pragma once

// The one reader of script source (the SCTX of a script, the BNAM of a dialogue result): where
// its double-quoted strings stand and what each is. The texts a player reads, the quoted cell
// and topic arguments, the check of cell references and the compiled data's follower all read
// it, so that they agree on what is code and what is a comment.
//
// Lines end at LF. A ';' outside double quotes starts a comment, which runs to the end of its
// line. A double quote opens a string that the next double quote of the same line closes; a
// quote left open on its line quotes nothing. A word is a run of ASCII letters, digits and '_',
// compared with ASCII letter case ignored.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tradorel {

// Whether a byte belongs to a word of script source: an ASCII letter, a digit or '_'.
constexpr bool isScriptWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// What a quoted string of the source is, from the function word before it on its line.
enum class ScriptStringKind : std::uint8_t {
    Message,     // MessageBox's first string
    Button,      // each string after it
    Choice,      // every string after Choice
    SaySound,    // Say's first string: the sound file
    SaySubtitle, // Say's second string: what the player reads
    Topic,       // an AddTopic argument
    CellName,    // an argument of a cell function (kCellFunctions)
    Argument,    // any other string: an ID another function takes
    Actor,       // a string followed by "->": who runs the function after it
};

// Whether a string stands inside the condition of an if, elseif or while line.
enum class ScriptCondition : std::uint8_t { None, If, ElseIf, While };

// One quoted string of a source, as a position in it.
struct ScriptString {
    std::size_t offset = 0; // first byte after the opening quote
    std::size_t length = 0; // bytes before the closing quote
    ScriptStringKind kind = ScriptStringKind::Argument;
    ScriptCondition condition = ScriptCondition::None;
    bool operator==(const ScriptString&) const = default;
};

// The functions whose quoted arguments are cell names.
inline constexpr std::array<std::string_view, 8> kCellFunctions = {
    "PositionCell", "PlaceItemCell", "CenterOnCell", "COC",
    "GetPCCell",    "ShowMap",       "AIEscortCell", "AIFollowCell"};

// Every quoted string of the code of `source` (comments left out), in source order. A string
// followed by spaces or tabs and "->" is an Actor. Any other takes its kind from the last of
// these words before it on its line: MessageBox (its first string after the word the message,
// the next ones buttons), Choice, Say (its first string the sound, its second the subtitle, any
// later one an Argument), AddTopic, a cell function; with none of them before it, a string is
// an Argument. A line whose first word is if, elseif or while holds its strings in that
// condition.
std::vector<ScriptString> scanScriptStrings(std::string_view source);

// True when the code of `source` calls a function only the extended compilers know: a word
// written as 'x' and a capital (xGetRef, xSetRef, ...), or setx, ifx or ifnx (letter case
// ignored). Their compiled data may hold jumps to absolute byte offsets.
bool callsExtendedFunctions(std::string_view source);

} // namespace tradorel
