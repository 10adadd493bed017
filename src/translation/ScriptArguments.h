#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// Script source text (SCTX of scripts, BNAM of dialogue results) names records by their text in
// double-quoted arguments. Which strings are arguments worth rewriting depends on the functions
// called on their line; these helpers know nothing of what the names are.

// The text between two quotes, as a position in the script.
struct QuotedArgument {
    std::size_t offset = 0; // first byte after the opening quote
    std::size_t length = 0; // bytes before the closing quote
};

// Every double-quoted string (from a '"' to the next '"' on the same line; lines end at LF) of
// the lines that hold one of `functions` as a whole word, ASCII letter case ignored. A word is
// whole when neither the byte before it nor the byte after it is a letter, a digit or '_'.
std::vector<QuotedArgument> quotedArguments(std::string_view script,
                                            std::span<const std::string_view> functions);

// Gives the text to put instead of a quoted argument, or nothing to keep it.
using ArgumentLookup = std::function<std::optional<std::string_view>(std::string_view)>;

// The script with every quoted argument that `lookup` answers for replaced by the answer; every
// other byte stays. Nothing when no byte changed.
std::optional<std::string> rewriteQuotedArguments(std::string_view script,
                                                  std::span<const std::string_view> functions,
                                                  const ArgumentLookup& lookup);

} // namespace tradorel
