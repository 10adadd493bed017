/*
 * Carries the shared options of the translate commands from the command line to a plugin or text
 * document. readTranslateInputs comes first: it stores the file contents and save switches in
 * TranslateInputs, which the apply functions only read, so one set of inputs can serve several
 * plugins. An input left unset is skipped without a message. Refusals and reports go to
 * context.err, and the outcome is passed back as an exit code.
 */
#include "cli/TranslateOptions.h"

#include "catalogue/CliTexts.h"
#include "catalogue/Messages.h"
#include "cli/Cli.h"
#include "cli/EditsFile.h"
#include "cli/TextsFile.h"
#include "format/WholeFile.h"

#include <ostream>

namespace tradorel::cli {
namespace {

// Prints the refused lines of an input file (`file` names it in each line when given); true when
// there is one.
bool anyRefused(CommandContext& context, std::string_view plugin, std::string_view file,
                const std::vector<RefusedEdit>& refused) {
    for (const RefusedEdit& edit : refused) {
        const std::string line =
            cli_text::refusedLine(file, edit.line, {}, displayText(edit.message));
        context.err << (plugin.empty() ? line : cli_text::inPlugin(plugin, line)) << '\n';
    }
    return !refused.empty();
}

} // namespace

const std::set<std::string>& translateOptions() {
    // Built on the first call and kept, so the returned reference stays valid for the caller.
    static const std::set<std::string> options = {
        "-o",          "--edits",         "--texts", "--apply-texts", "--link-topics",
        "--game-font", "--fill-identical"};
    return options;
}

int readTranslateInputs(CommandContext& context, TranslateInputs& inputs) {
    const Arguments& arguments = context.arguments;
    // Each option is paired with the address of the member that receives its file, so a further
    // input file needs only another pair here.
    for (auto [option, content] :
         {std::pair{"--edits", &inputs.edits}, std::pair{"--texts", &inputs.texts}}) {
        const std::optional<std::string> file = arguments.value(option);
        if (!file) {
            continue;
        }
        *content = readExistingFile(*file);
        // The first unreadable file ends the reading: --texts is not tried after a failed --edits,
        // and inputs.save is not filled in.
        if (!*content) {
            context.err << displayText(userMessage(Error::cannotOpen(*file))) << '\n';
            return kRefusedPlugin;
        }
    }
    inputs.save = {.applyKnownTexts = arguments.has("--apply-texts"),
                   .linkTopics = arguments.has("--link-topics"),
                   .gameFont = arguments.has("--game-font"),
                   .fillIdentical = arguments.has("--fill-identical")};
    return kSuccess;
}

int applyTranslateInputs(CommandContext& context, AppState& state, const TranslateInputs& inputs,
                         std::string_view plugin, bool namePlugin) {
    // Only the prefix of the printed lines depends on namePlugin; the apply calls below still get
    // the real name, which they need to pick the plugin's lines.
    const std::string_view named = namePlugin ? plugin : std::string_view{};
    // Edits run before texts, and one refused edit returns here, so the texts file is then not
    // applied at all.
    if (inputs.edits && anyRefused(context, named, {}, applyEdits(state, *inputs.edits, plugin))) {
        return kRefusedEdits;
    }
    if (inputs.texts &&
        anyRefused(context, named, "texts", applyTextEdits(state, *inputs.texts, plugin))) {
        return kRefusedEdits;
    }
    return kSuccess;
}

int applyDocumentInputs(CommandContext& context, TextDocument& document,
                        const TranslateInputs& inputs, std::string_view file) {
    // Only the texts file counts for a document: inputs.edits is not looked at, even when it was
    // read.
    if (inputs.texts &&
        anyRefused(context, file, "texts", applyDocumentTextEdits(document, *inputs.texts, file))) {
        return kRefusedEdits;
    }
    return kSuccess;
}

void printPreparation(CommandContext& context, const SavePreparation& done,
                      std::string_view plugin) {
    const auto say = [&](std::string_view line) {
        context.err << (plugin.empty() ? std::string(line) : cli_text::inPlugin(plugin, line))
                    << '\n';
    };
    // Each part of `done` is optional, and an unset one prints nothing; a part that is set prints
    // its summary even when its count is 0.
    if (done.knownTexts) {
        // The refusals come before the summary line, which repeats only their number.
        if (!done.knownTexts->refused.empty()) {
            say(displayText(noticesText(done.knownTexts->refused)));
        }
        say(displayText(knownTextsMessage(static_cast<int>(done.knownTexts->applied.size()),
                                          done.knownTexts->differing,
                                          static_cast<int>(done.knownTexts->refused.size()))));
    }
    if (done.filledIdentical) {
        say(cli_text::filledIdentical(done.filledIdentical->texts, done.filledIdentical->names));
    }
    if (done.topicLinks) {
        if (!done.topicLinks->notices.empty()) {
            say(displayText(noticesText(done.topicLinks->notices)));
        }
        say(cli_text::linkedResponses(done.topicLinks->linked));
    }
}

} // namespace tradorel::cli
