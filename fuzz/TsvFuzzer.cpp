// Any bytes read as the TSV files the command line takes (a dictionary dump, an edits or texts
// file): every line is read or refused, and what is read writes back to the same entry.
#include "cli/DictTsv.h"
#include "cli/Tsv.h"

#include <cstdlib>

namespace {

using namespace tradorel;

[[noreturn]] void fail() {
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const cli::ParsedDictionary parsed = cli::parseDictionaryTsv(text);
    for (const DatTexts& entry : parsed.entries) {
        const std::string again =
            cli::dictionaryHeader(parsed.shape) + "\n" + cli::dictionaryLine(entry) + "\n";
        const cli::ParsedDictionary reread = cli::parseDictionaryTsv(again);
        if (!reread.refused.empty() || reread.entries.size() != 1 ||
            reread.entries.front() != entry) {
            fail();
        }
    }
    for (const cli::RefusedLine& line : parsed.refused) {
        if (line.line < 1 || line.message.empty()) {
            fail();
        }
    }

    const std::optional<cli::TsvTable> table =
        cli::TsvTable::read(text, {"tab", "record", "nom_vf"});
    if (table) {
        table->forEachLine([](int number, const cli::TsvTable::Line& line) {
            if (number < 2 || (line.needed && line.needed->size() != 3)) {
                fail();
            }
            if (!line.needed || line.tooLong()) {
                return;
            }
            for (const std::string_view field : *line.needed) {
                const cli::DecodedField decoded = cli::decodeTsvText(field);
                if (decoded.text.has_value() == !decoded.refusal.empty()) {
                    fail(); // a text or why not, never both
                }
                if (decoded.text &&
                    cli::decodeTsvText(cli::tsvField(*decoded.text)).text != decoded.text) {
                    fail(); // what is read writes back to the same text
                }
            }
        });
    }
    return 0;
}
