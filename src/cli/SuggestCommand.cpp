/*
 * Lists, for the texts and names still untranslated in a file, candidate translations with their
 * scores, as a tab-separated table. The limits are checked first, then the file's kind decides the
 * route: a file of texts is read and translated in memory, a plugin is loaded into the context's
 * state. On both routes the suggestion indexes are built once from the result, and each entry
 * still left is looked up in them and printed through printSuggestions. Nothing is written back to
 * the file.
 */
#include "app/DocumentSuggestions.h"
#include "app/PluginSuggestions.h"
#include "app/WorkLeft.h"
#include "catalogue/CliTexts.h"
#include "catalogue/SuggestionTexts.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/DocumentCommands.h"
#include "cli/Tsv.h"
#include "translation/DocumentTranslation.h"
#include "translation/TextEntries.h"

#include <ostream>

namespace tradorel::cli {
namespace {

// The value of a whole-number option within [lowest, highest], `fallback` when it is not given;
// nothing for another value.
std::optional<int> numberOption(const Arguments& arguments, const std::string& option, int fallback,
                                int lowest, int highest) {
    const std::optional<std::string> text = arguments.value(option);
    if (!text) {
        return fallback;
    }
    const std::optional<long> number = parseTsvNumber(*text);
    // The range is tested on the long, before the cast, so a number too big for an int is refused
    // instead of being cut down. With the range 1 to 100, 0 and 101 give nothing, while 1 and 100
    // pass.
    if (!number || *number < lowest || *number > highest) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// One line per suggestion; `field` writes the key and the texts (tsvField, or tsvUtf8Field for
// the UTF-8 texts of a file of texts).
void printSuggestions(std::ostream& out, const SuggestionIndex& index, std::string_view kind,
                      std::string_view key, std::int64_t record,
                      const std::vector<Suggestion>& suggestions,
                      std::string (*field)(std::string_view) = tsvField) {
    for (const Suggestion& each : suggestions) {
        const SuggestionCandidate& candidate = index.candidate(each.candidate);
        // The source label is the program's own text, so it goes through tsvField whichever writer
        // was chosen for the key and the two texts.
        out << kind << '\t' << field(key) << '\t' << record << '\t' << each.score << '\t'
            << field(candidate.english) << '\t' << field(candidate.french) << '\t'
            << tsvField(suggestionSourceText(candidate.source)) << '\n';
    }
}

// The same for a file of texts: each text left, by its place in the file from 1 (as texts
// numbers them).
int suggestForDocument(CommandContext& context, const DocumentKind& kind, const std::string& file,
                       const SuggestionLimits& limits) {
    std::optional<TextDocument> document = readDocumentForCommand(context, kind, file);
    if (!document) {
        return kRefusedPlugin;
    }
    // Translation comes before the index is built and before the entries are tested, so both see
    // the document as translated rather than as read.
    reportDocumentTranslation(context, translateDocument(*document, context.state.paths));
    const DocumentSuggestions suggestions = DocumentSuggestions::of(*document, context.state.paths);
    std::ostream& out = context.out;
    out << cli_text::kSuggestionsHeader << '\n';
    std::int64_t record = 0;
    for (const DocumentEntry& entry : document->entries) {
        // Counted before the test, so entries already translated use up a number too: if only the
        // third entry is left, its lines carry record 3, not 1.
        ++record;
        if (isDocumentTextLeft(entry)) {
            printSuggestions(out, suggestions.texts(), kind.name, entry.key, record,
                             suggestions.forEntry(entry, limits), tsvUtf8Field);
        }
    }
    return finishOutput(context);
}

} // namespace

int suggestCommand(CommandContext& context) {
    if (context.arguments.words.size() != 2) {
        context.err << cli_text::operandsRefused("suggest") << '\n';
        return kUsageError;
    }
    const std::optional<int> minimum = numberOption(context.arguments, "--min", 60, 1, 100);
    const std::optional<int> count = numberOption(context.arguments, "--count", 5, 1, 1000);
    // Both options are parsed by now, but only one is reported: when both are wrong, the message
    // is about --min. Checking here spares loading a file for a command that cannot run.
    if (!minimum) {
        context.err << cli_text::numberOutOfRange("--min", 1, 100) << '\n';
        return kUsageError;
    }
    if (!count) {
        context.err << cli_text::numberOutOfRange("--count", 1, 1000) << '\n';
        return kUsageError;
    }
    const SuggestionLimits limits{.minimumScore = *minimum, .count = *count};
    const std::string& file = context.arguments.words[1];
    if (const DocumentKind* kind = documentKindOf(file)) {
        return suggestForDocument(context, *kind, file, limits);
    }
    if (const int code = loadForCommand(context, file); code != kSuccess) {
        return code;
    }
    const Workspace& state = context.state;
    const PluginSuggestions suggestions = PluginSuggestions::of(state);
    std::ostream& out = context.out;
    out << cli_text::kSuggestionsHeader << '\n';
    // Long texts come first, kind by kind, then the names tab by tab. They use separate indexes,
    // texts() and names(), and a candidate number has to be resolved in the index its suggestion
    // came from.
    for (const LongTextKind& kind : longTextKinds()) {
        for (const TextEntry& entry : textEntriesOf(state, kind)) {
            if (textStateOf(state, entry) == TextState::Left) {
                printSuggestions(out, suggestions.texts(), kind.name, entry.key, entry.record,
                                 suggestions.forText(entry, limits));
            }
        }
    }
    for (std::size_t tab = 0; tab < state.plugin.lists.size(); ++tab) {
        for (const Row& row : state.plugin.lists[tab]) {
            if (rowIsLeft(row)) {
                // Name lines all carry the fixed kind "name"; the tab is passed to the lookup but
                // is not printed.
                printSuggestions(out, suggestions.names(), "name", row.id, row.recordNumber,
                                 suggestions.forRow(static_cast<int>(tab), row, limits));
            }
        }
    }
    return finishOutput(context);
}

} // namespace tradorel::cli
