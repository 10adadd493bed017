#pragma once

// The codes the game replaces in a text when it shows it, which a translation must keep: the
// format codes of a MessageBox message (%g, %.0f, %s, %d...), bound in order to the variables
// listed after the message, and the text defines (%PCName, %Rank, ^PCClass...: the game's
// defines, or a global variable named after the marker).

#include <string>
#include <string_view>

namespace tradorel {

// Which codes a text holds, by where it is shown.
enum class TextCodes {
    None,       // nothing replaced: names, descriptions
    Defines,    // "%" defines: dialogue, journal, books
    MessageBox, // a MessageBox message: format codes, and "^" defines
    ScriptText, // a button, a choice, a subtitle: "^" and "%" defines
};

enum class CodeFault {
    None,
    FormatCodeMissing,    // a format code of the English is not in the translation
    FormatCodeAdded,      // the translation holds a format code the English does not
    FormatCodesReordered, // the same format codes in another order
    DefineMissing,        // a text define of the English is not in the translation
};

// Whether a translation keeps the codes of its English text, and if not what it lacks.
struct CodeVerdict {
    CodeFault fault = CodeFault::None;
    // The code missing or added, as written (the English's for a missing one); for codes in
    // another order, the English's format codes in order, a space between them.
    std::string code;

    bool kept() const { return fault == CodeFault::None; }
    bool operator==(const CodeVerdict&) const = default;
};

// A format code is "%", flags among "-+0#", a width, a precision after ".", and one of the
// conversions d i e E f g G s; "%%" writes a percent sign. A define is its marker followed by
// one of the game's defines (the longest that fits, ASCII letter case ignored, whatever follows
// it) or else by a word (a global variable's name). The translation must hold the English's
// format codes in the same order and each of its defines (once is enough for a define the English
// repeats, and the defines may move).
CodeVerdict keptCodesVerdict(TextCodes codes, std::string_view english,
                             std::string_view translation);

} // namespace tradorel
