/*
 * Prints one tab-separated line of counts for each dictionary in the home folder's data and
 * dataextra. A missing folder is told on standard error without ending the command.
 */
#include "catalogue/CliTexts.h"
#include "cli/Cli.h"
#include "cli/DictCommands.h"
#include "dictionary/DictionaryStats.h"

#include <ostream>

namespace tradorel::cli {

int dictStatsCommand(CommandContext& context) {
    if (context.arguments.words.size() != 2) {
        context.err << cli_text::operandsRefused("dict stats") << '\n';
        return kUsageError;
    }
    const std::filesystem::path& home = context.state.paths.home;
    std::ostream& out = context.out;
    bool anyFolder = false;
    out << cli_text::kStatsHeader << '\n';
    for (const char* folder : {"data", "dataextra"}) {
        const auto stats = statsOfFolder(home / folder);
        // Only a result without a value counts as a missing folder; an empty list still sets
        // anyFolder.
        if (!stats) {
            context.err << cli_text::missingFolder((home / folder).string()) << '\n';
            continue;
        }
        anyFolder = true;
        for (const DictionaryStats& file : *stats) {
            out << folder << '/' << file.file.filename().string() << '\t'
                << (file.shape == EntryShape::Triples ? "triples" : "pairs") << '\t' << file.entries
                << '\t' << file.duplicates << '\t' << file.equal << '\t'
                << (file.cut ? std::to_string(file.cut->offset) : "") << '\n';
        }
    }
    const int written = finishOutput(context);
    // One folder found is enough for success; with neither, the header has been printed alone and
    // the exit code is kRefusedPlugin.
    return anyFolder ? written : kRefusedPlugin;
}

} // namespace tradorel::cli
