#include "format/TextSet.h"

#include "format/TextHash.h"

#include <algorithm>
#include <bit>

namespace tradorel {

TextSet::TextSet(std::size_t expected) {
    reserve(expected);
}

TextSet::TextSet(std::initializer_list<std::string_view> texts) {
    reserve(texts.size());
    for (const std::string_view text : texts) {
        insert(text);
    }
}

std::size_t TextSet::slotOf(std::string_view text, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (!slot.used || (slot.hash == tag && slot.text == text)) {
            return at;
        }
    }
}

void TextSet::reserve(std::size_t count) {
    const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(count * 2, 16));
    if (wanted <= slots_.size()) {
        return;
    }
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(wanted, Slot{});
    for (const Slot& slot : old) {
        if (slot.used) {
            slots_[slotOf(slot.text, textHash(slot.text))] = slot;
        }
    }
}

bool TextSet::insert(std::string_view text) {
    reserve(size_ + 1);
    const std::uint64_t hash = textHash(text);
    Slot& slot = slots_[slotOf(text, hash)];
    if (slot.used) {
        return false;
    }
    slot = {text, static_cast<std::uint32_t>(hash >> 32), true};
    ++size_;
    return true;
}

bool TextSet::contains(std::string_view text) const {
    return !slots_.empty() && slots_[slotOf(text, textHash(text))].used;
}

} // namespace tradorel
