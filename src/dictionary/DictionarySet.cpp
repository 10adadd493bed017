#include "dictionary/DictionarySet.h"

namespace tradorel {
namespace {

const DictionaryIndex& loadOnce(std::map<std::filesystem::path, DictionaryIndex>& files,
                                const std::filesystem::path& file) {
    auto found = files.find(file);
    if (found == files.end()) {
        found = files.emplace(file, DictionaryIndex::load(file)).first;
    }
    return found->second;
}

} // namespace

const DictionaryIndex& DictionarySet::dictionary(std::string_view fileName) {
    return loadOnce(pairFiles_, paths_.dataFile(fileName));
}

const DictionaryIndex& DictionarySet::externalDatabase() {
    return loadOnce(pairFiles_, paths_.externalDatabase());
}

const TripleIndex& DictionarySet::skillTable() {
    if (!skillTable_) {
        skillTable_ = TripleIndex::load(paths_.skillTable());
    }
    return *skillTable_;
}

} // namespace tradorel
