#pragma once

#include "format/RecordStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>

namespace tradorel {

// The entries of a constant list found by a record's tag code (tagCode). Every record of a
// plugin asks, so the entries sit in a small hash table keyed by the code (open addressing,
// linear probing): one or two probes instead of a walk through the whole list.
template <typename T, std::size_t SlotBits = 7> class TagTable {
  public:
    // `tagOf(entry)` is an entry's record tag; `list` (a std::array) outlives the table. Only its
    // first `count` entries are taken, when it is filled at run time.
    template <typename List, typename TagOf>
    TagTable(const List& list, TagOf tagOf, std::size_t count = std::tuple_size_v<List>) {
        static_assert(std::tuple_size_v<List> * 2 < kSlotCount);
        for (std::size_t i = 0; i < count && i < list.size(); ++i) {
            const T& entry = list[i];
            const std::uint32_t code = tagCode(tagOf(entry));
            std::size_t slot = slotOf(code);
            while (slots_[slot].entry != nullptr) {
                slot = (slot + 1) % kSlotCount;
            }
            slots_[slot] = {code, &entry};
        }
    }

    // The first entry of the list whose tag has the code `code`, or null.
    const T* find(std::uint32_t code) const {
        for (std::size_t slot = slotOf(code); slots_[slot].entry != nullptr;
             slot = (slot + 1) % kSlotCount) {
            if (slots_[slot].code == code) {
                return slots_[slot].entry;
            }
        }
        return nullptr;
    }

  private:
    static constexpr std::size_t kSlotCount = std::size_t{1} << SlotBits;

    static std::size_t slotOf(std::uint32_t code) {
        return static_cast<std::size_t>((code * 0x9E3779B1u) >> (32 - SlotBits));
    }

    struct Slot {
        std::uint32_t code = 0;
        const T* entry = nullptr;
    };
    std::array<Slot, kSlotCount> slots_{};
};

} // namespace tradorel
