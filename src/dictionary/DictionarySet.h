#pragma once

#include "dictionary/DictionaryIndex.h"
#include "dictionary/Paths.h"
#include "format/DatLayout.h"
#include "format/Progress.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// The dictionary files one operation needs, each read from disk at most once (and created
// empty when missing, as every reader of these files does). Live for one load or one save:
// the files are read again by the next operation. A file whose bytes stop forming whole entries
// is used up to its damage, which is noted and reported once.
class DictionarySet {
  public:
    explicit DictionarySet(HomePaths paths) : paths_(std::move(paths)) {}

    // A category or game-setting dictionary, by its file name inside data/.
    const DictionaryIndex& dictionary(std::string_view fileName);
    // A text dictionary (triples: key, English text, French text), by its file name inside data/.
    const TripleIndex& textDictionary(std::string_view fileName);
    const DictionaryIndex& externalDatabase();
    const TripleIndex& skillTable();
    const HomePaths& paths() const { return paths_; }

    // The whole entries of the bytes of a dictionary file the caller read itself; damage is
    // noted as for the files the set reads.
    std::string_view wholeEntries(const std::filesystem::path& file, std::string_view bytes,
                                  EntryShape shape = EntryShape::Pairs);

    // The damaged files met so far, each once, in the order they were read.
    const std::vector<DamagedDictionary>& damaged() const { return damaged_; }

    // Tells the user about every damaged file at once, on the notice field; nothing when none.
    void reportDamage(const StatusSink& status) const;

  private:
    // The file's whole entries as an index; damage is noted.
    template <typename Index>
    Index loadWholeEntries(const std::filesystem::path& file, EntryShape shape = EntryShape::Pairs);

    HomePaths paths_;
    // By file name inside data/; looked up without building a path for every name.
    std::map<std::string, DictionaryIndex, std::less<>> dictionaries_;
    std::map<std::string, TripleIndex, std::less<>> textDictionaries_;
    std::optional<DictionaryIndex> externalDatabase_;
    std::optional<TripleIndex> skillTable_;
    std::vector<DamagedDictionary> damaged_;
};

} // namespace tradorel
