/*
 * Runs the menu item that applies the known texts of a dictionary to the books of a loaded plugin.
 * The tests write Txtbookdata.dat first, then open the window, load the plugin and trigger the
 * item. They compare the counts told in the one message with what the dictionary was built to
 * match, and look at the stored texts or the undo history.
 */
#include "WindowFixture.h"
#include "translation/LoadPlugin.h"
#include "translation/LongText.h"

#include <QTest>

namespace tradorel::test {
namespace {

// Index of the tab whose rows are the books.
constexpr int kBookTab = 6;

// A real mod with many books, and a text dictionary that knows every book's text but one.
TEST_F(WindowTest, KnownTextsAreAppliedAtOnceAndUndoneInOneStep) {
    const auto plugin = corpusDir() / "oaab__OAAB_Add_BookChanges.esp";
    if (!std::filesystem::exists(plugin)) {
        GTEST_SKIP() << "no corpus plugin " << plugin;
    }
    // The plugin is read once apart from the window, so that the dictionary can be built from the
    // very texts the window will load.
    AppState reader = home.state();
    ASSERT_FALSE(loadAndConvert(reader, plugin));
    DatBuilder dictionary;
    std::string changed; // the one book whose English text the dictionary does not have
    int known = 0;
    for (const Row& row : reader.plugin.lists[kBookTab]) {
        const auto text = longText(reader.plugin.store, row.recordNumber, "TEXT");
        if (!text) {
            continue;
        }
        // The first book with a text gets an English text that differs from the plugin's, so it
        // must be counted as different and keep its text. The others get an exact match.
        if (changed.empty()) {
            changed = row.id;
            dictionary.triple(row.id, *text + " (before the mod)", "Ancien texte");
        } else {
            dictionary.triple(row.id, *text, "Traduction de " + row.id);
            ++known;
        }
    }
    // Guards the test against passing on a plugin with hardly any book text.
    ASSERT_GT(known, 10);
    dictionary.writeTo(home.home / "data" / "Txtbookdata.dat");

    openWindow();
    load(plugin);
    prompter.clearCalls();
    // A copy of the stored blocks from before the change, to compare with what undo brings back.
    const std::vector<std::string> blocks = state.plugin.store.copyBlocks();
    menus().applyKnownTexts->trigger();
    const auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, "INFORMATION");
    EXPECT_EQ(calls[0].text, "TEXTES CONNUS APPLIQUÉS : " + std::to_string(known) +
                                 "\rTEXTES DIFFÉRENTS DU DICTIONNAIRE : 1");
    EXPECT_EQ(calls[0].icon, ui::MessageIcon::Information);
    for (const Row& row : state.plugin.lists[kBookTab]) {
        const auto text = longText(state.plugin.store, row.recordNumber, "TEXT");
        if (text && row.id != changed) {
            EXPECT_EQ(*text, "Traduction de " + row.id);
        }
    }

    EXPECT_EQ(window().history().undoText(), "Appliquer les textes connus");
    menus().undo->trigger();
    // One undo restores the blocks and leaves nothing more to undo, so the many texts were a
    // single step.
    EXPECT_EQ(state.plugin.store.copyBlocks(), blocks);
    EXPECT_FALSE(menus().undo->isEnabled());
}

// A known text that storing refuses is counted and told with its key, beside the one applied.
TEST_F(WindowTest, KnownTextsStoringRefusesAreToldInTheResult) {
    PluginBuilder books;
    books.object("BOOK", "bk_known", "Known").sub("TEXT", "Old text.");
    // This text holds %PCName and its translation does not; this is the entry that storing
    // refuses.
    books.object("BOOK", "bk_define", "Define").sub("TEXT", "Well met, %PCName.");
    DatBuilder()
        .triple("bk_known", "Old text.", "Texte ancien.")
        .triple("bk_define", "Well met, %PCName.", "Bien le bonjour.")
        .writeTo(home.home / "data" / "Txtbookdata.dat");
    openWindow();
    load(home.plugin(books));
    prompter.clearCalls();
    menus().applyKnownTexts->trigger();
    const auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test: 0 when the message begins so, npos otherwise. What follows the prefix is left open.
    EXPECT_EQ(
        calls[0].text.rfind("TEXTES CONNUS APPLIQUÉS : 1\rTEXTES DIFFÉRENTS DU DICTIONNAIRE : "
                            "0\rTEXTES CONNUS REFUSÉS : 1\rTEXTE bk_define : TRADUCTION DU "
                            "DICTIONNAIRE NON APPLIQUÉE",
                            0),
        0u)
        << calls[0].text;
}

} // namespace
} // namespace tradorel::test
