#include "app/SaveOperation.h"
#include "catalogue/CliTexts.h"
#include "catalogue/Messages.h"
#include "catalogue/StatusTexts.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/DocumentCommands.h"
#include "cli/EditsFile.h"
#include "cli/TextsFile.h"
#include "dictionary/ExternalDatabase.h"
#include "format/Cp1252.h"
#include "format/DatLayout.h"
#include "format/WholeFile.h"

#include <map>
#include <ostream>
#include <string_view>

namespace tradorel::cli {
namespace {

std::string rowsPerMarker(const AppState& state) {
    std::map<std::string_view, int> counts;
    for (const TranslationList& list : state.plugin.lists) {
        for (const Row& row : list) {
            ++counts[markerText(row.marker)];
        }
    }
    return cli_text::rowsPerMarker({counts.begin(), counts.end()});
}

// Prints the refused lines of an input file (`file` names it in each line when given); true when
// there is one.
bool anyRefused(CommandContext& context, std::string_view file,
                const std::vector<RefusedEdit>& refused) {
    for (const RefusedEdit& edit : refused) {
        context.err << cli_text::refusedLine(file, edit.line, {}, displayText(edit.message))
                    << '\n';
    }
    return !refused.empty();
}

} // namespace

int translateCommand(CommandContext& context) {
    const Arguments& arguments = context.arguments;
    const std::optional<std::string> output = arguments.value("-o");
    if (arguments.words.size() != 2 || !output) {
        context.err << "tradorel-cli: translate takes one plugin file and -o OUT (see --help)\n";
        return kUsageError;
    }
    if (const DocumentKind* kind = documentKindOf(arguments.words[1])) {
        return documentTranslateCommand(context, *kind, arguments.words[1]);
    }
    std::optional<std::string> edits;
    std::optional<std::string> textEdits;
    for (auto [option, content] :
         {std::pair{"--edits", &edits}, std::pair{"--texts", &textEdits}}) {
        const std::optional<std::string> file = arguments.value(option);
        if (!file) {
            continue;
        }
        *content = readExistingFile(*file);
        if (!*content) {
            context.err << displayText(userMessage(Error{ErrorKind::CannotOpen, *file})) << '\n';
            return kRefusedPlugin;
        }
    }
    if (const int code = loadForCommand(context, arguments.words[1]); code != kSuccess) {
        return code;
    }
    AppState& state = context.state;
    state.mastersChangeable = arguments.has("--allow-master");
    if (auto refused = masterRefusal(state)) {
        context.err << displayText(userMessage(*refused)) << '\n';
        return kMasterFile;
    }
    if (masterSaveToExplain(state)) {
        context.err << displayText(message::kMasterChange) << '\n';
    }
    if (edits && anyRefused(context, {}, applyEdits(state, *edits))) {
        return kRefusedEdits;
    }
    if (textEdits && anyRefused(context, "texts", applyTextEdits(state, *textEdits))) {
        return kRefusedEdits;
    }
    const SaveOptions options{.applyKnownTexts = arguments.has("--apply-texts"),
                              .linkTopics = arguments.has("--link-topics"),
                              .gameFont = arguments.has("--game-font")};
    const SaveOutcome outcome = saveLoadedPlugin(
        state, *output, options, noticePrinter(context), [&](const SavePreparation& done) {
            if (done.knownTexts) {
                context.err << displayText(knownTextsMessage(
                                   static_cast<int>(done.knownTexts->applied.size()),
                                   done.knownTexts->differing))
                            << '\n';
            }
            if (done.topicLinks) {
                reportNotices(noticePrinter(context), done.topicLinks->notices);
                context.err << cli_text::linkedResponses(done.topicLinks->linked) << '\n';
            }
        });
    if (outcome.error) {
        // Even when the plugin was saved and only the database was not.
        context.err << displayText(userMessage(*outcome.error)) << '\n';
        return kRefusedPlugin;
    }
    const SaveSummary& summary = outcome.summary;
    context.err << cli_text::saved(*output, rowsPerMarker(state), summary.gameSettingsTranslated,
                                   summary.referencesRewritten, summary.scriptsToRecompile.size())
                << '\n';
    for (const std::string& script : summary.scriptsToRecompile) {
        context.err << cli_text::scriptToRecompile(cp1252ToUtf8(script)) << '\n';
    }
    if (outcome.masterRenames) {
        context.err << masterRenamesMessage(outcome.masterRenames->cells,
                                            outcome.masterRenames->topics)
                    << '\n';
    }
    return kSuccess;
}

int resetDbCommand(CommandContext& context) {
    if (context.arguments.words.size() != 1) {
        context.err << "tradorel-cli: reset-db takes no operand (see --help)\n";
        return kUsageError;
    }
    if (const auto error = resetExternalDatabase(context.state.paths)) {
        context.err << displayText(userMessage(*error)) << '\n';
        return kRefusedPlugin;
    }
    context.err << message::kDatabaseReset << '\n';
    return kSuccess;
}

} // namespace tradorel::cli
