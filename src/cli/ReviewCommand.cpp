/*
 * Writes a review page for one file to the path given with -o. The file's kind picks the route:
 * one that documentKindOf recognises goes to documentReviewCommand with no plugin loaded, while
 * any other is loaded into the context's state, from which both the spelling checker and the page
 * are then built.
 */
#include "app/ReviewPage.h"
#include "catalogue/CliTexts.h"
#include "catalogue/Messages.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/DocumentCommands.h"

#include <ostream>

namespace tradorel::cli {

int reviewCommand(CommandContext& context) {
    const std::optional<std::string> output = context.arguments.value("-o");
    if (context.arguments.words.size() != 2 || !output) {
        context.err << cli_text::operandsRefused("review") << '\n';
        return kUsageError;
    }
    if (const DocumentKind* kind = documentKindOf(context.arguments.words[1])) {
        return documentReviewCommand(context, *kind, context.arguments.words[1]);
    }
    if (const int code = loadForCommand(context, context.arguments.words[1]); code != kSuccess) {
        return code;
    }
    // The French dictionary when the system has it, the plugin's names and the personal list.
    SpellChecker spelling(context.state.spellingDictionary, context.state.paths.personalWordList());
    // Needs the loaded plugin, since the names come from its rows, and must precede the page,
    // which would otherwise be checked without them.
    spelling.setKnownTexts(pluginFrenchNames(context.state));
    const ReviewOptions options{.leftOnly = context.arguments.has("--left")};
    if (auto error = writeReviewPage(context.state, spelling, *output, options)) {
        context.err << displayText(userMessage(*error)) << '\n';
        return kRefusedPlugin;
    }
    return kSuccess;
}

} // namespace tradorel::cli
