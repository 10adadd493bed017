#pragma once

// Dictionary files read once into memory. Each index gives exactly the answers a scan of the file
// from its start would give (the first entry in file order wins), without rescanning the file for
// every name. The entries are immutable once loaded.

#include "format/DatFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tradorel {

// The entry that decides an either-way lookup.
struct EitherWayMatch {
    const PairEntry* entry;
    bool matchedSecond; // the entry's second string equals the name (also when both do)
};

// A pair file in memory.
class DictionaryIndex {
  public:
    DictionaryIndex() = default;
    explicit DictionaryIndex(std::vector<PairEntry> entries);

    // Reads the file once, creating it empty when missing (see readWholeFile).
    static DictionaryIndex load(const std::filesystem::path& path);
    static DictionaryIndex fromBytes(std::string_view bytes);

    // The lookup tables point into the entries, so a copy rebuilds them and a move carries them
    // along; a moved-from index is empty.
    DictionaryIndex(const DictionaryIndex& other);
    DictionaryIndex(DictionaryIndex&& other) noexcept;
    DictionaryIndex& operator=(DictionaryIndex other) noexcept;
    ~DictionaryIndex() = default;

    // The first entry whose first string equals `text`, or null.
    const PairEntry* findByFirst(std::string_view text) const;

    // The first entry whose first or second string equals `name`, whichever way it matches.
    std::optional<EitherWayMatch> findEitherWay(std::string_view name) const;

    std::size_t size() const { return entries_.size(); }
    const std::vector<PairEntry>& entries() const { return entries_; }

  private:
    void swap(DictionaryIndex& other) noexcept;

    std::vector<PairEntry> entries_;
    // Text -> index of the first entry holding it as first (second) string.
    std::unordered_map<std::string_view, std::uint32_t> byFirst_;
    std::unordered_map<std::string_view, std::uint32_t> bySecond_;
};

// A triple file in memory, searched by key or read by position.
class TripleIndex {
  public:
    TripleIndex() = default;
    explicit TripleIndex(std::vector<TripleEntry> entries);

    static TripleIndex load(const std::filesystem::path& path);
    static TripleIndex fromBytes(std::string_view bytes);

    TripleIndex(const TripleIndex& other);
    TripleIndex(TripleIndex&& other) noexcept;
    TripleIndex& operator=(TripleIndex other) noexcept;
    ~TripleIndex() = default;

    // The first entry whose key equals `key`, or null.
    const TripleEntry* findByKey(std::string_view key) const;
    // Entry `index` in file order, or null beyond the end.
    const TripleEntry* at(std::size_t index) const;

    std::size_t size() const { return entries_.size(); }
    const std::vector<TripleEntry>& entries() const { return entries_; }

  private:
    void swap(TripleIndex& other) noexcept;

    std::vector<TripleEntry> entries_;
    std::unordered_map<std::string_view, std::uint32_t> byKey_;
};

} // namespace tradorel
