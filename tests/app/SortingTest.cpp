#include "app/Sorting.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

std::vector<std::string> ids(const TranslationList& rows) {
    std::vector<std::string> result;
    for (const Row& row : rows) {
        result.push_back(row.id);
    }
    return result;
}

TEST(SortCategory, AlternatesDirectionPerCategoryAndIsStable) {
    AppState state;
    state.plugin.lists[3] = {
        {Marker::External, "b", "Zebra", "x", 1},     {Marker::None, "a", "apple", "y", 2},
        {Marker::Dictionary, "c", "\xC9pee", "x", 3}, {Marker::Edited, "d", "Zebra plus", "z", 4},
        {Marker::Nameless, "e", "", "", 5},           {Marker::External, "f", "Zebra", "w", 6},
    };
    // Ascending Nom VO: empty first, capitals before small letters, accented letters last, a
    // name before the same name with more text, equal names in their earlier order.
    sortCategory(state, 3, 2);
    EXPECT_EQ(ids(state.plugin.lists[3]), (std::vector<std::string>{"e", "b", "f", "d", "a", "c"}));
    EXPECT_EQ(state.sortDirection[3], -1);
    EXPECT_EQ(state.sortDirection[4], 1);
    // The next click, whatever the column, sorts descending.
    sortCategory(state, 3, 3);
    EXPECT_EQ(ids(state.plugin.lists[3]), (std::vector<std::string>{"d", "a", "b", "c", "f", "e"}));
    // Ascending by marker: "", "*", "N", "T", "V"; equal markers keep the previous order.
    sortCategory(state, 3, 0);
    EXPECT_EQ(ids(state.plugin.lists[3]), (std::vector<std::string>{"a", "d", "e", "b", "f", "c"}));
    EXPECT_EQ(state.plugin.lists[3][3].recordNumber, 1); // record numbers move with their rows

    sortCategory(state, 7, 1); // an empty tab still reverses its direction
    EXPECT_TRUE(state.plugin.lists[7].empty());
    EXPECT_EQ(state.sortDirection[7], -1);
}

} // namespace
} // namespace tradorel
