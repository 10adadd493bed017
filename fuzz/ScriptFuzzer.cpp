// Any bytes read as script source: the texts and quoted arguments found are the insides of
// double quotes of one line, in order, never overlapping.
#include "dictionary/ScriptTexts.h"
#include "translation/ScriptArguments.h"

#include <array>
#include <cstdlib>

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
    std::size_t end = 0;
    for (const ScriptText& text : scriptTexts(source)) {
        if (text.length == 0) {
            std::abort(); // an empty string is no text
        }
        checkQuoted(source, text.offset, text.length, end);
    }
    static constexpr std::array<std::string_view, 4> kFunctions = {"AddTopic", "GetPCCell",
                                                                   "PositionCell", "Say"};
    end = 0;
    for (const QuotedArgument& argument : quotedArguments(source, kFunctions)) {
        checkQuoted(source, argument.offset, argument.length, end);
    }
    return 0;
}
