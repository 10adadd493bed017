#pragma once

#include "dictionary/DictionarySet.h"
#include "dictionary/Suggestions.h"
#include "translation/Row.h"
#include "translation/Workspace.h"

#include <vector>

namespace tradorel {

// The suggestions for the texts and names of a loaded plugin that are still to translate, from
// every translation known: the text dictionaries, the name dictionaries of the categories, the
// external database, and the plugin's own texts and names already translated. Made once for a
// plugin as it stands (what is stored later is not among them until it is made again).
// Which suggestions are made: the text window needs the texts' alone, the name dialog the names'.
enum class SuggestionsFor { Texts, Names, Both };

class PluginSuggestions {
  public:
    // Reads the dictionaries through `dictionaries` (the files the load read are taken again).
    // `remembered`: texts of other sources to suggest from (the memory of texts), made by
    // rememberedText.
    PluginSuggestions(const Workspace& state, DictionarySet& dictionaries,
                      SuggestionsFor which = SuggestionsFor::Both,
                      std::vector<SuggestionCandidate> remembered = {});
    // The same with a set of its own, taking the files the load kept.
    static PluginSuggestions of(const Workspace& state,
                                SuggestionsFor which = SuggestionsFor::Both);

    // For a long text (as textEntriesOf lists it; its `original` the English): the known texts of
    // every kind, its own kind's first at equal scores, and first of all its dictionary's text for
    // its key (or the one its kind's dictionary files under its English) when that differs by a
    // word at most.
    std::vector<Suggestion> forText(const TextEntry& entry,
                                    const SuggestionLimits& limits = {}) const;
    // For the row of a tab: the names of its category's dictionary and of every other source of
    // names.
    std::vector<Suggestion> forRow(int category, const Row& row,
                                   const SuggestionLimits& limits = {}) const;

    const SuggestionIndex& texts() const { return texts_; }
    const SuggestionIndex& names() const { return names_; }

  private:
    SuggestionIndex texts_;
    SuggestionIndex names_;
};

// A remembered text as a candidate of the texts' suggestions: its kind by name (as the command
// line's texts print it) and key, its English and French. An unknown kind is of no kind.
SuggestionCandidate rememberedText(std::string_view kind, std::string key, std::string english,
                                   std::string french);

// The entries of the memory of texts the plugin was loaded with (or last saved with), as
// candidates.
std::vector<SuggestionCandidate> rememberedTextsOf(const Workspace& state);

// True for a row still to translate (no French name yet) that has an English name.
bool rowIsLeft(const Row& row);

} // namespace tradorel
