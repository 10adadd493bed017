/*
 * Gathers known translations into two indexes, one for long texts and one for names, and asks them
 * for suggestions close to a given English. The candidates come from the dictionary files, the
 * external database and the loaded plugin, with remembered texts added for the long texts. Kind
 * numbers are reduced the same way when a candidate is filed and when a query is made, so both
 * sides must keep using the same numbering. The indexes are filled in the constructor, and the
 * later queries only read them.
 */
#include "app/PluginSuggestions.h"

#include "app/WorkLeft.h"
#include "dictionary/ExternalDatabase.h"
#include "translation/TextEntries.h"

#include <set>
#include <string>

namespace tradorel {
namespace {

// Kinds that share a dictionary file (the lines and the journal) are one kind here, that of
// the first of them, so that a key found in the file is of the same kind as the text's.
int textKindOf(const LongTextKind& kind) {
    // The first match in table order wins, even before the kind itself: if kinds 2 and 5 share a
    // file, kind 5 gives 2. A kind without a dictionary is matched by its address alone, so a copy
    // of it would give kAnyKind; pass a reference into longTextKinds().
    const std::span<const LongTextKind> kinds = longTextKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (&kinds[i] == &kind ||
            (hasDictionary(kind) && kinds[i].dictionaryFile == kind.dictionaryFile)) {
            return static_cast<int>(i);
        }
    }
    return kAnyKind;
}

// The same for the categories that share a dictionary (the path grids use the cells').
int nameKindOf(int category) {
    // The category is used as an index without a check, so it must be a valid one.
    const std::string_view file = categories()[static_cast<std::size_t>(category)].dictionaryFile;
    for (const Category& each : categories()) {
        if (each.dictionaryFile == file) {
            return each.index;
        }
    }
    return category;
}

// The pairs carry no kind, so they are filed under kAnyKind, for the texts and the names alike.
// Placeholder pairs are left out, since they hold no translation to offer.
void addExternalDatabase(std::vector<SuggestionCandidate>& candidates,
                         DictionarySet& dictionaries) {
    for (const PairView& pair : dictionaries.externalDatabase().entries()) {
        if (!isPlaceholderPair(pair)) {
            candidates.push_back({std::string(pair.first),
                                  std::string(pair.second),
                                  SuggestionSource::ExternalDatabase,
                                  kAnyKind,
                                  {}});
        }
    }
}

// `candidates` arrives holding the remembered texts; the dictionaries, the external database and
// the plugin's own texts are added after them.
SuggestionIndex textIndex(const Workspace& state, DictionarySet& dictionaries,
                          std::vector<SuggestionCandidate> candidates) {
    std::set<std::string_view> filesRead;
    for (const LongTextKind& kind : longTextKinds()) {
        // Several kinds may name the same file: the set lets it be read once, at the first of
        // them, or its entries would be candidates twice.
        if (!hasDictionary(kind) || !filesRead.insert(kind.dictionaryFile).second) {
            continue;
        }
        const int index = textKindOf(kind);
        // The dictionary of a name kind holds pairs without a key, so its candidates have an empty
        // one. The other kinds have triples, whose key lets a text be found by its key.
        if (isNameKind(kind)) {
            for (const PairView& pair : dictionaries.dictionary(kind.dictionaryFile).entries()) {
                candidates.push_back({std::string(pair.first),
                                      std::string(pair.second),
                                      SuggestionSource::TextDictionary,
                                      index,
                                      {}});
            }
            continue;
        }
        for (const TripleView& triple :
             dictionaries.textDictionary(kind.dictionaryFile).entries()) {
            candidates.push_back({std::string(triple.original), std::string(triple.translation),
                                  SuggestionSource::TextDictionary, index,
                                  std::string(triple.key)});
        }
    }
    addExternalDatabase(candidates, dictionaries);
    for (const LongTextKind& kind : longTextKinds()) {
        for (const TextEntry& entry : textEntriesOf(state, kind)) {
            if (textStateOf(state, entry) != TextState::Translated) {
                continue;
            }
            // A game setting the dictionary knows is translated by the save: not yet here.
            std::optional<std::string> french = entryText(state, entry);
            // A French text equal to the English would suggest nothing, so it is left out.
            if (french && *french != entry.original) {
                candidates.push_back({entry.original, std::move(*french),
                                      SuggestionSource::PluginText, textKindOf(kind), entry.key});
            }
        }
    }
    return SuggestionIndex(std::move(candidates));
}

// Unlike the texts' index, this one leaves out dictionaries that no remaining name calls for,
// which spares reading them.
SuggestionIndex nameIndex(const Workspace& state, DictionarySet& dictionaries) {
    std::vector<SuggestionCandidate> candidates;
    std::set<std::string_view> filesRead;
    for (const Category& category : categories()) {
        // Only the dictionaries of the tabs with a name left are of use.
        const TranslationList& rows = state.plugin.lists[static_cast<std::size_t>(category.index)];
        if (std::ranges::none_of(rows, rowIsLeft)) {
            continue;
        }
        for (const std::string_view file :
             {category.dictionaryFile, category.fallbackDictionaryFile}) {
            // An empty file name means there is nothing to read. A file already read, as own file
            // or as fallback of an earlier category, is passed over.
            if (file.empty() || !filesRead.insert(file).second) {
                continue;
            }
            // A fallback is listed under the first category whose own file it is.
            int kind = category.index;
            // This search must agree with nameKindOf: both take the first category whose own file
            // it is. When no category owns the file, the current category's index stays.
            for (const Category& each : categories()) {
                if (each.dictionaryFile == file) {
                    kind = each.index;
                    break;
                }
            }
            for (const PairView& pair : dictionaries.dictionary(file).entries()) {
                candidates.push_back({std::string(pair.first),
                                      std::string(pair.second),
                                      SuggestionSource::NameDictionary,
                                      kind,
                                      {}});
            }
        }
    }
    addExternalDatabase(candidates, dictionaries);
    // Names of every tab are taken, even of tabs with nothing left, and under kAnyKind: a name
    // translated in one tab can serve in another.
    for (const TranslationList& rows : state.plugin.lists) {
        for (const Row& row : rows) {
            if (holdsFrenchName(row.marker) && !row.nomVf.empty()) {
                candidates.push_back(
                    {row.nomVo, row.nomVf, SuggestionSource::PluginName, kAnyKind, {}});
            }
        }
    }
    return SuggestionIndex(std::move(candidates));
}

} // namespace

bool rowIsLeft(const Row& row) {
    return row.marker == Marker::None && !row.nomVo.empty();
}

SuggestionCandidate rememberedText(std::string_view kind, std::string key, std::string english,
                                   std::string french) {
    // The kind goes through textKindOf, so that a remembered text is numbered like the dictionary
    // texts it is compared with.
    const LongTextKind* found = findLongTextKind(kind);
    return {std::move(english), std::move(french), SuggestionSource::Memory,
            found == nullptr ? kAnyKind : textKindOf(*found), std::move(key)};
}

PluginSuggestions::PluginSuggestions(const Workspace& state, DictionarySet& dictionaries,
                                     SuggestionsFor which,
                                     std::vector<SuggestionCandidate> remembered) {
    // An index that was not asked for stays empty. `remembered` goes to the texts alone, so with
    // SuggestionsFor::Names it is dropped.
    if (which != SuggestionsFor::Names) {
        texts_ = textIndex(state, dictionaries, std::move(remembered));
    }
    if (which != SuggestionsFor::Texts) {
        names_ = nameIndex(state, dictionaries);
    }
}

std::vector<SuggestionCandidate> rememberedTextsOf(const Workspace& state) {
    std::vector<SuggestionCandidate> remembered;
    // The memory is used without a null check: the workspace must hold one. The reservation is an
    // upper bound, as entries without French are skipped.
    remembered.reserve(state.plugin.memory->entries().size());
    for (const MemoryEntry& entry : state.plugin.memory->entries()) {
        if (!entry.french.empty()) {
            remembered.push_back(
                rememberedText(entry.kind, entry.key, entry.english, entry.french));
        }
    }
    return remembered;
}

PluginSuggestions PluginSuggestions::of(const Workspace& state, SuggestionsFor which) {
    // The set lives for this call alone; the candidates are built from copies of its strings. The
    // memory is not gathered when only names are wanted.
    DictionarySet dictionaries = DictionarySet::reusing(state.paths, state.plugin.dictionaryFiles);
    return PluginSuggestions(state, dictionaries, which,
                             which == SuggestionsFor::Names ? std::vector<SuggestionCandidate>{}
                                                            : rememberedTextsOf(state));
}

std::vector<Suggestion> PluginSuggestions::forText(const TextEntry& entry,
                                                   const SuggestionLimits& limits) const {
    // `entry.kind` must not be null. Its number comes from textKindOf, as the candidates' did, so
    // kinds that share a dictionary count as the same.
    const SuggestionQuery query{entry.original, textKindOf(*entry.kind), entry.key, false};
    return texts_.suggest(query, limits);
}

std::vector<Suggestion> PluginSuggestions::forRow(int category, const Row& row,
                                                  const SuggestionLimits& limits) const {
    // Rows have no key to look up, so the query's is empty.
    const SuggestionQuery query{row.nomVo, nameKindOf(category), {}, true};
    return names_.suggest(query, limits);
}

} // namespace tradorel
