/*
 * Prints the long texts of a plugin, or of each plugin in a folder, with their current
 * translations as a tab-separated table. A recognised file of texts goes to documentTextsCommand
 * instead. For plugins, forEachPlugin loads them one at a time and the callback prints from the
 * shared state, adding a comparison with the text memory when that memory holds something.
 */
#include "catalogue/CliTexts.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/DocumentCommands.h"
#include "cli/Tsv.h"
#include "translation/RememberedTexts.h"
#include "translation/TextEntries.h"

#include <ostream>
#include <utility>

namespace tradorel::cli {

int textsCommand(CommandContext& context) {
    if (context.arguments.words.size() != 2) {
        context.err << cli_text::operandsRefused("texts") << '\n';
        return kUsageError;
    }
    if (const DocumentKind* kind = documentKindOf(context.arguments.words[1])) {
        return documentTextsCommand(context, *kind, context.arguments.words[1]);
    }
    std::ostream& out = context.out;
    bool headerWritten = false;
    const int code =
        forEachPlugin(context, context.arguments.words[1], [&](std::string_view plugin) {
            // The header waits for the first plugin loaded, so a refusal before that leaves the
            // output empty.
            if (!std::exchange(headerWritten, true)) {
                out << (plugin.empty() ? "" : cli_text::kPluginColumn)
                    << cli_text::kTextsTableHeader << '\n';
            }
            const std::string before = plugin.empty() ? "" : std::string(plugin) + "\t";
            for (const LongTextKind& kind : longTextKinds()) {
                for (const TextEntry& entry : textEntriesOf(context.state, kind)) {
                    // An entry for which entryText gives nothing still gets its line, with an
                    // empty last field, so every line keeps the same number of columns.
                    out << before << kind.name << '\t' << tsvField(entry.key) << '\t'
                        << entry.record << '\t' << tsvField(markerText(entry.marker)) << '\t'
                        << tsvField(entry.original) << '\t'
                        << tsvField(entryText(context.state, entry).value_or(std::string{}))
                        << '\n';
                }
            }
            // Against a memory of texts (a new version of a plugin translated before): how
            // many are new, changed and unchanged.
            if (!context.state.plugin.memory->empty()) {
                const MemoryCounts counts = countAgainstMemory(context.state);
                const std::string line =
                    cli_text::memoryCounts(counts.fresh, counts.changed, counts.unchanged);
                // The counts go to the error stream, which keeps the table on the output stream
                // parseable; in a folder they are labelled with the plugin's name.
                context.err << (plugin.empty() ? line : cli_text::inPlugin(plugin, line)) << '\n';
            }
        });
    return code != kSuccess ? code : finishOutput(context);
}

} // namespace tradorel::cli
