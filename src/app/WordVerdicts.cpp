/*
 * Finds the unknown words of a text: wordsNotKnown hands each word to isKnown, which searches the
 * map by view, without building a string, and asks the spell checker only on a miss.
 */
#include "app/WordVerdicts.h"

namespace tradorel {

bool WordVerdicts::isKnown(std::string_view word) {
    if (const auto found = known_.find(word); found != known_.end()) {
        return found->second;
    }
    const bool known = spelling_.isKnown(word);
    known_.emplace(std::string(word), known);
    return known;
}

std::vector<WordSpan> WordVerdicts::unknownWords(std::string_view text) {
    return wordsNotKnown(text, spelling_.available(),
                         [this](std::string_view word) { return isKnown(word); });
}

} // namespace tradorel
