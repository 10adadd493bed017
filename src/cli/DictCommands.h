#pragma once

#include "cli/Commands.h"

namespace tradorel::cli {

// The subcommands of `dict`; each gets the whole command line ("dict", the subcommand, its
// operands).
int dictDumpCommand(CommandContext& context);
int dictImportCommand(CommandContext& context);
int dictBuildCommand(CommandContext& context);
int dictStatsCommand(CommandContext& context);

} // namespace tradorel::cli
