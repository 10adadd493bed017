/*
 * Translates one file and saves the result to the path given with -o, and also holds the two
 * commands that reset the external database and the text memory. For a plugin the order matters:
 * the user's inputs are read, the plugin is loaded, a master is refused or announced, the inputs
 * are applied to the loaded state, and only then is it saved. The first failing step ends the
 * command with its code, so a refusal before the save means saveLoadedPlugin is not called.
 */
#include "app/SaveOperation.h"
#include "catalogue/CliTexts.h"
#include "catalogue/Messages.h"
#include "catalogue/StatusTexts.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/DocumentCommands.h"
#include "cli/TranslateOptions.h"
#include "dictionary/ExternalDatabase.h"
#include "dictionary/TextMemory.h"
#include "format/Cp1252.h"
#include "format/DatLayout.h"
#include "format/WholeFile.h"

#include <map>
#include <ostream>
#include <string_view>

namespace tradorel::cli {
namespace {

// Counts the rows of all tabs together by marker text. The map sorts the counts by that text, and
// a marker that no row carries is absent rather than shown as 0.
std::string rowsPerMarker(const AppState& state) {
    std::map<std::string_view, int> counts;
    for (const TranslationList& list : state.plugin.lists) {
        for (const Row& row : list) {
            ++counts[markerText(row.marker)];
        }
    }
    return cli_text::rowsPerMarker({counts.begin(), counts.end()});
}

} // namespace

int translateCommand(CommandContext& context) {
    const Arguments& arguments = context.arguments;
    const std::optional<std::string> output = arguments.value("-o");
    if (arguments.words.size() != 2 || !output) {
        context.err << cli_text::operandsRefused("translate") << '\n';
        return kUsageError;
    }
    if (const DocumentKind* kind = documentKindOf(arguments.words[1])) {
        return documentTranslateCommand(context, *kind, arguments.words[1]);
    }
    TranslateInputs inputs;
    // Read before the plugin is loaded, so unusable inputs end the command without the cost of
    // loading.
    if (const int code = readTranslateInputs(context, inputs); code != kSuccess) {
        return code;
    }
    if (const int code = loadForCommand(context, arguments.words[1]); code != kSuccess) {
        return code;
    }
    AppState& state = context.state;
    // Must be set before masterRefusal and masterSaveToExplain, which are given nothing but the
    // state and so can learn of the option only there.
    state.mastersChangeable = arguments.has("--allow-master");
    if (auto refused = masterRefusal(state)) {
        context.err << displayText(userMessage(*refused)) << '\n';
        return kMasterFile;
    }
    // Only a message: the command goes on to save.
    if (masterSaveToExplain(state)) {
        context.err << displayText(message::kMasterChange) << '\n';
    }
    // Just the last part of the path, because a plugin column holds names without folders:
    // "mods/A.esp" becomes "A.esp".
    const std::string plugin = std::filesystem::path(arguments.words[1]).filename().string();
    if (const int code = applyTranslateInputs(context, state, inputs, plugin, false);
        code != kSuccess) {
        return code;
    }
    // The preparation callback prints through the context while the save runs, so its messages
    // come before the final summary.
    const SaveOutcome outcome =
        saveLoadedPlugin(state, *output, inputs.save, noticePrinter(context),
                         [&](const SavePreparation& done) { printPreparation(context, done); });
    if (outcome.error) {
        // Even when the plugin was saved and only the database was not.
        context.err << displayText(userMessage(*outcome.error)) << '\n';
        return kRefusedPlugin;
    }
    const SaveSummary& summary = outcome.summary;
    // The rows are counted after the save, so the totals show the markers as the save left them.
    context.err << cli_text::saved(*output, rowsPerMarker(state), summary.gameSettingsTranslated,
                                   summary.referencesRewritten, summary.scriptsToRecompile.size())
                << '\n';
    for (const ScriptToRecompile& script : summary.scriptsToRecompile) {
        context.err << cli_text::scriptToRecompile(noticeText(scriptToRecompileNotice(script)))
                    << '\n';
    }
    if (outcome.masterRenames) {
        context.err << masterRenamesMessage(outcome.masterRenames->cells,
                                            outcome.masterRenames->topics)
                    << '\n';
    }
    return kSuccess;
}

int resetDbCommand(CommandContext& context) {
    // The command's own word is the only one allowed, so a stray operand stops the reset before
    // anything is touched.
    if (context.arguments.words.size() != 1) {
        context.err << cli_text::operandsRefused("reset-db") << '\n';
        return kUsageError;
    }
    if (const auto error = resetExternalDatabase(context.state.paths)) {
        context.err << displayText(userMessage(*error)) << '\n';
        // This code also reports a failed reset, although no plugin is involved.
        return kRefusedPlugin;
    }
    context.err << message::kDatabaseReset << '\n';
    return kSuccess;
}

// Follows the same steps as resetDbCommand, on the text memory: check the words, reset, then
// report on the error stream.
int resetMemoryCommand(CommandContext& context) {
    if (context.arguments.words.size() != 1) {
        context.err << cli_text::operandsRefused("reset-memory") << '\n';
        return kUsageError;
    }
    if (const auto error = resetTextMemory(context.state.paths)) {
        context.err << displayText(userMessage(*error)) << '\n';
        return kRefusedPlugin;
    }
    context.err << message::kMemoryReset << '\n';
    return kSuccess;
}

} // namespace tradorel::cli
