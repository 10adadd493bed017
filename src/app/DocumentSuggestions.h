#pragma once

#include "dictionary/DictionarySet.h"
#include "dictionary/Suggestions.h"
#include "translation/TextDocument.h"

#include <vector>

namespace tradorel {

// The suggestions for the texts of a file of texts (no plugin) that are still to translate, from
// the translations known of its kind: the dictionary of its kind, the file's own texts already
// translated, and the remembered texts the caller gives (the memory's texts of its kind). Their
// texts are UTF-8, and so are the index's. Made once for the file as it stands.
class DocumentSuggestions {
  public:
    DocumentSuggestions(const TextDocument& document, DictionarySet& dictionaries,
                        std::vector<SuggestionCandidate> remembered = {});
    // The same with a set of its own, the memory's texts of its kind remembered.
    static DocumentSuggestions of(const TextDocument& document, const HomePaths& paths);

    // For an entry of the file: the known texts closest to its English, first of all its
    // dictionary's text for its key when that differs by a word at most.
    std::vector<Suggestion> forEntry(const DocumentEntry& entry,
                                     const SuggestionLimits& limits = {}) const;

    const SuggestionIndex& texts() const { return texts_; }

  private:
    int kind_ = kAnyKind;
    SuggestionIndex texts_;
};

// A remembered text of a file of texts as a candidate (the memory's kind is the kind's name).
SuggestionCandidate rememberedDocumentText(const DocumentKind& kind, std::string key,
                                           std::string english, std::string french);

} // namespace tradorel
