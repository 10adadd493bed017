#include "translation/UnsavedWork.h"

#include "WindowFixture.h"
#include "catalogue/Messages.h"

#include <QTest>

namespace tradorel::test {
namespace {

using Kind = ScriptedPrompter::Kind;

// The sample plugin with a book, whose text the text window can store.
PluginBuilder pluginWithABook() {
    PluginBuilder plugin = samplePlugin();
    plugin.object("BOOK", "bk", "Book").sub("TEXT", "An old book.");
    return plugin;
}

class UnsavedWorkTest : public WindowTest {
  protected:
    void SetUp() override {
        openWindow();
        plugin = writePlugin(pluginWithABook());
        load(plugin);
        // Drops the load dialog from the record, so that calls()[0] is the first thing a later
        // command asks.
        prompter.clearCalls();
    }

    void editHelm() { editName(kArmourTab, "helm", QStringLiteral("Casque de fer")); }
    void storeBookText() { storeText(0, 0, QStringLiteral("Un vieux livre.")); }

    // The warning was the first thing asked.
    void expectWarningFirst() {
        const auto calls = prompter.calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0].kind, Kind::Question);
        EXPECT_EQ(calls[0].title, "AVERTISSEMENT!");
        EXPECT_EQ(calls[0].text, "DES MODIFICATIONS N'ONT PAS ÉTÉ SAUVEGARDÉES.\r"
                                 "ABANDONNER CES MODIFICATIONS?");
        EXPECT_EQ(calls[0].icon, ui::MessageIcon::Warning);
    }

    std::filesystem::path plugin;
};

struct Trigger {
    const char* name;
    std::function<void(UnsavedWorkTest&, ui::MainWindow&)> run;
    Kind next; // what comes after a Yes
    const char* nextTitle;
};

// "&Charger", "&Sortir", the close box and "Réinitialiser fichier" ask first, for an edited row
// and for a stored text; No stops there, Yes goes on to what the command does.
TEST_F(UnsavedWorkTest, LoadQuitAndResetAskBeforeDroppingWork) {
    const Trigger triggers[] = {
        {"load", [](UnsavedWorkTest&, ui::MainWindow& w) { w.menus().load->trigger(); },
         Kind::OpenFile, "Fichier ESP a charger"},
        {"quit", [](UnsavedWorkTest&, ui::MainWindow& w) { w.menus().quit->trigger(); },
         Kind::Question, "QUITTER"},
        {"close box", [](UnsavedWorkTest&, ui::MainWindow& w) { w.close(); }, Kind::Question,
         "QUITTER"},
        {"reset", [](UnsavedWorkTest&, ui::MainWindow& w) { w.menus().resetDatabase->trigger(); },
         Kind::Question, "AVERTISSEMENT!"},
    };
    for (const bool storedText : {false, true}) {
        if (storedText) {
            storeBookText();
        } else {
            editHelm();
        }
        const auto rows = state.plugin.lists;
        const std::string database = readFile(home.home / "dataextra" / "Extradata.dat");
        for (const Trigger& trigger : triggers) {
            for (const bool yes : {false, true}) {
                SCOPED_TRACE(std::string(trigger.name) + (storedText ? ", stored text" : ", edit") +
                             (yes ? ", yes" : ", no"));
                prompter.clearCalls();
                prompter.nextChoice(yes ? 1 : 2); // "Oui (abandonner)" or "Non"
                if (yes) { // the command's own step is cancelled or answered No
                    if (trigger.next == Kind::OpenFile) {
                        prompter.nextFile({});
                    } else {
                        prompter.nextAnswer(false);
                    }
                }
                trigger.run(*this, window());
                window().tasks().waitForIdle();
                expectWarningFirst();
                const auto calls = prompter.calls();
                ASSERT_EQ(calls.size(), yes ? 2u : 1u);
                if (yes) {
                    EXPECT_EQ(calls[1].kind, trigger.next);
                    EXPECT_EQ(calls[1].title, trigger.nextTitle);
                }
                EXPECT_TRUE(window().isVisible());
                EXPECT_EQ(window().flags().quitRequested, 0);
                EXPECT_EQ(state.plugin.lists, rows);
                EXPECT_EQ(state.plugin.path, plugin);
                EXPECT_EQ(readFile(home.home / "dataextra" / "Extradata.dat"), database);
            }
        }
        // A save leaves nothing to lose: the next load asks nothing first.
        prompter.clearCalls();
        prompter.nextAnswer(true);
        run(menus().save);
        prompter.clearCalls();
        load(plugin);
        ASSERT_EQ(prompter.calls().size(), 1u);
        EXPECT_EQ(prompter.calls()[0].kind, Kind::OpenFile);
    }
}

// The question offers to save first: the save runs (and asks its own question), and what was
// asked for waits until the user asks again.
TEST_F(UnsavedWorkTest, SauvegarderSavesFirstAndTheLoadWaits) {
    editHelm();
    prompter.clearCalls();
    prompter.nextChoice(0);
    prompter.nextAnswer(true); // "ECRASER LE FICHIER EN COURS"
    menus().load->trigger();
    window().tasks().waitForIdle();
    EXPECT_EQ(prompter.lastChoices(),
              (std::vector<std::string>{"&Sauvegarder", "&Oui (abandonner)", "&Non"}));
    const auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].text.rfind("ECRASER LE FICHIER EN COURS", 0), 0u) << calls[1].text;
    EXPECT_FALSE(hasUnsavedWork(state));
    EXPECT_EQ(state.plugin.path, plugin);
}

TEST_F(UnsavedWorkTest, WithNothingToLoseNothingMoreIsAsked) {
    // The No keeps the window open; a single call titled "QUITTER" shows that the warning was
    // skipped.
    prompter.nextAnswer(false);
    menus().quit->trigger();
    ASSERT_EQ(prompter.calls().size(), 1u);
    EXPECT_EQ(prompter.calls()[0].title, "QUITTER");
}

} // namespace
} // namespace tradorel::test
