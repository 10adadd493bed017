#include "WindowFixture.h"

namespace tradorel::test {
namespace {

std::vector<std::string> column(const std::vector<std::vector<std::string>>& lines, int index) {
    std::vector<std::string> texts;
    for (const auto& line : lines) {
        texts.push_back(line[static_cast<std::size_t>(index)]);
    }
    return texts;
}

// One direction per tab, alternating with every click whatever the column; texts in byte
// order (capitals, then small letters, then accented letters); the tab shows the list's order.
TEST_F(WindowTest, ColumnClicksSortTheTabAndItsListTogether) {
    openWindow();
    PluginBuilder plugin;
    const std::vector<std::pair<std::string, std::string>> objects{
        {"b", "apple"}, {"Z", "Zebra"}, {"a", "\xC9p\xE9\x65"}, {"c", "Apple"}, {"d", "apple pie"}};
    for (const auto& [id, name] : objects) {
        plugin.object("MISC", id, name);
    }
    load(writePlugin(plugin));
    constexpr int kMiscTab = 16;
    clickLine(kMiscTab, 1);

    clickColumn(kMiscTab, 1);
    EXPECT_EQ(column(shownLines(kMiscTab), 1), (std::vector<std::string>{"Z", "a", "b", "c", "d"}));
    EXPECT_EQ(window().panel().view(kMiscTab).selectedLine(), -1);

    clickColumn(kMiscTab, 2);
    EXPECT_EQ(column(shownLines(kMiscTab), 2),
              (std::vector<std::string>{"Épée", "apple pie", "apple", "Zebra", "Apple"}));

    clickColumn(kMiscTab, 1);
    EXPECT_EQ(column(shownLines(kMiscTab), 1), (std::vector<std::string>{"Z", "a", "b", "c", "d"}));
    for (std::size_t line = 0; line < 5; ++line) {
        EXPECT_EQ(shownLines(kMiscTab)[line][1], state.plugin.lists[kMiscTab][line].id);
    }
    EXPECT_EQ(state.sortDirection[kMiscTab], -1);
    EXPECT_EQ(state.sortDirection[kArmourTab], 1);

    // An edit after a sort changes the line it was made on.
    const int line = lineOf(kMiscTab, "d");
    ASSERT_NE(openEditor(kMiscTab, line), nullptr);
    confirmEdit(QStringLiteral("Tarte"));
    EXPECT_EQ(state.plugin.lists[kMiscTab][static_cast<std::size_t>(line)].id, "d");
    EXPECT_EQ(state.plugin.lists[kMiscTab][static_cast<std::size_t>(line)].nomVf, "Tarte");
}

TEST_F(WindowTest, SortingAnEmptyTabStillTurnsItsDirection) {
    openWindow();
    clickColumn(kArmourTab, 0);
    EXPECT_EQ(state.sortDirection[kArmourTab], -1);
    EXPECT_TRUE(shownLines(kArmourTab).empty());
}

} // namespace
} // namespace tradorel::test
