/*
 * Picks the `dict` subcommand from the second word, refuses options outside that subcommand's own
 * list, then hands the whole context over and returns its exit code.
 */
#include "catalogue/CliTexts.h"
#include "cli/Cli.h"
#include "cli/DictCommands.h"

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>

namespace tradorel::cli {

int dictCommand(CommandContext& context) {
    static const std::map<std::string, CommandEntry> subcommands = {
        {"dump", {dictDumpCommand, {"--pairs", "--triples"}}},
        {"import", {dictImportCommand, {"-o"}}},
        {"build", {dictBuildCommand, {"--vo", "--vf", "-o", "--force"}}},
        {"stats", {dictStatsCommand, {}}},
    };
    const auto& words = context.arguments.words;
    // A bare `dict` has no words[1] to read, so it goes straight to end() and is refused like an
    // unknown subcommand.
    const auto subcommand = words.size() < 2 ? subcommands.end() : subcommands.find(words[1]);
    if (subcommand == subcommands.end()) {
        context.err << cli_text::operandsRefused("dict") << '\n';
        return kUsageError;
    }
    if (const auto option = context.arguments.optionOutside(subcommand->second.options)) {
        context.err << cli_text::optionOutsideDictCommand(*option, subcommand->first) << '\n';
        return kUsageError;
    }
    return subcommand->second.run(context);
}

} // namespace tradorel::cli
