#pragma once

#include "dictionary/Suggestions.h"

#include <QString>
#include <vector>

namespace tradorel::ui {

// The suggestions as the suggestion pane shows them, best first: the key that takes each
// (Ctrl+1...), its score and source, its English with the words that differ from the text's
// highlighted, and its French.
QString suggestionsHtml(const SuggestionIndex& index, const std::vector<Suggestion>& suggestions);

// A suggestion's French as a pane takes it: its line breaks "\n".
QString suggestionText(const SuggestionIndex& index, const Suggestion& suggestion);

} // namespace tradorel::ui
