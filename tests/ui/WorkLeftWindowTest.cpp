#include "WindowFixture.h"
#include "app/WorkLeft.h"
#include "ui/QtText.h"

#include <QTest>
#include <thread>

namespace tradorel::test {
namespace {

constexpr int kBookTab = 6;
constexpr int kBooks = 0; // the item of "Edition texte"

// The sample plugin and two books with texts, their names and texts still English.
PluginBuilder pluginWithBooks() {
    PluginBuilder plugin = samplePlugin();
    plugin.object("BOOK", "bk_a", "First Book").sub("TEXT", "The first text.");
    plugin.object("BOOK", "bk_b", "Second Book").sub("TEXT", "The second text.");
    return plugin;
}

class WorkLeftTest : public WindowTest {
  protected:
    void SetUp() override {
        openWindow();
        load(writePlugin(pluginWithBooks()));
        prompter.clearCalls();
    }
    std::string tabText(int category) {
        return window().panel().tabs().tabText(category).toStdString();
    }
    std::string textItem(int kind) {
        emit menus().texts->aboutToShow();
        return menus().textWindows[static_cast<std::size_t>(kind)]->text().toStdString();
    }
    std::string counts() { return window().statusFields().counts().text().toStdString(); }
    // The tab and line, or the kind and line of the open text window, that are selected.
    WorkPlace where() {
        if (ui::TextWindow* texts = window().textTranslator().window()) {
            return {true, window().textTranslator().openKind(), texts->selectedLine()};
        }
        const int tab = window().panel().currentCategory();
        return {false, tab, window().panel().view(tab).selectedLine()};
    }
};

TEST_F(WorkLeftTest, TabLabelsCountTheLinesLeftAndFollowTheEdits) {
    EXPECT_EQ(tabText(kCellTab), "Cellule (1)");
    EXPECT_EQ(tabText(kActivatorTab), "Activateur"); // a nameless line is not left
    EXPECT_EQ(tabText(kArmourTab), "Armure (1)");
    EXPECT_EQ(tabText(kBookTab), "Livre (2)");
    editName(kArmourTab, "helm", QStringLiteral("Casque de fer"));
    EXPECT_EQ(tabText(kArmourTab), "Armure");
    menus().undo->trigger();
    EXPECT_EQ(tabText(kArmourTab), "Armure (1)");
}

TEST_F(WorkLeftTest, TheKindsAndTheStatusBarCountTheTextsLeft) {
    EXPECT_EQ(textItem(kBooks), "&Livre (2)");
    EXPECT_EQ(textItem(1), "&Classe");
    showTab(kArmourTab);
    EXPECT_TRUE(waitUntil([&] {
        return counts() ==
               "Armure : 3 lignes, 2 traduites, 1 à faire  |  Noms 2 / 6 ; textes 0 / 2";
    })) << counts();

    storeText(kBooks, 0, QStringLiteral("Le premier texte."));
    EXPECT_EQ(textItem(kBooks), "&Livre (1)");
    EXPECT_TRUE(waitUntil([&] {
        return counts() ==
               "Armure : 3 lignes, 2 traduites, 1 à faire  |  Noms 2 / 6 ; textes 1 / 2";
    })) << counts();
    menus().undo->trigger();
    EXPECT_EQ(textItem(kBooks), "&Livre (2)");
    EXPECT_TRUE(waitUntil([&] { return counts().ends_with("textes 0 / 2"); })) << counts();
}

// Ctrl+J goes from line to line left, tab after tab, then into the text windows, kind after kind,
// and round to the first tab again.
TEST_F(WorkLeftTest, NextLeftGoesAcrossTabsAndKinds) {
    showTab(kCellTab);
    const std::vector<WorkPlace> expected = {
        {false, kCellTab, 0}, {false, kArmourTab, lineOf(kArmourTab, "helm")},
        {false, kBookTab, 0}, {false, kBookTab, 1},
        {true, kBooks, 0},    {true, kBooks, 1},
        {false, kCellTab, 0},
    };
    for (const WorkPlace& place : expected) {
        SCOPED_TRACE(std::to_string(place.isText) + " " + std::to_string(place.index) + " " +
                     std::to_string(place.line));
        if (ui::TextWindow* texts = window().textTranslator().window()) {
            // In the text window, the same keys.
            texts->activateWindow();
            texts->idList().setFocus();
            ASSERT_TRUE(waitUntil([&] { return texts->idList().hasFocus(); }));
            QTest::keyClick(&texts->idList(), Qt::Key_J, Qt::ControlModifier);
        } else {
            menus().nextLeft->trigger();
        }
        EXPECT_EQ(where(), place);
    }
    EXPECT_TRUE(prompter.calls().empty());
}

TEST_F(WorkLeftTest, NextLeftFromTheMainWindowKeys) {
    showTab(kCellTab);
    window().activateWindow();
    window().panel().view(kCellTab).setFocus();
    ASSERT_TRUE(waitUntil([&] { return window().panel().view(kCellTab).hasFocus(); }));
    QTest::keyClick(&window().panel().view(kCellTab), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(where(), (WorkPlace{false, kCellTab, 0}));
    QTest::keyClick(&window().panel().view(kCellTab), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(where(), (WorkPlace{false, kArmourTab, lineOf(kArmourTab, "helm")}));
}

// "Exporter pour relecture..." writes the page where the user says and offers to open it.
TEST_F(WorkLeftTest, TheReviewPageIsExportedAndOffered) {
    EXPECT_TRUE(menus().exportReview->isEnabled());
    prompter.nextFile(home.home / "relecture");
    prompter.nextAnswer(true);
    menus().exportReview->trigger();
    window().tasks().waitForIdle();
    const auto page = home.home / "relecture.html";
    ASSERT_TRUE(waitUntil([&] { return !openedUrls.empty(); }));
    const std::string html = readFile(page);
    // 7 rows (cell, activator, three armours, two books) and 3 texts (the description too).
    std::size_t elements = 0;
    for (std::size_t at = html.find(" data-record="); at != std::string::npos;
         at = html.find(" data-record=", at + 1)) {
        ++elements;
    }
    EXPECT_EQ(elements, 10u);
    const auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, ScriptedPrompter::Kind::SaveFile);
    EXPECT_EQ(calls[0].title, "Page de relecture a enregistrer");
    EXPECT_EQ(calls[0].text, "HTML (*.html)");
    EXPECT_EQ(calls[0].folder, home.home.path());
    EXPECT_EQ(calls[1].text, "PAGE DE RELECTURE ENREGISTREE :\r" + page.string() +
                                 "\rL'OUVRIR DANS LE NAVIGATEUR?");
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(ui::toPath(openedUrls[0].toLocalFile()), page);

    // No browser: the user is told.
    prompter.clearCalls();
    window().setUrlOpener([](const QUrl&, const std::function<void()>& notOpened) { notOpened(); });
    prompter.nextFile(page);
    prompter.nextAnswer(true);
    menus().exportReview->trigger();
    window().tasks().waitForIdle();
    ASSERT_TRUE(waitUntil([&] { return !prompter.messages().empty(); }));
    EXPECT_EQ(
        prompter.messages(),
        std::vector<std::string>{"AUCUN NAVIGATEUR N'A PU OUVRIR LA PAGE :\r" + page.string()});
}

// The page is written by a task, off the window's thread, and its question asked from there;
// "Relecture : seulement ce qui reste" keeps what is left.
TEST_F(WorkLeftTest, TheReviewPageIsWrittenByATask) {
    const std::thread::id windowThread = std::this_thread::get_id();
    EXPECT_TRUE(menus().reviewLeftOnly->isCheckable());
    EXPECT_FALSE(menus().reviewLeftOnly->isChecked());
    menus().reviewLeftOnly->setChecked(true);
    prompter.nextFile(home.home / "reste.html");
    bool askedFromTheTask = false;
    prompter.nextAnswer([&] {
        askedFromTheTask = std::this_thread::get_id() != windowThread && window().tasks().busy();
        return false;
    });
    menus().exportReview->trigger();
    window().tasks().waitForIdle();
    EXPECT_TRUE(askedFromTheTask);
    EXPECT_TRUE(menus().load->isEnabled());
    EXPECT_EQ(window().statusField(1).text(), ""); // the progress is over
    EXPECT_TRUE(openedUrls.empty());
    // Only what is left: four rows (the cell, the helm, the two books; not the boots, the shield
    // nor the nameless activator) and the books' two texts (not the empty description).
    const std::string html = readFile(home.home / "reste.html");
    std::size_t elements = 0;
    for (std::size_t at = html.find(" data-record="); at != std::string::npos;
         at = html.find(" data-record=", at + 1)) {
        ++elements;
    }
    EXPECT_EQ(elements, 6u) << html;
    EXPECT_NE(html.find("<p class=\"scope\">"), std::string::npos);
    EXPECT_EQ(html.find("<tr class=\"done\""), std::string::npos) << html;
    EXPECT_NE(html.find("<tr class=\"left\""), std::string::npos);
}

// The page is an output like a saved plugin: never written over one of the home's own files.
TEST_F(WorkLeftTest, TheReviewPageIsNotWrittenOverAFileOfTheHome) {
    const auto configuration = home.home / "Tradorel.ini";
    writeFile(configuration, "[Dossiers]\n");
    prompter.nextFile(configuration);
    menus().exportReview->trigger();
    window().tasks().waitForIdle();
    EXPECT_EQ(readFile(configuration), "[Dossiers]\n");
    const std::vector<std::string> messages = prompter.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Tradorel.ini"), std::string::npos) << messages[0];
    EXPECT_TRUE(openedUrls.empty());
}

} // namespace
} // namespace tradorel::test

namespace tradorel::test {
namespace {

// Translated and saved, then a new version of the plugin whose second book changed: the status
// bar counts the texts new, changed and unchanged against the memory of texts.
TEST_F(WorkLeftTest, ANewVersionIsCountedAgainstTheMemoryOfTexts) {
    EXPECT_TRUE(waitUntil([&] { return counts().find("Mémoire") == std::string::npos; }));
    storeText(kBooks, 0, QStringLiteral("Le premier texte."));
    storeText(kBooks, 1, QStringLiteral("Le second texte."));
    prompter.nextAnswer(true);
    run(menus().save);
    ASSERT_TRUE(std::filesystem::exists(home.home / "dataextra" / "Txtmemodata.dat"));

    PluginBuilder second = samplePlugin();
    second.object("BOOK", "bk_a", "First Book").sub("TEXT", "The first text.");
    second.object("BOOK", "bk_b", "Second Book").sub("TEXT", "The second text, mended.");
    second.object("BOOK", "bk_c", "Third Book").sub("TEXT", "A third text.");
    load(writePlugin(second, "second.esp"));
    EXPECT_TRUE(waitUntil([&] {
        return counts().ends_with("textes 1 / 3  |  Mémoire : 2 nouveaux, 1 changé, 1 inchangé");
    })) << counts();
    const std::vector<TextEntry> entries = textEntriesOf(state, *findLongTextKind("book"));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].marker, Marker::External);
    EXPECT_EQ(entries[1].marker, Marker::Changed);
    EXPECT_EQ(entries[2].marker, Marker::None);
}

} // namespace
} // namespace tradorel::test
