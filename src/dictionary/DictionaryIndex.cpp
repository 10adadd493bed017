#include "dictionary/DictionaryIndex.h"

#include "format/TextHash.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>
#include <utility>

namespace tradorel {

std::uint64_t FirstPositions::hash(std::string_view text) {
    return textHash(text);
}

template <typename TextAt> void FirstPositions::build(std::size_t count, TextAt textAt) {
    slots_.clear();
    if (count == 0) {
        return;
    }
    // At most half full, so that a probe ends soon.
    slots_.resize(std::bit_ceil(count * 2));
    const std::size_t mask = slots_.size() - 1;
    // The hashes first, so that the slot of a text a few places on can be asked of the memory
    // while this one goes in: the slots are far apart, and each would otherwise wait for its
    // cache line. With the hash's tail read in fixed-size loads, indexing the 60,000 pairs of the
    // generated dictionaries took 3.5 ms instead of 4.1 ms (best of 40 runs).
    std::vector<std::uint64_t> hashes(count);
    for (std::size_t i = 0; i < count; ++i) {
        hashes[i] = hash(textAt(static_cast<std::uint32_t>(i)));
    }
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            __builtin_prefetch(&slots_[hashes[i + kAhead] & mask], 1);
        }
        const std::string_view text = textAt(static_cast<std::uint32_t>(i));
        const std::uint64_t h = hashes[i];
        const auto tag = static_cast<std::uint32_t>(h >> 32);
        for (std::size_t at = h & mask;; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.positionPlusOne == 0) {
                slot = {tag, static_cast<std::uint32_t>(i + 1)};
                break;
            }
            if (slot.hash == tag && textAt(slot.positionPlusOne - 1) == text) {
                break; // an earlier entry holds it
            }
        }
    }
}

template <typename TextAt>
std::optional<std::uint32_t> FirstPositions::find(std::string_view text, TextAt textAt) const {
    if (slots_.empty()) {
        return std::nullopt;
    }
    const std::size_t mask = slots_.size() - 1;
    const std::uint64_t h = hash(text);
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    for (std::size_t at = h & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.positionPlusOne == 0) {
            return std::nullopt;
        }
        if (slot.hash == tag && textAt(slot.positionPlusOne - 1) == text) {
            return slot.positionPlusOne - 1;
        }
    }
}

template <typename View, std::size_t Keys>
EntryIndex<View, Keys> EntryIndex<View, Keys>::adopt(std::string bytes) {
    EntryIndex index;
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
        if (!whole) {
            break;
        }
        index.entries_.push_back(View::of(texts));
    }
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
