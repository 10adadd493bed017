#include "dictionary/DictionarySet.h"

#include "dictionary/DatFile.h"

#include <algorithm>

namespace tradorel {

const DictionaryIndex& DictionarySet::dictionary(std::string_view fileName) {
    auto found = dictionaries_.find(fileName);
    if (found == dictionaries_.end()) {
        const std::filesystem::path file = paths_.dataFile(fileName);
        const std::string bytes = readWholeFile(file);
        found = dictionaries_
                    .emplace(std::string(fileName),
                             DictionaryIndex::fromBytes(wholeEntries(file, bytes)))
                    .first;
    }
    return found->second;
}

const DictionaryIndex& DictionarySet::externalDatabase() {
    if (!externalDatabase_) {
        const std::filesystem::path file = paths_.externalDatabase();
        const std::string bytes = readWholeFile(file);
        externalDatabase_ = DictionaryIndex::fromBytes(wholeEntries(file, bytes));
    }
    return *externalDatabase_;
}

const TripleIndex& DictionarySet::skillTable() {
    if (!skillTable_) {
        const std::filesystem::path file = paths_.skillTable();
        const std::string bytes = readWholeFile(file);
        skillTable_ = TripleIndex::fromBytes(wholeEntries(file, bytes, EntryShape::Triples));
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
        report(status, kNoticeField, notice);
    }
}

} // namespace tradorel
