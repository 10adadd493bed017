#pragma once

#include "format/Error.h"
#include "translation/Workspace.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class Hunspell;

namespace tradorel {

// Debian's French dictionary (hunspell-fr): the .aff and .dic files beside this stem.
inline const std::filesystem::path kFrenchDictionary = "/usr/share/hunspell/fr_FR";

// A word of a Windows-1252 text: its first byte and its length.
struct WordSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
    bool operator==(const WordSpan&) const = default;
};

// The words a spell checker reads in a Windows-1252 text: runs of letters, an apostrophe (' or
// ’) or a hyphen between two letters keeping them one word ("l'épée", "peut-être"). A run that
// holds a digit, a variable of dialogue ("%PCName") and the tags of book markup ("<BR>") are
// not words.
std::vector<WordSpan> wordsOf(std::string_view text);

// The words of `text` that `isKnown(word)` does not know, in order; none when `checks` is false
// (no dictionary to check against).
template <typename IsKnown>
std::vector<WordSpan> wordsNotKnown(std::string_view text, bool checks, IsKnown isKnown) {
    std::vector<WordSpan> unknown;
    if (!checks) {
        return unknown;
    }
    for (const WordSpan& word : wordsOf(text)) {
        if (!isKnown(text.substr(word.offset, word.length))) {
            unknown.push_back(word);
        }
    }
    return unknown;
}

// French spelling over Windows-1252 words: a Hunspell dictionary, the words the checker is told
// to know (the proper nouns of the plugin's own French names) and the user's personal word list, a
// UTF-8 text file of one word a line. Without its dictionary the checker knows every word and
// suggests nothing. Not for two threads at once.
class SpellChecker {
  public:
    // A checker without dictionary.
    SpellChecker();
    // Reads `dictionaryStem`.aff and .dic and the personal list `personalList` (missing: empty).
    // Without the two dictionary files the checker is unavailable.
    SpellChecker(const std::filesystem::path& dictionaryStem, std::filesystem::path personalList);
    ~SpellChecker();
    SpellChecker(SpellChecker&&) noexcept;
    SpellChecker& operator=(SpellChecker&&) noexcept;

    // True when a dictionary was read.
    bool available() const { return hunspell_ != nullptr; }

    // True for a word of the dictionary, the known words or the personal list, letter case
    // aside for the last two; always true without dictionary.
    bool isKnown(std::string_view word) const;
    // The words of `text` that the checker does not know.
    std::vector<WordSpan> unknownWords(std::string_view text) const;
    // The dictionary's suggestions for `word`, best first, those Windows-1252 cannot hold left
    // out.
    std::vector<std::string> suggestions(std::string_view word) const;

    // Replaces the known words with the capitalised words of `texts` (the proper nouns of the
    // plugin's names: places, people, factions); the other words are checked.
    void setKnownTexts(const std::vector<std::string_view>& texts);
    // Adds `word` to the personal list and writes the list's file (through a temporary file);
    // the word is known from now on even when the write fails.
    std::optional<Error> addToPersonalList(std::string_view word);

  private:
    bool inDictionary(std::string_view word) const;
    bool inOwnWords(const std::string& folded) const;

    std::unique_ptr<Hunspell> hunspell_;
    bool utf8_ = true; // the dictionary's words are UTF-8 (else Latin-1, as Windows-1252 mostly)
    std::unordered_set<std::string> known_;    // folded
    std::unordered_set<std::string> personal_; // folded
    std::vector<std::string> personalWords_;   // as added, in order, for the file
    std::filesystem::path personalListFile_;
};

// The French names of the plugin's translated rows (cells, NPCs, places, ...), for
// SpellChecker::setKnownTexts.
std::vector<std::string_view> pluginFrenchNames(const Workspace& state);

} // namespace tradorel
