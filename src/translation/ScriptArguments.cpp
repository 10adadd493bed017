/*
 * Rebuilds a script in one pass over the strings the scanner finds, copying the bytes between
 * replacements as they stand. This relies on the strings coming in rising order without overlap.
 */
#include "translation/ScriptArguments.h"

namespace tradorel {

std::optional<std::string> rewriteScriptStrings(std::string_view script, ScriptStringKind kind,
                                                const ArgumentLookup& lookup) {
    std::string rewritten;
    std::size_t copied = 0;
    bool changed = false;
    for (const ScriptString& argument : scanScriptStrings(script)) {
        if (argument.kind != kind) {
            continue;
        }
        const std::string_view text = script.substr(argument.offset, argument.length);
        const std::optional<std::string_view> replacement = lookup(text);
        // An answer equal to the text is no change, so a script already renamed gives nothing.
        if (!replacement || *replacement == text) {
            continue;
        }
        rewritten.append(script.substr(copied, argument.offset - copied));
        rewritten.append(*replacement);
        // For an argument at offset 8 of length 5, bytes 0 to 7 are copied, then the replacement,
        // and copying resumes at 13.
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
