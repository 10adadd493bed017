/*
 * Collects the known translations of one kind of text file into a single index and answers
 * closeness queries from it. The constructor gathers candidates in a fixed order: remembered
 * texts, the kind's dictionary, then the file's own translated entries. Each of these sources is
 * tagged with the same kind number that forEntry later asks with, so the two must be computed
 * alike. The static maker adds the step of picking the memory's texts of that kind first.
 */
#include "app/DocumentSuggestions.h"

#include "dictionary/TextMemory.h"
#include "translation/DocumentTranslation.h"

namespace tradorel {
namespace {

// The number is the distance from the first element, so `kind` must refer to an element of
// documentKinds() itself: a copy of one would give a meaningless number.
int kindIndexOf(const DocumentKind& kind) {
    return static_cast<int>(&kind - documentKinds().data());
}

} // namespace

SuggestionCandidate rememberedDocumentText(const DocumentKind& kind, std::string key,
                                           std::string english, std::string french) {
    return {std::move(english), std::move(french), SuggestionSource::Memory, kindIndexOf(kind),
            std::move(key)};
}

DocumentSuggestions::DocumentSuggestions(const TextDocument& document, DictionarySet& dictionaries,
                                         std::vector<SuggestionCandidate> remembered)
    : kind_(kindIndexOf(*document.kind)) {
    std::vector<SuggestionCandidate> candidates = std::move(remembered);
    for (const TripleView& triple :
         dictionaries.textDictionary(document.kind->dictionaryFile).entries()) {
        // The triples are views, so their texts are copied into strings of the candidate's own;
        // `of` relies on this, as its dictionary set ends with the call.
        candidates.push_back({std::string(triple.original), std::string(triple.translation),
                              SuggestionSource::TextDictionary, kind_, std::string(triple.key)});
    }
    for (const DocumentEntry& entry : document.entries) {
        // An entry whose French equals its English is left out too, since it would only offer the
        // English text back.
        if (!isDocumentTextLeft(entry) && entry.french != entry.english) {
            candidates.push_back(
                {entry.english, entry.french, SuggestionSource::FileText, kind_, entry.key});
        }
    }
    texts_ = SuggestionIndex(std::move(candidates), TextEncoding::Utf8);
}

DocumentSuggestions DocumentSuggestions::of(const TextDocument& document, const HomePaths& paths) {
    std::vector<SuggestionCandidate> remembered;
    const TextMemory memory = TextMemory::read(paths);
    for (const MemoryEntry& entry : memory.entries()) {
        if (entry.kind == document.kind->name) {
            remembered.push_back(
                rememberedDocumentText(*document.kind, entry.key, entry.english, entry.french));
        }
    }
    DictionarySet dictionaries(paths);
    return DocumentSuggestions(document, dictionaries, std::move(remembered));
}

std::vector<Suggestion> DocumentSuggestions::forEntry(const DocumentEntry& entry,
                                                      const SuggestionLimits& limits) const {
    return texts_.suggest({entry.english, kind_, entry.key, false}, limits);
}

} // namespace tradorel
