/*
 * Checks the main window as a whole: its size and title, the menu bar, the layout, quitting, the
 * guide and the items that empty the external database and the memory of texts. Most tests open
 * the window, trigger an item and read what the prompter recorded, since questions and messages go
 * to it and their answers are queued beforehand. Tests of a running task hold it at a question
 * with a Gate and must open that gate again. Files that are to shape the window or the guide are
 * written into the test's home folder before they are read.
 */
#include "WindowFixture.h"
#include "catalogue/Messages.h"
#include "dictionary/CategoryTable.h"
#include "dictionary/ExternalDatabase.h"
#include "ui/QtText.h"
#include "ui/UiTexts.h"

#include <QHeaderView>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

namespace tradorel::test {
namespace {

using Kind = ScriptedPrompter::Kind;

// One expected item of the menu bar: its menu and its own text with their access letters, and
// whether it is enabled before a plugin is loaded.
struct MenuItem {
    const char* menu;
    const char* text;
    bool usableAtStartUp;
    const char* keys; // the shortcut, in its portable text
};

// Every item of the menu bar, in order, as the user sees it before the first load.
const MenuItem kMenuBar[] = {
    {"&Fichier", "&Charger", true, "Ctrl+O"},
    {"&Fichier", "Sau&vegarder", false, "Ctrl+S"},
    {"&Fichier", "Sauvegarder co&mme...", false, "Ctrl+Shift+S"},
    {"&Fichier", "E&xporter pour relecture...", false, ""},
    {"&Fichier", "Relecture : seulement ce qui &reste", true, ""},
    {"&Fichier", "&Traduire un mod...", true, ""},
    {"&Fichier", "&Autoriser la modification des masters", true, ""},
    {"&Fichier", "&Sortir", true, "Ctrl+Q"},
    {"&Edition", "&Annuler", false, "Ctrl+Z"},
    {"&Edition", "&Rétablir", false, "Ctrl+Y"},
    {"&Edition", "Re&chercher", true, "Ctrl+F"},
    {"&Edition", "Résultat &suivant", true, "F3"},
    {"&Edition", "Résultat &précédent", true, "Shift+F3"},
    {"&Edition", "Suivant à &traduire", true, "Ctrl+J"},
    {"&Edition", "&Editer", false, "F2"},
    {"&Données externes", "&Réinitialiser fichier", true, ""},
    {"&Données externes", "Réinitialiser la &mémoire des textes", true, ""},
    {"Edition &texte", "&Livre", false, ""},
    {"Edition &texte", "&Classe", false, ""},
    {"Edition &texte", "&Race", false, ""},
    {"Edition &texte", "Co&mpétence", false, ""},
    {"Edition &texte", "&Signe de naissance", false, ""},
    {"Edition &texte", "&Dialogues", false, ""},
    {"Edition &texte", "&Journal", false, ""},
    {"Edition &texte", "Ran&gs de faction", false, ""},
    {"Edition &texte", "&Effets magiques", false, ""},
    {"Edition &texte", "Messages de scr&ipt", false, ""},
    {"Edition &texte", "&Paramètres de jeu", false, ""},
    {"Edition &texte", "Descriptio&n", false, ""},
    {"Edition &texte", "&Appliquer les textes connus", false, ""},
    {"Edition &texte", "Ajouter les s&ujets", true, ""},
    {"Edition &texte", "Caractères de la p&olice du jeu", true, ""},
    {"&?", "&Aide", true, "F1"},
    {"&?", "A &propos", true, ""},
};

// Collects the items of the menus in one list, menu by menu. Separators are left out, so that
// positions in the list match those in kMenuBar. Each entry of the menu bar must have a menu of
// its own, since its pointer is used without a test.
std::vector<QAction*> menuBarItems(ui::MainWindow& window) {
    std::vector<QAction*> items;
    for (QAction* menu : window.menuBar()->actions()) {
        for (QAction* item : menu->menu()->actions()) {
            if (!item->isSeparator()) {
                items.push_back(item);
            }
        }
    }
    return items;
}

TEST_F(WindowTest, StartsWithTheConfiguredSizeTitleTabsAndStatusBar) {
    // Written before the window opens, because the size is taken from this file at that point.
    writeFile(home.home / "Tradorel.ini",
              "[Fenetre]\r\nWindowLargeur = 900\r\nWindowHauteur = 700\r\n");
    openWindow();

    EXPECT_EQ(window().windowTitle(), "Tradorel v4.0.0");
    EXPECT_EQ(window().size(), QSize(900, 700));
    EXPECT_EQ(window().panel().title(), "FENETRE OBJETS...");
    EXPECT_EQ(window().statusField(0).text(), "Fichier :");
    // The first field gets a quarter of the starting width, here 900 / 4 = 225.
    EXPECT_EQ(window().statusField(0).width(), 900 / 4);

    QTabWidget& tabs = window().panel().tabs();
    // The loop below uses the category index as the tab number, so the count must agree before it
    // runs.
    ASSERT_EQ(tabs.count(), kCategoryCount);
    for (const Category& category : categories()) {
        // The captions are held in code page 1252 and have to be converted before they can be
        // compared with Qt's text.
        EXPECT_EQ(tabs.tabText(category.index), ui::fromCp1252(category.caption));
        EXPECT_EQ(window().panel().model(category.index).rowCount(), 0);
    }
    EXPECT_EQ(tabs.tabText(10), "Ingrédient");

    ui::CategoryView& view = window().panel().view(kArmourTab);
    const char* titles[] = {"F", "ID", "Nom VO", "Nom VF"};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(view.model()->headerData(column, Qt::Horizontal).toString(), titles[column]);
    }
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(view.showGrid());
}

TEST_F(WindowTest, MenusHaveTheirItemsAccessLettersAndStartUpGreying) {
    openWindow();
    const std::vector<QAction*> items = menuBarItems(window());
    // Stops the test when the counts differ, since the loop reads both lists with the same index.
    ASSERT_EQ(items.size(), std::size(kMenuBar));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(kMenuBar[i].text);
        EXPECT_EQ(items[i]->text(), QString::fromUtf8(kMenuBar[i].text));
        // An action's parent is taken to be the menu that holds it, which is how the menu's title
        // is reached from the item.
        EXPECT_EQ(qobject_cast<QMenu*>(items[i]->parent())->title(),
                  QString::fromUtf8(kMenuBar[i].menu));
        EXPECT_EQ(items[i]->isEnabled(), kMenuBar[i].usableAtStartUp);
        EXPECT_EQ(items[i]->shortcut().toString(), kMenuBar[i].keys);
    }
    // The popup menu's one item is the same "Editer".
    EXPECT_EQ(menus().popup->actions(), QList<QAction*>{menus().edit});

    load(writePlugin(samplePlugin()));
    for (QAction* item : menuBarItems(window())) {
        // A fresh load leaves the history empty, so undo and redo stay grey while the other items
        // become usable.
        const bool history = item == menus().undo || item == menus().redo; // nothing to undo yet
        EXPECT_EQ(item->isEnabled(), !history) << item->text().toStdString();
    }
}

TEST_F(WindowTest, FrameAndTabPanelFollowTheWindowSize) {
    openWindow();
    // Kept from before the resizing: this field must hold its first width and not follow the
    // window.
    const int quarter = window().statusField(0).width();
    for (const QSize size : {QSize(1000, 760), QSize(640, 480)}) {
        window().resize(size);
        // Lets the pending resize and layout events run; the geometry read below could otherwise
        // be the old one.
        QCoreApplication::processEvents();
        const QRect frame = window().panel().geometry();
        EXPECT_EQ(frame.left(), 5);
        EXPECT_EQ(frame.top(), window().searchBar().geometry().bottom() + 1); // under the search
        // The frame leaves 5 pixels on either side: a window 1000 wide gives a frame of 990, and
        // 640 gives 630.
        EXPECT_EQ(frame.width(), size.width() - 10);
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height,
        // hence the + 1 here and above.
        EXPECT_EQ(frame.bottom() + 1, window().centralWidget()->height());
        const QRect tabs = window().panel().tabs().geometry();
        // Relative to the frame, the tabs start 15 pixels down and end 5 above its bottom, which
        // makes the 20 taken from the height. For a frame 990 wide they are 980 wide.
        EXPECT_EQ(tabs, QRect(5, 15, frame.width() - 10, frame.height() - 20));
        const ui::CategoryView& list = window().panel().view(0);
        EXPECT_GT(list.width(), tabs.width() - 12);
        EXPECT_EQ(window().statusField(0).width(), quarter);
    }
}

TEST_F(WindowTest, QuitAsksAndNoKeepsEverything) {
    openWindow();
    // The null entry stands for the close box, so both ways of leaving go through the same checks.
    for (QAction* trigger : {menus().quit, static_cast<QAction*>(nullptr)}) {
        // One answer is queued per round, as each attempt to leave asks once.
        prompter.nextAnswer(false);
        if (trigger != nullptr) {
            trigger->trigger();
        } else {
            window().close(); // the close box
        }
        EXPECT_TRUE(window().isVisible());
        // A refused quit must not leave the request set, besides keeping the window open.
        EXPECT_EQ(window().flags().quitRequested, 0);
    }
    const auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.kind, Kind::Question);
        EXPECT_EQ(call.title, "QUITTER");
        EXPECT_EQ(call.text, "QUITTER LE PROGRAMME?");
        EXPECT_EQ(call.icon, ui::MessageIcon::Question);
    }

    // With Yes the request is recorded and the window goes.
    prompter.nextAnswer(true);
    menus().quit->trigger();
    EXPECT_EQ(window().flags().quitRequested, 1);
    EXPECT_FALSE(window().isVisible());
}

TEST_F(WindowTest, QuittingWhileATaskRunsIsRefused) {
    openWindow();
    load(writePlugin(samplePlugin()));
    prompter.clearCalls();
    Gate gate;
    // The answer comes from the gate, so the task stays at its question until the gate is opened.
    prompter.nextAnswer(gate.answer()); // the save's question holds the task
    menus().save->trigger();
    // Triggering the item does not wait for the task. The test goes on once the question was put;
    // clearing the calls earlier could leave that question among those checked below.
    ASSERT_TRUE(waitUntil([&] { return prompter.calls().size() == 1; }));

    prompter.clearCalls();
    menus().quit->trigger();
    window().close();
    EXPECT_TRUE(window().isVisible());
    // One busy message for the menu item and one for the close box; the question about quitting is
    // not put.
    EXPECT_EQ(prompter.messages(), std::vector<std::string>(2, std::string(message::kBusy)));
    // Answers the held question with No and so lets the task go on. While the gate stays shut the
    // task cannot end.
    gate.open(false);
}

TEST_F(WindowTest, ANameEditDuringATaskIsAnsweredBusyAndColumnClicksAreIgnored) {
    openWindow();
    load(writePlugin(samplePlugin()));
    const auto before = shownLines(kArmourTab);
    prompter.clearCalls();
    Gate gate;
    prompter.nextAnswer(gate.answer());
    menus().save->trigger();
    ASSERT_TRUE(waitUntil([&] { return prompter.calls().size() == 1; }));
    // The question being put does not prove that the items are grey yet, so this is waited for
    // separately.
    ASSERT_TRUE(waitUntil([&] { return !menus().load->isEnabled(); }));

    prompter.clearCalls();
    doubleClickLine(kArmourTab, 0);
    // The name editor must not open at all, rather than open and refuse the change later.
    EXPECT_EQ(window().nameEditor().dialog(), nullptr);
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{std::string(message::kBusy)});
    const auto busy = prompter.calls().front();
    EXPECT_EQ(busy.title, "INFORMATION");
    EXPECT_EQ(busy.icon, ui::MessageIcon::Stop);

    // The click on the ID column leaves the direction at 1 and the lines in their order, and it
    // brings no sorting after the task either, as nothing is expected to be kept for later.
    clickColumn(kArmourTab, 1);
    EXPECT_EQ(state.sortDirection[kArmourTab], 1);
    EXPECT_EQ(shownLines(kArmourTab), before);
    // The items that start tasks are grey while one runs, so a second task cannot be started from
    // the menus.
    for (QAction* item : menus().taskItems()) {
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
    gate.open(false);
    // The task must have ended before the items are looked at, since its end is what makes them
    // usable again.
    window().tasks().waitForIdle();
    EXPECT_TRUE(menus().load->isEnabled());
}

TEST_F(WindowTest, AboutNamesTheProductAndItsVersion) {
    openWindow();
    menus().about->trigger();
    const auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, "A PROPOS");
    EXPECT_EQ(calls[0].text, "TRADOREL\rV4.0.0");
    EXPECT_EQ(calls[0].icon, ui::MessageIcon::None);
}

// "Aide" needs no browser: the guide opens in the program, from the file beside it or, when that
// is missing, from the copy built into the program. The browser stays one button away.
TEST_F(WindowTest, HelpShowsTheGuideInsideTheProgram) {
    openWindow();
    // The round without a file must be first: once written, Tradorel.html stays for the second
    // round and for the check after the loop.
    for (const bool beside : {false, true}) {
        SCOPED_TRACE(beside ? "guide beside the program" : "no guide beside the program");
        if (beside) {
            writeFile(home.home / "Tradorel.html",
                      "<html><body><h1>Guide</h1><p>Un xylophone.</p><h2>Charger</h2><p>Charger "
                      "un plugin : un xylophone de plus.</p></body></html>");
        }
        menus().help->trigger();
        ui::HelpWindow* help = window().helpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->windowTitle(), "Aide de Tradorel");
        EXPECT_EQ(help->searchField().placeholderText(), "Rechercher dans le guide");
        EXPECT_EQ(labelsOf(*help, help->searchField()), QStringList{"&Rechercher :"});
        EXPECT_EQ(help->browserButton().text(), "Ouvrir dans le &navigateur");
        QStringList sections;
        // The entries are trimmed so that spaces around a title play no part in the comparison.
        for (int item = 0; item < help->contents().count(); ++item) {
            sections << help->contents().item(item)->text().trimmed();
        }
        if (beside) {
            // The small guide written above has two headings, and these are the contents expected
            // in full. For the built-in guide just two known titles are looked for, so its other
            // sections may change.
            EXPECT_EQ(sections, (QStringList{"Guide", "Charger"}));
        } else {
            EXPECT_TRUE(sections.contains("Charger un plugin")) << sections.join('|').toStdString();
            EXPECT_TRUE(sections.contains("Quitter")) << sections.join('|').toStdString();
        }

        // A word the program's own guide does not hold.
        help->searchField().setText(QStringLiteral("XYLOPHONE"));
        // The file holds "xylophone" twice in small letters and the search is typed in capitals,
        // so 2 results also shows that case is ignored.
        EXPECT_EQ(help->hitsLabel().text(), beside ? "2 résultats" : "Aucun résultat");
        // The first hit is selected at once, in the spelling of the guide; without a hit the
        // selection is empty.
        EXPECT_EQ(help->browser().textCursor().selectedText(), beside ? "xylophone" : "");

        // A browser needs a file to open, so the button is usable just when the guide lies beside
        // the program.
        EXPECT_EQ(help->browserButton().isEnabled(), beside);
        EXPECT_TRUE(openedUrls.empty());
        help->close(); // closed, it goes: the next "Aide" reads the guide again
        // The window is deleted by a deferred event after it closes. Sending such events here
        // makes that happen now; otherwise helpWindow() could still answer the closed window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window().helpWindow(), nullptr);
    }
    menus().help->trigger();
    QTest::mouseClick(&window().helpWindow()->browserButton(), Qt::LeftButton);
    ASSERT_EQ(openedUrls.size(), 1u);
    // The address handed to the opener must be that of the file on disk, compared as a path so
    // that the form of the address does not matter.
    EXPECT_EQ(ui::toPath(openedUrls[0].toLocalFile()), home.home / "Tradorel.html");
    EXPECT_TRUE(prompter.calls().empty());
}

TEST_F(WindowTest, HelpSaysWhenNoBrowserOpensTheGuide) {
    openWindow();
    writeFile(home.home / "Tradorel.html", "<html><body><h1>Guide</h1></body></html>");
    // This opener reports failure at once, as on a system where no browser can be started.
    window().setUrlOpener([](const QUrl&, const std::function<void()>& notOpened) { notOpened(); });
    menus().help->trigger();
    QTest::mouseClick(&window().helpWindow()->browserButton(), Qt::LeftButton);
    EXPECT_EQ(prompter.messages(),
              std::vector<std::string>{"AUCUN NAVIGATEUR N'A PU OUVRIR LE GUIDE :\r" +
                                       (home.home / "Tradorel.html").string()});
}

TEST_F(WindowTest, ResettingTheExternalDatabaseWarnsFirst) {
    openWindow();
    const auto database = home.home / "dataextra" / "Extradata.dat";
    // The content before the question, to show that answering No leaves the file untouched.
    const std::string before = readFile(database);

    prompter.nextAnswer(false);
    menus().resetDatabase->trigger();
    EXPECT_EQ(readFile(database), before);
    auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, "AVERTISSEMENT!");
    EXPECT_EQ(calls[0].icon, ui::MessageIcon::Warning);
    EXPECT_EQ(calls[0].text, "N'EFFACEZ LA BASE EXTERNE QUE SI VOUS ETES SURE DE NE PLUS AVOIR\r"
                             "BESOIN DES DONNEES DU PLUG EN COURS DE CAMEMBERISATION.\r\r"
                             "FICHIER EN COURS : EXTRADATA.DAT\r\r"
                             "                EFFACER LA BASE DE DONNEES EXTERNE?");

    prompter.clearCalls();
    prompter.nextAnswer(true);
    menus().resetDatabase->trigger();
    // Emptying does not leave a file of zero bytes: the database is written anew with its
    // placeholder pair.
    EXPECT_EQ(readFile(database), placeholderPair());
    calls = prompter.calls();
    // The warning comes first and the confirmation second, hence index 1 for the message below.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, Kind::Message);
    EXPECT_EQ(calls[1].title, "INFORMATION");
    EXPECT_EQ(calls[1].text, "BASE DE DONNEES EFFACEE.");
    EXPECT_EQ(calls[1].icon, ui::MessageIcon::Information);
}

} // namespace
} // namespace tradorel::test

namespace tradorel::test {
namespace {

TEST_F(WindowTest, ResettingTheMemoryOfTextsWarnsFirst) {
    openWindow();
    const auto memory = home.home / "dataextra" / "Txtmemodata.dat";
    // Four texts make up the remembered entry, so that there is something to lose when the answer
    // is Yes.
    const std::string before = DatBuilder().text("book").text("bk").text("A").text("B").bytes();
    writeFile(memory, before);

    prompter.nextAnswer(false);
    menus().resetMemory->trigger();
    // Answering No keeps the file byte for byte.
    EXPECT_EQ(readFile(memory), before);
    auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, "AVERTISSEMENT!");
    // Just the question itself is looked for, so the wording around it may change without breaking
    // the test.
    EXPECT_NE(calls[0].text.find("EFFACER LA MÉMOIRE DES TEXTES ?"), std::string::npos);

    prompter.clearCalls();
    prompter.nextAnswer(true);
    menus().resetMemory->trigger();
    // Unlike the external database, this file is left with no bytes at all.
    EXPECT_EQ(readFile(memory), "");
    calls = prompter.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].text, "MÉMOIRE DES TEXTES EFFACÉE.");
}

} // namespace
} // namespace tradorel::test
