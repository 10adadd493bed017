#include "app/PluginSuggestions.h"
#include "app/WorkLeft.h"
#include "catalogue/SuggestionTexts.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/Tsv.h"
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
    if (!number || *number < lowest || *number > highest) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

void printSuggestions(std::ostream& out, const SuggestionIndex& index, std::string_view kind,
                      std::string_view key, std::int32_t record,
                      const std::vector<Suggestion>& suggestions) {
    for (const Suggestion& each : suggestions) {
        const SuggestionCandidate& candidate = index.candidate(each.candidate);
        out << kind << '\t' << tsvField(key) << '\t' << record << '\t' << each.score << '\t'
            << tsvField(candidate.english) << '\t' << tsvField(candidate.french) << '\t'
            << tsvField(suggestionSourceText(candidate.source)) << '\n';
    }
}

} // namespace

int suggestCommand(CommandContext& context) {
    if (context.arguments.words.size() != 2) {
        context.err << "tradorel-cli: suggest takes one plugin file (see --help)\n";
        return kUsageError;
    }
    const std::optional<int> minimum = numberOption(context.arguments, "--min", 60, 1, 100);
    const std::optional<int> count = numberOption(context.arguments, "--count", 5, 1, 1000);
    if (!minimum) {
        context.err << "tradorel-cli: --min takes a whole number from 1 to 100\n";
        return kUsageError;
    }
    if (!count) {
        context.err << "tradorel-cli: --count takes a whole number from 1 to 1000\n";
        return kUsageError;
    }
    if (const int code = loadForCommand(context, context.arguments.words[1]); code != kSuccess) {
        return code;
    }
    const Workspace& state = context.state;
    const PluginSuggestions suggestions = PluginSuggestions::of(state);
    const SuggestionLimits limits{.minimumScore = *minimum, .count = *count};
    std::ostream& out = context.out;
    out << "kind\tkey\trecord\tscore\tvo\tvf\tsource\n";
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
                printSuggestions(out, suggestions.names(), "name", row.id, row.recordNumber,
                                 suggestions.forRow(static_cast<int>(tab), row, limits));
            }
        }
    }
    return finishOutput(context);
}

} // namespace tradorel::cli
