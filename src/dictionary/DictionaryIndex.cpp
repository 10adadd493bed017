#include "dictionary/DictionaryIndex.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace tradorel {

namespace {

using FirstPositions = std::unordered_map<std::string_view, std::uint32_t>;

template <typename Entry> void checkCount(const std::vector<Entry>& entries) {
    if (entries.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("too many dictionary entries");
    }
}

// Records where each text first appears; try_emplace keeps the earliest position.
template <typename Entry, typename Field>
FirstPositions firstPositions(const std::vector<Entry>& entries, Field field) {
    FirstPositions positions;
    positions.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        positions.try_emplace(std::string_view(entries[i].*field), static_cast<std::uint32_t>(i));
    }
    return positions;
}

std::optional<std::uint32_t> positionOf(const FirstPositions& positions, std::string_view text) {
    if (const auto found = positions.find(text); found != positions.end()) {
        return found->second;
    }
    return std::nullopt;
}

} // namespace

DictionaryIndex::DictionaryIndex(std::vector<PairEntry> entries) : entries_(std::move(entries)) {
    checkCount(entries_);
    byFirst_ = firstPositions(entries_, &PairEntry::first);
    bySecond_ = firstPositions(entries_, &PairEntry::second);
}

DictionaryIndex DictionaryIndex::load(const std::filesystem::path& path) {
    return DictionaryIndex(readPairs(path));
}

DictionaryIndex DictionaryIndex::fromBytes(std::string_view bytes) {
    return DictionaryIndex(decodePairs(bytes));
}

DictionaryIndex::DictionaryIndex(const DictionaryIndex& other) : DictionaryIndex(other.entries_) {}

DictionaryIndex::DictionaryIndex(DictionaryIndex&& other) noexcept
    : entries_(std::move(other.entries_)), byFirst_(std::move(other.byFirst_)),
      bySecond_(std::move(other.bySecond_)) {
    other.entries_.clear();
    other.byFirst_.clear();
    other.bySecond_.clear();
}

DictionaryIndex& DictionaryIndex::operator=(DictionaryIndex other) noexcept {
    swap(other);
    return *this;
}

void DictionaryIndex::swap(DictionaryIndex& other) noexcept {
    // Swapping moves no entry, so the views in the tables stay valid.
    entries_.swap(other.entries_);
    byFirst_.swap(other.byFirst_);
    bySecond_.swap(other.bySecond_);
}

const PairEntry* DictionaryIndex::findByFirst(std::string_view text) const {
    const auto position = positionOf(byFirst_, text);
    return position ? &entries_[*position] : nullptr;
}

std::optional<EitherWayMatch> DictionaryIndex::findEitherWay(std::string_view name) const {
    const auto asFirst = positionOf(byFirst_, name);
    const auto asSecond = positionOf(bySecond_, name);
    if (!asFirst && !asSecond) {
        return std::nullopt;
    }
    const std::uint32_t position =
        std::min(asFirst.value_or(std::numeric_limits<std::uint32_t>::max()),
                 asSecond.value_or(std::numeric_limits<std::uint32_t>::max()));
    const PairEntry& entry = entries_[position];
    return EitherWayMatch{&entry, entry.second == name};
}

TripleIndex::TripleIndex(std::vector<TripleEntry> entries) : entries_(std::move(entries)) {
    checkCount(entries_);
    byKey_ = firstPositions(entries_, &TripleEntry::key);
}

TripleIndex TripleIndex::load(const std::filesystem::path& path) {
    return TripleIndex(readTriples(path));
}

TripleIndex TripleIndex::fromBytes(std::string_view bytes) {
    return TripleIndex(decodeTriples(bytes));
}

TripleIndex::TripleIndex(const TripleIndex& other) : TripleIndex(other.entries_) {}

TripleIndex::TripleIndex(TripleIndex&& other) noexcept
    : entries_(std::move(other.entries_)), byKey_(std::move(other.byKey_)) {
    other.entries_.clear();
    other.byKey_.clear();
}

TripleIndex& TripleIndex::operator=(TripleIndex other) noexcept {
    swap(other);
    return *this;
}

void TripleIndex::swap(TripleIndex& other) noexcept {
    entries_.swap(other.entries_);
    byKey_.swap(other.byKey_);
}

const TripleEntry* TripleIndex::findByKey(std::string_view key) const {
    const auto position = positionOf(byKey_, key);
    return position ? &entries_[*position] : nullptr;
}

const TripleEntry* TripleIndex::at(std::size_t index) const {
    return index < entries_.size() ? &entries_[index] : nullptr;
}

} // namespace tradorel
