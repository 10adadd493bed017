#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace tradorel {

// A set of texts that lie elsewhere (the views must outlive the set), in an open table made for
// short byte strings: one block of slots instead of a node per text.
class TextSet {
  public:
    TextSet() = default;
    // Room for `expected` texts before the table grows.
    explicit TextSet(std::size_t expected);
    TextSet(std::initializer_list<std::string_view> texts);

    // Adds `text`; false when the set held it already.
    bool insert(std::string_view text);
    bool contains(std::string_view text) const;
    std::size_t size() const { return size_; }

  private:
    struct Slot {
        std::string_view text;
        std::uint32_t hash = 0;
        bool used = false;
    };
    // The slot holding `text`, or the empty slot where it goes.
    std::size_t slotOf(std::string_view text, std::uint64_t hash) const;
    void reserve(std::size_t count);

    std::vector<Slot> slots_; // a power of two, at most half full
    std::size_t size_ = 0;
};

} // namespace tradorel
