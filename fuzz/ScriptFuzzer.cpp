// Any bytes read as script source: the strings found are the insides of double quotes of one
// line, in order, never overlapping; the texts are the non-empty ones a player reads; a source
// whose cell names are rewritten scans to the same strings, of the same kinds, in the same
// conditions.
#include "dictionary/ScriptSource.h"
#include "dictionary/ScriptTexts.h"
#include "translation/ScriptArguments.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace tradorel;

// The quoted span from `offset`, `length` bytes long, lies between two quotes of one line, after
// `end` (the end of the span before it).
void checkQuoted(std::string_view source, std::size_t offset, std::size_t length,
                 std::size_t& end) {
    if (offset == 0 || offset < end || offset + length >= source.size() ||
        source[offset - 1] != '"' || source[offset + length] != '"' ||
        source.substr(offset, length).find_first_of("\"\n") != std::string_view::npos) {
        std::abort();
    }
    end = offset + length + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const std::vector<ScriptString> strings = scanScriptStrings(source);
    std::size_t end = 0;
    std::vector<ScriptString> players;
    for (const ScriptString& string : strings) {
        checkQuoted(source, string.offset, string.length, end);
        if (isPlayerText(string.kind) && string.length > 0) {
            players.push_back(string);
        }
    }
    if (scriptTexts(source) != players) {
        std::abort();
    }
    static constexpr std::string_view kCell = "Cell";
    const std::optional<std::string> rewritten = rewriteScriptStrings(
        source, ScriptStringKind::CellName,
        [](std::string_view) -> std::optional<std::string_view> { return kCell; });
    if (rewritten) {
        const std::vector<ScriptString> after = scanScriptStrings(*rewritten);
        if (after.size() != strings.size()) {
            std::abort();
        }
        for (std::size_t i = 0; i < after.size(); ++i) {
            const bool cell = strings[i].kind == ScriptStringKind::CellName;
            if (after[i].kind != strings[i].kind || after[i].condition != strings[i].condition ||
                (cell && rewritten->substr(after[i].offset, after[i].length) != kCell)) {
                std::abort();
            }
        }
    }
    (void)callsExtendedFunctions(source);
    return 0;
}
