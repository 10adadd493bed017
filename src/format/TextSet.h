#pragma once

#include "format/TextHashTable.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace tradorel {

// A hash set of texts that lie elsewhere (the views must outlive the set), in the open-addressing
// table of the dictionary indexes (TextHashTable): one block of slots instead of a node per text.
class TextSet {
  public:
    TextSet() = default;
    // Room for `expected` texts before the table grows.
    explicit TextSet(std::size_t expected);
    TextSet(std::initializer_list<std::string_view> texts);

    // Adds `text`; false when the set held it already.
    bool insert(std::string_view text);
    bool contains(std::string_view text) const;
    std::size_t size() const { return texts_.size(); }

  private:
    std::vector<std::string_view> texts_; // in the order they came
    TextHashTable positions_;             // of texts_
};

} // namespace tradorel
