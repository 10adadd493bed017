#include "cli/Cli.h"
#include "cli/DictCommands.h"

#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace tradorel::cli {

int dictCommand(CommandContext& context) {
    static const std::map<std::string, std::function<int(CommandContext&)>> subcommands = {
        {"dump", dictDumpCommand},
        {"import", dictImportCommand},
        {"build", dictBuildCommand},
        {"stats", dictStatsCommand},
    };
    const auto& words = context.arguments.words;
    const auto subcommand = words.size() < 2 ? subcommands.end() : subcommands.find(words[1]);
    if (subcommand == subcommands.end()) {
        context.err << "tradorel-cli: dict takes dump, import, build or stats (see --help)\n";
        return kUsageError;
    }
    return subcommand->second(context);
}

} // namespace tradorel::cli
