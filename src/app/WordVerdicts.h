#pragma once

#include "app/SpellChecker.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tradorel {

// A spell checker's verdicts kept per distinct word, for work that checks many texts at once
// (the review page): each word is asked of the checker once, however often the texts hold it.
// Holds `spelling`, whose known words must not change while it lives.
class WordVerdicts {
  public:
    explicit WordVerdicts(const SpellChecker& spelling) : spelling_(spelling) {}

    // As SpellChecker::unknownWords.
    std::vector<WordSpan> unknownWords(std::string_view text);

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const {
            return std::hash<std::string_view>{}(word);
        }
    };

    bool isKnown(std::string_view word);

    const SpellChecker& spelling_;
    std::unordered_map<std::string, bool, Hash, std::equal_to<>> known_;
};

} // namespace tradorel
