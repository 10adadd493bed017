#pragma once

#include "core/Paths.h"
#include "dictionary/DictionaryIndex.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tradorel {

// The dictionary files one operation needs, each read from disk at most once (and created
// empty when missing, as every reader of these files does). Live for one load or one save:
// the files are read again by the next operation.
class DictionarySet {
public:
    explicit DictionarySet(HomePaths paths) : paths_(std::move(paths)) {}

    // A category or game-setting dictionary, by its file name inside data/.
    const DictionaryIndex& dictionary(std::string_view fileName);
    const DictionaryIndex& externalDatabase();
    const TripleIndex& skillTable();
    const HomePaths& paths() const { return paths_; }

private:
    HomePaths paths_;
    // By file name inside data/; looked up without building a path for every name.
    std::map<std::string, DictionaryIndex, std::less<>> dictionaries_;
    std::optional<DictionaryIndex> externalDatabase_;
    std::optional<TripleIndex> skillTable_;
};

} // namespace tradorel
