#include "app/Sorting.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tradorel {
namespace {

// One row's place in the sort: the text it is sorted by and where the row is now.
struct SortKey {
    std::string_view text;
    std::uint32_t row;
};

} // namespace

// Byte order, each byte unsigned (capitals before small letters, accented letters last), which is
// how string views compare. The keys are sorted rather than the rows, so that a row is moved
// once, to its place.
void sortCategory(AppState& state, int category, int column) {
    if (category < 0 || category >= kCategoryCount || column < 0 || column > 3) {
        return;
    }
    const auto index = static_cast<std::size_t>(category);
    TranslationList& rows = state.plugin.lists[index];
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        keys.push_back({rowField(rows[row], column), static_cast<std::uint32_t>(row)});
    }
    if (state.sortDirection[index] > 0) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const SortKey& a, const SortKey& b) { return a.text < b.text; });
    } else {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const SortKey& a, const SortKey& b) { return b.text < a.text; });
    }
    TranslationList sorted;
    sorted.reserve(rows.size());
    for (const SortKey& key : keys) {
        sorted.push_back(std::move(rows[key.row]));
    }
    rows = std::move(sorted);
    state.sortDirection[index] = -state.sortDirection[index];
}

} // namespace tradorel
