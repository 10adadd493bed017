/*
 * Runs one command of the command-line tool and returns its exit code. The words are parsed, the
 * command is found in a table, and its options and the home folder are checked before any state is
 * built, so a usage error costs no start-up. The command then works through a context holding the
 * arguments, the state and the two output streams.
 */
#include "cli/Cli.h"

#include "app/StartUp.h"
#include "catalogue/CliTexts.h"
#include "cli/Commands.h"
#include "cli/TranslateOptions.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>

namespace tradorel::cli {
namespace {

// Takes the set by value, so the caller's options stay unchanged: "translate" gains
// "--allow-master" while "translate-mod" does not.
std::set<std::string> withOption(std::set<std::string> options, std::string option) {
    options.insert(std::move(option));
    return options;
}

// The table is built on the first call and kept, so iterators into it remain valid while a command
// runs. The set beside each function lists the options it accepts besides "--home" and "--help".
const std::map<std::string, CommandEntry>& commands() {
    static const std::map<std::string, CommandEntry> table = {
        {"rows", {rowsCommand, {}}},
        {"texts", {textsCommand, {}}},
        {"suggest", {suggestCommand, {"--min", "--count"}}},
        {"review", {reviewCommand, {"-o", "--left"}}},
        {"translate", {translateCommand, withOption(translateOptions(), "--allow-master")}},
        {"translate-mod", {translateModCommand, translateOptions()}},
        {"reset-db", {resetDbCommand, {}}},
        {"reset-memory", {resetMemoryCommand, {}}},
        {"check", {checkCommand, {"--masters"}}},
        // Each dict command checks its own options.
        {"dict", {dictCommand, {"-o", "--vo", "--vf", "--force", "--pairs", "--triples"}}},
    };
    return table;
}

int usageError(std::ostream& err, const std::string& problem) {
    err << cli_text::usageError(problem) << "\n\n" << cli_text::usageText();
    return kUsageError;
}

} // namespace

// Flushes first because a failed write, such as on a full disk, may show only when the buffer is
// emptied. A command returns this code if it is not kSuccess, so that lost output does not pass
// for a success.
int finishOutput(CommandContext& context) {
    context.out.flush();
    if (context.out) {
        return kSuccess;
    }
    context.err << cli_text::kStandardOutputFailed << '\n';
    return kRefusedPlugin;
}

int run(const std::vector<std::string>& words, const HomePaths& programHome, std::ostream& out,
        std::ostream& err, StateAtEnd atEnd) {
    std::string problem;
    const std::optional<Arguments> arguments = parseArguments(words, problem);
    if (!arguments) {
        return usageError(err, problem);
    }
    // Tested before the command is looked up, so "--help" works with no command or an unknown one.
    // An unknown option has already been refused by the parsing.
    if (arguments->has("--help")) {
        out << cli_text::usageText();
        return kSuccess;
    }
    if (arguments->words.empty()) {
        return usageError(err, std::string(cli_text::kNoCommand));
    }
    const auto command = commands().find(arguments->words.front());
    if (command == commands().end()) {
        return usageError(err, cli_text::unknownCommand(arguments->words.front()));
    }
    if (const auto option = arguments->optionOutside(command->second.options)) {
        return usageError(err, cli_text::optionOutsideCommand(*option, command->first));
    }
    const std::optional<std::string> home = arguments->value("--home");
    // Passing an error code selects the overload that does not throw; a path that cannot be
    // examined counts as not being a folder.
    std::error_code error;
    if (home && !std::filesystem::is_directory(*home, error)) {
        err << cli_text::homeNotAFolder(*home) << '\n';
        return kUsageError;
    }

    // The state lives on the heap so that its destruction can be skipped below.
    auto state = std::make_unique<AppState>();
    startUp(*state, home ? HomePaths{*home} : programHome);
    CommandContext context{*arguments, *state, out, err};
    const int code = command->second.run(context);
    // Gives up ownership without deleting: the destructor does not run, and the system takes the
    // memory back when the process ends. A caller that goes on after run() needs the other mode,
    // or each call leaks a state.
    if (atEnd == StateAtEnd::LeftToTheProcessEnd) {
        static_cast<void>(state.release());
    }
    return code;
}

} // namespace tradorel::cli
