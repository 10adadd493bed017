#include "app/Sorting.h"

#include <algorithm>
#include <string_view>

namespace tradorel {
namespace {

// Byte order, each byte unsigned: capitals before small letters, accented letters last.
bool bytesLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

} // namespace

void sortCategory(AppState& state, int category, int column) {
    if (category < 0 || category >= kCategoryCount || column < 0 || column > 3) {
        return;
    }
    const auto index = static_cast<std::size_t>(category);
    TranslationList& rows = state.plugin.lists[index];
    if (state.sortDirection[index] > 0) {
        std::stable_sort(rows.begin(), rows.end(), [column](const Row& a, const Row& b) {
            return bytesLess(rowField(a, column), rowField(b, column));
        });
    } else {
        std::stable_sort(rows.begin(), rows.end(), [column](const Row& a, const Row& b) {
            return bytesLess(rowField(b, column), rowField(a, column));
        });
    }
    state.sortDirection[index] = -state.sortDirection[index];
}

} // namespace tradorel
