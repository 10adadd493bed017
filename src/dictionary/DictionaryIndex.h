#pragma once

// Dictionary files read once into memory and indexed where they lie: the entries are views into
// the file's bytes, which the index keeps. Each index gives exactly the answers a scan of the
// file from its start would give (the first entry in file order wins), without rescanning the
// file for every name. The entries are immutable once loaded; copies share the bytes.

#include "format/DatFile.h"
#include "format/TextHashTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// An original text and its translation, as they lie in a pair file.
struct PairView {
    static constexpr std::size_t kTexts = 2;

    std::string_view first;
    std::string_view second;

    std::string_view text(std::size_t i) const { return i == 0 ? first : second; }
    static PairView of(const std::array<std::string_view, 3>& texts) {
        return {texts[0], texts[1]};
    }
    PairEntry owned() const { return {std::string(first), std::string(second)}; }
    bool operator==(const PairView&) const = default;
};
inline bool operator==(const PairView& view, const PairEntry& entry) {
    return view.first == entry.first && view.second == entry.second;
}

// A key, an original text and its translation, as they lie in a triple file.
struct TripleView {
    static constexpr std::size_t kTexts = 3;

    std::string_view key;
    std::string_view original;
    std::string_view translation;

    std::string_view text(std::size_t i) const {
        return i == 0 ? key : i == 1 ? original : translation;
    }
    static TripleView of(const std::array<std::string_view, 3>& texts) {
        return {texts[0], texts[1], texts[2]};
    }
    TripleEntry owned() const {
        return {std::string(key), std::string(original), std::string(translation)};
    }
    bool operator==(const TripleView&) const = default;
};
inline bool operator==(const TripleView& view, const TripleEntry& entry) {
    return view.key == entry.key && view.original == entry.original &&
           view.translation == entry.translation;
}

// The entries of a .dat file in memory, whose first `Keys` texts are each indexed.
template <typename View, std::size_t Keys> class EntryIndex {
  public:
    EntryIndex() = default;

    // Indexes `bytes` where they lie; a trailing entry cut short is left out.
    static EntryIndex adopt(std::string bytes);

    std::size_t size() const { return entries_.size(); }
    const std::vector<View>& entries() const { return entries_; }
    // The bytes indexed, as adopted.
    std::string_view bytes() const {
        return bytes_ ? std::string_view(*bytes_) : std::string_view{};
    }
    // Entry `index` in file order (from 0), or null beyond the end.
    const View* findByPosition(std::size_t index) const {
        return index < entries_.size() ? &entries_[index] : nullptr;
    }

  protected:
    // The position of the first entry whose text `key` equals `text`.
    std::optional<std::uint32_t> positionOf(std::size_t key, std::string_view text) const {
        return tables_[key].find(text,
                                 [this, key](std::uint32_t i) { return entries_[i].text(key); });
    }

  private:
    std::shared_ptr<const std::string> bytes_;
    std::vector<View> entries_;
    std::array<TextHashTable, Keys> tables_;
};

// The entry that decides an either-way lookup.
struct EitherWayMatch {
    const PairView* entry;
    bool matchedSecond; // the entry's second string equals the name (also when both do)
};

// A pair file in memory, searched by either string.
class DictionaryIndex : public EntryIndex<PairView, 2> {
  public:
    DictionaryIndex() = default;
    explicit DictionaryIndex(const std::vector<PairEntry>& entries);

    // Reads the file once, creating it empty when missing (see readWholeFile).
    static DictionaryIndex load(const std::filesystem::path& path);
    static DictionaryIndex fromBytes(std::string_view bytes) { return adopt(std::string(bytes)); }
    static DictionaryIndex adopt(std::string bytes) {
        return DictionaryIndex(EntryIndex::adopt(std::move(bytes)));
    }

    // The first entry whose first string equals `text`, or null.
    const PairView* findByFirst(std::string_view text) const;

    // The first entry whose first or second string equals `name`, whichever way it matches.
    std::optional<EitherWayMatch> findEitherWay(std::string_view name) const;

  private:
    explicit DictionaryIndex(EntryIndex index) : EntryIndex(std::move(index)) {}
};

// A triple file in memory, searched by key or read by position.
class TripleIndex : public EntryIndex<TripleView, 1> {
  public:
    TripleIndex() = default;
    explicit TripleIndex(const std::vector<TripleEntry>& entries);

    static TripleIndex load(const std::filesystem::path& path);
    static TripleIndex fromBytes(std::string_view bytes) { return adopt(std::string(bytes)); }
    static TripleIndex adopt(std::string bytes) {
        return TripleIndex(EntryIndex::adopt(std::move(bytes)));
    }

    // The first entry whose key equals `key`, or null.
    const TripleView* findByKey(std::string_view key) const;

  private:
    explicit TripleIndex(EntryIndex index) : EntryIndex(std::move(index)) {}
};

} // namespace tradorel
