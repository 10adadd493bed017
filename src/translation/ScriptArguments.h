#pragma once

#include "dictionary/ScriptSource.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tradorel {

// Script source text (SCTX of scripts, BNAM of dialogue results) names records by their text in
// double-quoted arguments, which the scanner tells apart by the function before them
// (ScriptSource.h); these helpers know nothing of what the names are.

// Gives the text to put instead of a quoted argument, or nothing to keep it.
using ArgumentLookup = std::function<std::optional<std::string_view>(std::string_view)>;

// The script with every string of kind `kind` that `lookup` answers for replaced by the answer;
// every other byte stays. Nothing when no byte changed.
std::optional<std::string> rewriteScriptStrings(std::string_view script, ScriptStringKind kind,
                                                const ArgumentLookup& lookup);

} // namespace tradorel
