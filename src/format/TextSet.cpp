/*
 * Keeps the views of distinct texts in the order they came, with a hash table of their positions
 * to find them by.
 */
#include "format/TextSet.h"

namespace tradorel {

TextSet::TextSet(std::size_t expected) {
    texts_.reserve(expected);
    positions_.reserve(expected, [this](std::uint32_t i) { return texts_[i]; });
}

TextSet::TextSet(std::initializer_list<std::string_view> texts) : TextSet(texts.size()) {
    for (const std::string_view text : texts) {
        insert(text);
    }
}

bool TextSet::insert(std::string_view text) {
    // The table reads a text through its position, so the view goes in first, and comes out again
    // when an earlier one equals it.
    texts_.push_back(text);
    const auto textAt = [this](std::uint32_t i) { return texts_[i]; };
    if (!positions_.insert(static_cast<std::uint32_t>(texts_.size() - 1), textAt).second) {
        texts_.pop_back();
        return false;
    }
    return true;
}

bool TextSet::contains(std::string_view text) const {
    return positions_.find(text, [this](std::uint32_t i) { return texts_[i]; }).has_value();
}

} // namespace tradorel
