/*
 * Sorts one category's rows in place by the chosen column, comparing raw bytes, then flips that
 * category's stored direction. The direction belongs to the category, not to the column: sorting
 * by ID and then by name gives opposite orders.
 */
#include "core/Sorting.h"

#include <algorithm>
#include <string_view>

namespace tradorel {
namespace {

const std::string& keyOf(const Row& row, int column) {
    switch (column) {
    case 0:
        return row.marker;
    case 1:
        return row.id;
    case 2:
        return row.nomVo;
    default:
        return row.nomVf;
    }
}

// Byte order, each byte unsigned: capitals before small letters, accented letters last.
bool bytesLess(std::string_view a, std::string_view b) {
    // Plain char may be signed; the byte 0xE9 would then be negative and sort before "A".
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
    TranslationList& rows = state.lists[index];
    if (state.sortDirection[index] > 0) {
        std::stable_sort(rows.begin(), rows.end(), [column](const Row& a, const Row& b) {
            return bytesLess(keyOf(a, column), keyOf(b, column));
        });
    } else {
        // Swapping the operands, rather than negating the result, keeps the ordering strict, and
        // equal rows keep their relative order in this direction too.
        std::stable_sort(rows.begin(), rows.end(), [column](const Row& a, const Row& b) {
            return bytesLess(keyOf(b, column), keyOf(a, column));
        });
    }
    state.sortDirection[index] = -state.sortDirection[index];
}

} // namespace tradorel
