/*
 * Finds the quoted strings on script lines that name given functions, and rebuilds the script with
 * some of them replaced. The search returns positions in the whole script, in ascending order and
 * without overlap. The rewrite relies on that order to copy the text between replacements in a
 * single pass.
 */
#include "translation/ScriptArguments.h"

#include "dictionary/ScriptTexts.h"
#include "format/AsciiCase.h"

namespace tradorel {
namespace {

// True when `foldedLine` holds `word` (given in any case) with no word byte either side.
bool holdsWholeWord(std::string_view foldedLine, std::string_view word) {
    const std::string folded = foldAsciiCase(word);
    // A hit inside a longer word does not end the search: in "MyAddTopic AddTopic" the first
    // "addtopic" follows a letter, and the second is accepted. `foldedLine` must already be
    // folded, as only `word` is folded here.
    for (std::size_t at = foldedLine.find(folded); at != std::string_view::npos;
         at = foldedLine.find(folded, at + 1)) {
        const std::size_t end = at + folded.size();
        const bool startsWord = at == 0 || !isScriptWordByte(foldedLine[at - 1]);
        const bool endsWord = end == foldedLine.size() || !isScriptWordByte(foldedLine[end]);
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

// Folds the line once for all the functions. The word may stand anywhere on the line, even after
// the quotes.
bool callsOneOf(std::string_view line, std::span<const std::string_view> functions) {
    const std::string folded = foldAsciiCase(line);
    for (std::string_view function : functions) {
        if (holdsWholeWord(folded, function)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<QuotedArgument> quotedArguments(std::string_view script,
                                            std::span<const std::string_view> functions) {
    std::vector<QuotedArgument> arguments;
    std::size_t lineStart = 0;
    while (lineStart < script.size()) {
        const std::size_t lineFeed = script.find('\n', lineStart);
        const std::size_t lineEnd = lineFeed == std::string_view::npos ? script.size() : lineFeed;
        const std::string_view line = script.substr(lineStart, lineEnd - lineStart);
        // Most lines quote nothing: they are not searched for the words.
        if (line.find('"') != std::string_view::npos && callsOneOf(line, functions)) {
            for (std::size_t open = line.find('"'); open != std::string_view::npos;) {
                const std::size_t close = line.find('"', open + 1);
                if (close == std::string_view::npos) {
                    break; // a quote left open quotes nothing
                }
                // In `AddTopic "ring"` the quotes are at 9 and 14, so the offset is 10 from the
                // line's start and the length is 4. Adding `lineStart` makes it a position in the
                // script.
                arguments.push_back({lineStart + open + 1, close - open - 1});
                // Goes on after the closing quote, which would otherwise open a false string made
                // of the text between two arguments.
                open = line.find('"', close + 1);
            }
        }
        // Without a final line feed this passes the script's size, which ends the loop.
        lineStart = lineEnd + 1;
    }
    return arguments;
}

std::optional<std::string> rewriteQuotedArguments(std::string_view script,
                                                  std::span<const std::string_view> functions,
                                                  const ArgumentLookup& lookup) {
    std::string rewritten;
    // Everything in the script before `copied` is already in `rewritten`, or was replaced there.
    std::size_t copied = 0;
    bool changed = false;
    for (const QuotedArgument& argument : quotedArguments(script, functions)) {
        const std::string_view text = script.substr(argument.offset, argument.length);
        const std::optional<std::string_view> replacement = lookup(text);
        if (!replacement || *replacement == text) {
            continue;
        }
        rewritten.append(script.substr(copied, argument.offset - copied));
        // The answer is copied at once, so the view `lookup` returns need only last until here.
        rewritten.append(*replacement);
        copied = argument.offset + argument.length;
        changed = true;
    }
    if (!changed) {
        return std::nullopt;
    }
    rewritten.append(script.substr(copied));
    return rewritten;
}

} // namespace tradorel
