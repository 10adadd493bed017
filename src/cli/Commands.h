#pragma once

#include "app/AppState.h"
#include "cli/Arguments.h"
#include "format/Progress.h"

#include <functional>
#include <iosfwd>
#include <set>
#include <string>
#include <string_view>

namespace tradorel::cli {

// What every command gets: its arguments (the command word first), the state built for the
// home folder, and the two output streams.
struct CommandContext {
    const Arguments& arguments;
    AppState& state;
    std::ostream& out;
    std::ostream& err;
};

// A command and the options it takes besides --home and --help.
struct CommandEntry {
    std::function<int(CommandContext&)> run;
    std::set<std::string> options;
};

int rowsCommand(CommandContext& context);
int textsCommand(CommandContext& context);
int suggestCommand(CommandContext& context);
int reviewCommand(CommandContext& context);
int translateCommand(CommandContext& context);
int translateModCommand(CommandContext& context);
int resetDbCommand(CommandContext& context);
int resetMemoryCommand(CommandContext& context);
int checkCommand(CommandContext& context);
// dict dump, import, build and stats: the dictionary tools.
int dictCommand(CommandContext& context);

// Loads the plugin named by the command's first operand into the state; on refusal prints
// the message and gives the exit code, otherwise 0.
int loadForCommand(CommandContext& context, const std::string& plugin);

// Loads the plugin `operand` names and calls `each` with an empty name; or, when it names a
// folder, loads each plugin of it in turn, in the order of translate-mod, and calls `each` with
// the file's name once it is loaded. On refusal prints the message and gives the exit code,
// otherwise 0.
int forEachPlugin(CommandContext& context, const std::string& operand,
                  const std::function<void(std::string_view plugin)>& each);

// A status sink for the core's long work that prints its notices on standard error (and
// nothing of its progress).
StatusSink noticePrinter(CommandContext& context);

// Flushes standard output; when it could not be written, says so and gives exit code 1.
int finishOutput(CommandContext& context);

} // namespace tradorel::cli
