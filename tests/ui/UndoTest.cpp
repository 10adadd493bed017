/*
 * Drives the window through its menus, tables and text storing, then checks undo and redo against
 * both the shown lines and the plugin data. The fixture loads a sample plugin with an added book
 * record before each test, so the history starts empty. Edits go in through the fixture helpers,
 * the menu actions step back and forth, and the results are read from the shared state.
 */
#include "WindowFixture.h"
#include "translation/LongText.h"
#include "translation/UnsavedWork.h"

#include <QTest>

namespace tradorel::test {
namespace {

using Lines = std::vector<std::vector<std::string>>;

class UndoTest : public WindowTest {
  protected:
    void SetUp() override {
        openWindow();
        PluginBuilder plugin = samplePlugin();
        // The explicit length keeps the final zero byte: 12 characters plus the zero make 13.
        // Built from the literal alone, the string would stop before it.
        plugin.object("BOOK", "bk", "Book").sub("TEXT", std::string("An old book.\0", 13));
        load(writePlugin(plugin));
        prompter.clearCalls();
    }

    void edit(const std::string& id, const QString& name) { editName(kArmourTab, id, name); }
    std::int32_t book() const { return state.plugin.lists[6].at(0).recordNumber; }
    void storeBookText(const QString& text) { storeText(0, 0, text); }
};

// Each edit is one step back and forth, on the line it was made on even after a sort.
TEST_F(UndoTest, NameEditsAreUndoneAndRedoneOnTheirLines) {
    EXPECT_FALSE(menus().undo->isEnabled());
    const Lines loaded = shownLines(kArmourTab);
    edit("helm", QStringLiteral("Casque de fer"));
    edit("shield", QStringLiteral("Bouclier"));
    EXPECT_EQ(window().history().undoText(), "Modifier un nom");
    const Lines edited = shownLines(kArmourTab);
    clickColumn(kArmourTab, 3); // sorted by Nom VF: the lines move
    ASSERT_TRUE(menus().undo->isEnabled());

    // Undo runs latest first, so the shield comes back before the helm. Its earlier translation
    // and its T marker must both return.
    menus().undo->trigger();
    EXPECT_EQ(shownLines(kArmourTab)[static_cast<std::size_t>(lineOf(kArmourTab, "shield"))],
              (std::vector<std::string>{"T", "shield", "Shield", "Mon bouclier"}));
    EXPECT_EQ(window().panel().view(kArmourTab).selectedLine(), lineOf(kArmourTab, "shield"));
    menus().undo->trigger();
    // The helm had no translation before the edit, so its original name shows again with an empty
    // marker.
    EXPECT_EQ(shownLines(kArmourTab)[static_cast<std::size_t>(lineOf(kArmourTab, "helm"))],
              (std::vector<std::string>{"", "helm", "Iron Helm", "Iron Helm"}));
    EXPECT_FALSE(menus().undo->isEnabled());
    EXPECT_FALSE(hasUnsavedWork(state));

    menus().redo->trigger();
    menus().redo->trigger();
    EXPECT_FALSE(menus().redo->isEnabled());
    clickColumn(kArmourTab, 1); // sorted again: the lines move once more
    // Lines are matched by their id in column 1, since the second sort changed their positions.
    for (const auto& line : edited) {
        EXPECT_EQ(shownLines(kArmourTab)[static_cast<std::size_t>(lineOf(kArmourTab, line[1]))],
                  line);
    }
    // Guards against a hollow pass: the edits must really have changed the shown lines.
    EXPECT_NE(loaded, edited);
    EXPECT_EQ(state.plugin.lists[kArmourTab].size(), loaded.size());
}

TEST_F(UndoTest, AStoredTextIsUndoneToItsOwnBytes) {
    const std::string before(state.plugin.store.block(book()));
    storeBookText(QStringLiteral("Un vieux livre."));
    EXPECT_EQ(longText(state.plugin.store, book(), "TEXT"), "Un vieux livre.");
    EXPECT_EQ(window().history().undoText(), "Enregistrer un texte");

    menus().undo->trigger();
    EXPECT_EQ(state.plugin.store.block(book()), before); // its zero byte and size fields included
    EXPECT_FALSE(hasUnsavedWork(state));
    menus().redo->trigger();
    EXPECT_EQ(longText(state.plugin.store, book(), "TEXT"), "Un vieux livre.");
    EXPECT_TRUE(hasUnsavedWork(state));
}

// While a popup window is open nothing is undone; a save and a load empty the history.
TEST_F(UndoTest, PopupsGreyTheHistoryAndSavesAndLoadsEmptyIt) {
    edit("helm", QStringLiteral("Casque de fer"));
    ASSERT_TRUE(menus().undo->isEnabled());
    ASSERT_NE(openEditor(kArmourTab, lineOf(kArmourTab, "shield")), nullptr);
    EXPECT_FALSE(menus().undo->isEnabled());
    // Triggering a disabled QAction does nothing, so the helm must keep its Edited marker.
    menus().undo->trigger();
    EXPECT_EQ(state.plugin.lists[kArmourTab][0].marker, Marker::Edited);
    window().nameEditor().close();
    EXPECT_TRUE(menus().undo->isEnabled());

    prompter.nextAnswer(true);
    run(menus().save);
    ASSERT_TRUE(waitUntil([&] { return !window().history().canUndo(); }));
    EXPECT_FALSE(menus().undo->isEnabled());

    // A fresh edit refills the history that the save emptied, so the last checks prove that the
    // load empties it too.
    storeBookText(QStringLiteral("Un vieux livre."));
    ASSERT_TRUE(menus().undo->isEnabled());
    prompter.nextChoice(1); // the stored text may go ("Oui (abandonner)")
    load(state.plugin.path);
    ASSERT_TRUE(waitUntil([&] { return !window().history().canUndo(); }));
    EXPECT_FALSE(menus().undo->isEnabled());
}

} // namespace
} // namespace tradorel::test
