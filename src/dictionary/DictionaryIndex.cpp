/*
 * Holds a dictionary's entries in memory, as pairs or triples, and finds them by text. adopt()
 * cuts the bytes into views and builds one lookup table per key; load() gives it a whole file, and
 * the constructors encode their entries into the same layout first, so both routes share one
 * parser.
 */
#include "dictionary/DictionaryIndex.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace tradorel {

template <typename View, std::size_t Keys>
EntryIndex<View, Keys> EntryIndex<View, Keys>::adopt(std::string bytes) {
    EntryIndex index;
    // The views point into this string, so it gets its final place before any is taken. Moving it
    // later could relocate a short string's characters; below, only the pointer moves.
    auto owned = std::make_shared<const std::string>(std::move(bytes));
    DatReader reader(*owned);
    std::array<std::string_view, 3> texts;
    while (true) {
        bool whole = true;
        for (std::size_t i = 0; i < View::kTexts && whole; ++i) {
            const std::optional<std::string_view> text = reader.nextView();
            whole = text.has_value();
            texts[i] = text.value_or(std::string_view{});
        }
        // An entry cut short by the end of the data is dropped: five strings read as triples give
        // one entry.
        if (!whole) {
            break;
        }
        index.entries_.push_back(View::of(texts));
    }
    // Positions are 32-bit, and findEitherWay uses the maximum to mean not found, so no entry may
    // have it.
    if (index.entries_.size() >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("too many dictionary entries");
    }
    index.bytes_ = std::move(owned);
    for (std::size_t key = 0; key < Keys; ++key) {
        index.tables_[key].build(index.entries_.size(), [&index, key](std::uint32_t i) {
            return index.entries_[i].text(key);
        });
    }
    return index;
}

template class EntryIndex<PairView, 2>;
template class EntryIndex<TripleView, 1>;

DictionaryIndex::DictionaryIndex(const std::vector<PairEntry>& entries)
    : DictionaryIndex(EntryIndex::adopt(encodePairs(entries))) {}

DictionaryIndex DictionaryIndex::load(const std::filesystem::path& path) {
    return adopt(readWholeFile(path));
}

const PairView* DictionaryIndex::findByFirst(std::string_view text) const {
    const auto position = positionOf(0, text);
    return position ? &entries()[*position] : nullptr;
}

std::optional<EitherWayMatch> DictionaryIndex::findEitherWay(std::string_view name) const {
    const auto asFirst = positionOf(0, name);
    const auto asSecond = positionOf(1, name);
    if (!asFirst && !asSecond) {
        return std::nullopt;
    }
    // The earliest entry wins, whichever side matched: first side at 7 and second side at 3 gives
    // 3.
    const std::uint32_t position =
        std::min(asFirst.value_or(std::numeric_limits<std::uint32_t>::max()),
                 asSecond.value_or(std::numeric_limits<std::uint32_t>::max()));
    const PairView& entry = entries()[position];
    return EitherWayMatch{&entry, entry.second == name};
}

namespace {

std::string encodeTriples(const std::vector<TripleEntry>& entries) {
    std::string bytes;
    for (const TripleEntry& entry : entries) {
        appendString(bytes, entry.key);
        appendString(bytes, entry.original);
        appendString(bytes, entry.translation);
    }
    return bytes;
}

} // namespace

TripleIndex::TripleIndex(const std::vector<TripleEntry>& entries)
    : TripleIndex(EntryIndex::adopt(encodeTriples(entries))) {}

TripleIndex TripleIndex::load(const std::filesystem::path& path) {
    return adopt(readWholeFile(path));
}

const TripleView* TripleIndex::findByKey(std::string_view key) const {
    const auto position = positionOf(0, key);
    return position ? &entries()[*position] : nullptr;
}

} // namespace tradorel
