#include "dictionary/DictionarySet.h"

namespace tradorel {

const DictionaryIndex& DictionarySet::dictionary(std::string_view fileName) {
    auto found = dictionaries_.find(fileName);
    if (found == dictionaries_.end()) {
        found = dictionaries_
                    .emplace(std::string(fileName), DictionaryIndex::load(paths_.dataFile(fileName)))
                    .first;
    }
    return found->second;
}

const DictionaryIndex& DictionarySet::externalDatabase() {
    if (!externalDatabase_) {
        externalDatabase_ = DictionaryIndex::load(paths_.externalDatabase());
    }
    return *externalDatabase_;
}

const TripleIndex& DictionarySet::skillTable() {
    if (!skillTable_) {
        skillTable_ = TripleIndex::load(paths_.skillTable());
    }
    return *skillTable_;
}

} // namespace tradorel
