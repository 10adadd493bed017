#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tradorel {

// A hash table from a text to the first position it appears at among numbered texts that lie
// elsewhere (`textAt(i)` gives the i-th): open addressing with linear probing, made for short
// byte strings, holding a hash and a position per slot; the texts themselves stay where they
// are. The dictionary indexes and TextSet are made of it.
class TextHashTable {
  public:
    // Indexes `count` texts at once; the earliest position of a text wins.
    template <typename TextAt> void build(std::size_t count, TextAt textAt);
    // The position of the first text equal to `text`, or nothing.
    template <typename TextAt>
    std::optional<std::uint32_t> find(std::string_view text, TextAt textAt) const;
    // Adds `position`, later than every position added before, unless an earlier one holds the
    // same text: the position that holds it, and whether it is `position`.
    template <typename TextAt>
    std::pair<std::uint32_t, bool> insert(std::uint32_t position, TextAt textAt);
    // Room for `count` positions before the table grows (it stays at most half full).
    template <typename TextAt> void reserve(std::size_t count, TextAt textAt);

  private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t positionPlusOne = 0; // 0: empty
    };

    static std::uint64_t hash(std::string_view text);
    // Places `position`, whose text `text` hashes to `h`, unless an earlier position holds it.
    template <typename TextAt>
    std::pair<std::uint32_t, bool> place(std::uint64_t h, std::uint32_t position,
                                         std::string_view text, TextAt textAt);

    std::vector<Slot> slots_; // a power of two
    std::size_t count_ = 0;   // positions held
};

// Eight bytes at a time, each word mixed in by a multiplication: the texts are short.
inline std::uint64_t TextHashTable::hash(std::string_view text) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
    const char* p = text.data();
    std::size_t rest = text.size();
    while (rest >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
        p += 8;
        rest -= 8;
    }
    // The last bytes, read in at most two loads of fixed size (a copy of any other size is a
    // call or a byte loop): four and four, overlapping, or one, the middle one and the last.
    std::uint64_t word = 0;
    if (rest >= 4) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + rest - 4, 4);
        word = (std::uint64_t{high} << 32) | low;
    } else if (rest > 0) {
        word = (std::uint64_t{static_cast<unsigned char>(p[0])} << 16) |
               (std::uint64_t{static_cast<unsigned char>(p[rest / 2])} << 8) |
               static_cast<unsigned char>(p[rest - 1]);
    }
    h = (h ^ word) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
}

// Kept inside the loops that call it: as a call of its own, indexing the generated dictionaries
// took 3.9 ms instead of 3.4 ms.
template <typename TextAt>
[[gnu::always_inline]] inline std::pair<std::uint32_t, bool>
TextHashTable::place(std::uint64_t h, std::uint32_t position, std::string_view text,
                     TextAt textAt) {
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    for (std::size_t at = h & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.positionPlusOne == 0) {
            slot = {tag, position + 1};
            ++count_;
            return {position, true};
        }
        if (slot.hash == tag && textAt(slot.positionPlusOne - 1) == text) {
            return {slot.positionPlusOne - 1, false}; // an earlier position holds it
        }
    }
}

template <typename TextAt> void TextHashTable::reserve(std::size_t count, TextAt textAt) {
    const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(count * 2, 16));
    if (wanted <= slots_.size()) {
        return;
    }
    const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(wanted));
    count_ = 0;
    for (const Slot& slot : old) {
        if (slot.positionPlusOne != 0) {
            const std::uint32_t position = slot.positionPlusOne - 1;
            const std::string_view text = textAt(position);
            place(hash(text), position, text, textAt);
        }
    }
}

template <typename TextAt> void TextHashTable::build(std::size_t count, TextAt textAt) {
    slots_.clear();
    count_ = 0;
    if (count == 0) {
        return;
    }
    reserve(count, textAt);
    // The hashes first, so that the slot of a text a few places on can be asked of the memory
    // while this one goes in: the slots are far apart, and each would otherwise wait for its
    // cache line. With the hash's tail read in fixed-size loads, indexing the 60,000 pairs of the
    // generated dictionaries took 3.5 ms instead of 4.1 ms (best of 40 runs).
    std::vector<std::uint64_t> hashes(count);
    for (std::size_t i = 0; i < count; ++i) {
        hashes[i] = hash(textAt(static_cast<std::uint32_t>(i)));
    }
    const std::size_t mask = slots_.size() - 1;
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            __builtin_prefetch(&slots_[hashes[i + kAhead] & mask], 1);
        }
        const auto position = static_cast<std::uint32_t>(i);
        place(hashes[i], position, textAt(position), textAt);
    }
}

template <typename TextAt>
std::pair<std::uint32_t, bool> TextHashTable::insert(std::uint32_t position, TextAt textAt) {
    reserve(count_ + 1, textAt);
    const std::string_view text = textAt(position);
    return place(hash(text), position, text, textAt);
}

template <typename TextAt>
std::optional<std::uint32_t> TextHashTable::find(std::string_view text, TextAt textAt) const {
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

} // namespace tradorel
