#include "dictionary/DictionarySet.h"

#include "format/DatFile.h"

#include <algorithm>

namespace tradorel {

template <typename Index>
Index DictionarySet::loadWholeEntries(const std::filesystem::path& file, EntryShape shape) {
    std::string bytes = readWholeFile(file);
    bytes.resize(wholeEntries(file, bytes, shape).size());
    return Index::adopt(std::move(bytes));
}

const DictionaryIndex& DictionarySet::dictionary(std::string_view fileName) {
    auto found = dictionaries_.find(fileName);
    if (found == dictionaries_.end()) {
        found = dictionaries_
                    .emplace(std::string(fileName),
                             loadWholeEntries<DictionaryIndex>(paths_.dataFile(fileName)))
                    .first;
    }
    return found->second;
}

const TripleIndex& DictionarySet::textDictionary(std::string_view fileName) {
    auto found = textDictionaries_.find(fileName);
    if (found == textDictionaries_.end()) {
        found =
            textDictionaries_
                .emplace(std::string(fileName), loadWholeEntries<TripleIndex>(
                                                    paths_.dataFile(fileName), EntryShape::Triples))
                .first;
    }
    return found->second;
}

const DictionaryIndex& DictionarySet::externalDatabase() {
    if (!externalDatabase_) {
        externalDatabase_ = loadWholeEntries<DictionaryIndex>(paths_.externalDatabase());
    }
    return *externalDatabase_;
}

const TripleIndex& DictionarySet::skillTable() {
    if (!skillTable_) {
        skillTable_ = loadWholeEntries<TripleIndex>(paths_.skillTable(), EntryShape::Triples);
    }
    return *skillTable_;
}

std::string_view DictionarySet::wholeEntries(const std::filesystem::path& file,
                                             std::string_view bytes, EntryShape shape) {
    const std::optional<DatBreak> cut = findBreak(bytes, shape);
    if (!cut) {
        return bytes;
    }
    const bool known = std::ranges::any_of(
        damaged_, [&file](const DamagedDictionary& damage) { return damage.file == file; });
    if (!known) {
        damaged_.push_back({file, shape, *cut});
    }
    return bytes.substr(0, static_cast<std::size_t>(cut->offset));
}

void DictionarySet::reportDamage(const StatusSink& status) const {
    std::string notice;
    for (const DamagedDictionary& damage : damaged_) {
        notice += (notice.empty() ? "" : "\r") + damageMessage(damage);
    }
    if (!notice.empty()) {
        reportNotice(status, notice);
    }
}

} // namespace tradorel
