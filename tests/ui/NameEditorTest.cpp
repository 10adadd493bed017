/*
 * Exercises the name dialog through real clicks and keys on the main window: opening it on a line,
 * confirming or cancelling, and the refusals that keep it open. The tests compare three views of
 * one edit: the text shown in the tab, the row stored in the plugin state, and the messages
 * recorded by the prompter. Shown lines are UTF-8 and stored names are Windows-1252, so lengths
 * and bytes are checked on the stored side. Once the dialog closes, the tasks must be available
 * again and the popup flag back to 0.
 */
#include "WindowFixture.h"
#include "catalogue/Messages.h"

#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

namespace tradorel::test {
namespace {

using Line = std::vector<std::string>;

// Starts from the sample plugin loaded in an open window, with the prompts of that load forgotten,
// so that a test which expects no call sees only its own.
class EditTest : public WindowTest {
  protected:
    void SetUp() override {
        openWindow();
        load(writePlugin(samplePlugin()));
        prompter.clearCalls();
    }

    // The editor gives a null dialog once it is closed, so this also tells whether a refusal kept
    // it open.
    bool editorOpen() { return window().nameEditor().dialog() != nullptr; }
};

// Lengths are counted in Windows-1252 bytes: "é" is one.
TEST_F(EditTest, OkStoresNamesUpToTheCategoryLimitAndRefusesLongerOnes) {
    struct Case {
        int tab;
        std::string id;
        QString name;
        const char* refusal; // nothing when accepted
    };
    // Both limits are tried at the last accepted length and one past it: 31 and 32 for armour, 63
    // and 64 for cells. The 31 "é" would be 62 bytes in UTF-8, so that case passes only if the
    // count is made in Windows-1252. The cases share one window, so a later one starts from the
    // names stored by those before it.
    const Case cases[] = {
        {kArmourTab, "helm", QString(31, u'x'), nullptr},
        {kArmourTab, "helm", QString(32, u'x'), "Le nom comporte plus de 31 caractères."},
        {kArmourTab, "helm", QString(31, u'é'), nullptr},
        {kCellTab, "Balmora", QString(63, u'x'), nullptr},
        {kCellTab, "Balmora", QString(64, u'x'), "Le nom comporte plus de 63 caractères."},
    };
    for (const Case& edit : cases) {
        SCOPED_TRACE(edit.name.size());
        prompter.clearCalls();
        const int line = lineOf(edit.tab, edit.id);
        // Columns are marker, ID, Nom VO and Nom VF. The copy is taken before the dialog opens, to
        // prove that a refusal leaves all four as they were.
        const Line before = shownLines(edit.tab)[static_cast<std::size_t>(line)];
        ASSERT_NE(openEditor(edit.tab, line), nullptr);
        confirmEdit(edit.name);

        const Line after = shownLines(edit.tab)[static_cast<std::size_t>(line)];
        if (edit.refusal != nullptr) {
            EXPECT_EQ(prompter.messages(), std::vector<std::string>{edit.refusal});
            EXPECT_EQ(prompter.calls().at(0).icon, ui::MessageIcon::Stop);
            ASSERT_TRUE(editorOpen());
            EXPECT_EQ(window().nameEditor().dialog()->nomVfField().text(), edit.name);
            EXPECT_EQ(after, before);
            // A refused name leaves the dialog open, and the tasks stay blocked as long as it is.
            EXPECT_FALSE(menus().load->isEnabled());
            // The refused dialog has to be closed here, or the next case could not open its own.
            QTest::mouseClick(&window().nameEditor().dialog()->cancelButton(), Qt::LeftButton);
        } else {
            EXPECT_TRUE(prompter.messages().empty());
            EXPECT_FALSE(editorOpen());
            EXPECT_EQ(after, (Line{"*", before[1], before[2], edit.name.toStdString()}));
            // The stored name is measured in bytes. The count of UTF-16 units can stand for it
            // because the accepted names use only characters that take one unit in Qt and one byte
            // in Windows-1252.
            EXPECT_EQ(state.plugin
                          .lists[static_cast<std::size_t>(edit.tab)][static_cast<std::size_t>(line)]
                          .nomVf.size(),
                      static_cast<std::size_t>(edit.name.size()));
            EXPECT_EQ(window().panel().view(edit.tab).selectedLine(), line);
        }
        EXPECT_FALSE(editorOpen());
        EXPECT_EQ(window().flags().popupOpen, 0);
        EXPECT_TRUE(menus().load->isEnabled());
    }
}

// One dialog goes through the whole test: two refusals leave it open, then a name that fits is
// accepted in it. U+0100 has no place in the code page, and U+1F6E1 adds the case of a character
// made of two UTF-16 units.
TEST_F(EditTest, TextWindows1252CannotHoldIsRefusedNeverReplaced) {
    const int line = lineOf(kArmourTab, "helm");
    ASSERT_NE(openEditor(kArmourTab, line), nullptr);
    for (const QString& name :
         {QStringLiteral("Casque \u0100"), QStringLiteral("Casque \U0001F6E1")}) {
        prompter.clearCalls();
        confirmEdit(name);
        EXPECT_EQ(prompter.messages(), std::vector<std::string>{std::string(message::kNotCp1252)});
        EXPECT_TRUE(editorOpen());
        // An empty marker shows that the refused name did not turn the line into an edited one.
        EXPECT_EQ(shownLines(kArmourTab)[static_cast<std::size_t>(line)][0], "");
    }
    confirmEdit(QStringLiteral("Casque d'\u00E9b\u00E8ne \u2013 \u20AC"));
    EXPECT_FALSE(editorOpen());
    // The en dash and the euro sign lie outside Latin-1 but have Windows-1252 bytes, 0x96 and
    // 0x80. The literal is cut after \xE9 because the following "b" is a hexadecimal digit and
    // would be read as part of the escape.
    EXPECT_EQ(state.plugin.lists[kArmourTab][static_cast<std::size_t>(line)].nomVf,
              "Casque d'\xE9"
              "b\xE8ne \x96 \x80");
}

// A name the record could not hold as typed is refused; the dialog stays open with the text,
// the line unchanged. Emptying both fields is refused too, not taken as "no change".
TEST_F(EditTest, EmptyNamesAndControlCharactersAreRefused) {
    struct Case {
        QString typed;
        bool clearNomVo;
        std::string refusal;
    };
    const Case cases[] = {
        {QString(), false, "NOM VIDE TRADUCTION NON AUTORISEE."},
        {QString(), true, "NOM VIDE TRADUCTION NON AUTORISEE."},
        {QStringLiteral("Cuir") + QChar(u'\0') + QStringLiteral("asse"), false,
         "CARACTÈRE DE CONTRÔLE NON AUTORISÉ À LA POSITION 5 DU NOM."},
        {QStringLiteral("\u00C9cu\u0001"), false,
         "CARACTÈRE DE CONTRÔLE NON AUTORISÉ À LA POSITION 4 DU NOM."},
        {QStringLiteral("Bouclier\nrond"), false,
         "CARACTÈRE DE CONTRÔLE NON AUTORISÉ À LA POSITION 9 DU NOM."},
    };
    const int line = lineOf(kArmourTab, "shield");
    const Line before = shownLines(kArmourTab)[static_cast<std::size_t>(line)];
    for (const Case& edit : cases) {
        SCOPED_TRACE(edit.refusal);
        prompter.clearCalls();
        ui::EditDialog* dialog = openEditor(kArmourTab, line);
        ASSERT_NE(dialog, nullptr);
        // Clearing this field makes the two names equal, which is the condition for "no change",
        // so the check for an empty name has to win over it.
        if (edit.clearNomVo) {
            dialog->nomVoField().clear();
        }
        confirmEdit(edit.typed);
        EXPECT_EQ(prompter.messages(), std::vector<std::string>{edit.refusal});
        EXPECT_EQ(prompter.calls().at(0).icon, ui::MessageIcon::Stop);
        ASSERT_TRUE(editorOpen());
        // The field must still hold the exact text typed, control character included, so that the
        // user can correct it.
        EXPECT_EQ(dialog->nomVfField().text(), edit.typed);
        EXPECT_EQ(shownLines(kArmourTab)[static_cast<std::size_t>(line)], before);
        EXPECT_EQ(state.plugin.lists[kArmourTab][static_cast<std::size_t>(line)].nomVf,
                  "Mon bouclier");
        // The line keeps its old name through every refusal, which lets all the cases reuse the
        // same one.
        QTest::mouseClick(&dialog->cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(editorOpen());
    }
}

// "OK" changes nothing when the Nom VF equals the Nom VO field; otherwise the line is "*",
// even when the text is the one it had.
TEST_F(EditTest, UnchangedNamesKeepTheirMarker) {
    struct Case {
        const char* id;
        QString typed; // empty: leave the field as shown
        Line expected;
    };
    // The order counts: "shield" must first be confirmed with its Nom VO, which leaves it at "T",
    // because the next case turns it into "*" by confirming "Mon bouclier" unchanged. The last
    // case shows that the comparison is case-sensitive: "iron helm" differs from "Iron Helm" and
    // is stored.
    const Case cases[] = {
        {"helm", {}, {"", "helm", "Iron Helm", "Iron Helm"}},
        {"shield", QStringLiteral("Shield"), {"T", "shield", "Shield", "Mon bouclier"}},
        {"shield", {}, {"*", "shield", "Shield", "Mon bouclier"}},
        {"helm", QStringLiteral("iron helm"), {"*", "helm", "Iron Helm", "iron helm"}},
    };
    for (const Case& edit : cases) {
        SCOPED_TRACE(edit.id);
        const int line = lineOf(kArmourTab, edit.id);
        ui::EditDialog* dialog = openEditor(kArmourTab, line);
        ASSERT_NE(dialog, nullptr);
        // An empty entry confirms what the field already shows; it does not submit an empty name,
        // which would be refused.
        confirmEdit(edit.typed.isEmpty() ? dialog->nomVfField().text() : edit.typed);
        EXPECT_FALSE(editorOpen());
        EXPECT_EQ(shownLines(kArmourTab)[static_cast<std::size_t>(line)], edit.expected);
    }
}

TEST_F(EditTest, TheDialogShowsTheLineInTheCategoryLayout) {
    const int line = lineOf(kArmourTab, "shield");
    ui::EditDialog* dialog = openEditor(kArmourTab, line);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Armure");
    EXPECT_EQ(dialog->idField().text(), "shield");
    EXPECT_EQ(dialog->nomVoField().text(), "Shield");
    EXPECT_EQ(dialog->nomVfField().text(), "Mon bouclier");
    EXPECT_EQ(dialog->width(), 360);
    EXPECT_EQ(dialog->okButton().geometry(), QRect(97, 85, 75, 24));
    EXPECT_EQ(dialog->cancelButton().geometry(), QRect(220, 85, 75, 24));
    EXPECT_EQ(dialog->nomVfField().geometry(), QRect(55, 55, 280, 22));
    EXPECT_TRUE(dialog->okButton().isDefault());
    EXPECT_TRUE(dialog->okButton().isEnabled());
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        labels << label->text();
    }
    // The whole list is compared, so an extra label or another order fails too. The labels hold a
    // no-break space, which an ordinary space would not match.
    EXPECT_EQ(labels, (QStringList{"ID", "Nom\u00A0VO", "Nom\u00A0VF"}));
    const QPoint centre = window().frameGeometry().center();
    // The distance is the horizontal and vertical offsets added together, which leaves some room
    // for rounding and window frames.
    EXPECT_LE((dialog->frameGeometry().center() - centre).manhattanLength(), 30);
    for (QAction* item : menus().taskItems()) {
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
}

// The line comes from the dictionary, marked "V", so the dialog only shows it. Both ways of
// closing it must release the window and leave the marker alone.
TEST_F(EditTest, ADictionaryLineOpensWithOkGreyed) {
    const int line = lineOf(kArmourTab, "boots");
    ui::EditDialog* dialog = openEditor(kArmourTab, line);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->okButton().isEnabled());
    EXPECT_EQ(dialog->nomVfField().text(), "Bottes");

    // "Annuler" selects the line again; the close box does not.
    QTest::mouseClick(&dialog->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(window().panel().view(kArmourTab).selectedLine(), line);
    ASSERT_NE(openEditor(kArmourTab, line), nullptr);
    // The selection is removed while the dialog is open, so the -1 checked below proves that the
    // close box did not put it back.
    window().panel().view(kArmourTab).clearSelection();
    window().nameEditor().dialog()->close();
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(window().panel().view(kArmourTab).selectedLine(), -1);
    EXPECT_EQ(window().flags().popupOpen, 0);
    EXPECT_TRUE(menus().load->isEnabled());
    EXPECT_EQ(shownLines(kArmourTab)[static_cast<std::size_t>(line)][0], "V");
    EXPECT_TRUE(prompter.calls().empty());
}

// Both refusals come before a dialog exists, so openEditor() gives null and the popup flag stays
// at 0.
TEST_F(EditTest, NamelessLinesAndMasterFilesAreRefused) {
    EXPECT_EQ(openEditor(kActivatorTab, 0), nullptr);
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{"NOM VIDE TRADUCTION NON AUTORISEE."});

    // The content is the same sample whose "helm" line opens in the other tests; only the master
    // mark differs. Changing masters is off by default, hence the refusal.
    PluginBuilder master = samplePlugin();
    master.master();
    load(writePlugin(master, "master.esm"));
    prompter.clearCalls();
    EXPECT_EQ(openEditor(kArmourTab, lineOf(kArmourTab, "helm")), nullptr);
    EXPECT_EQ(prompter.messages(),
              std::vector<std::string>{
                  "    CECI EST UN FICHIER MASTER.\rVOUS NE POUVEZ PAS LE MODIFIER"
                  "\rPOUR LE MODIFIER : Fichier > Autoriser la modification des masters"});
    EXPECT_EQ(prompter.calls().at(0).title, "INFORMATION");
    EXPECT_EQ(prompter.calls().at(0).icon, ui::MessageIcon::Stop);
    EXPECT_EQ(window().flags().popupOpen, 0);
}

TEST_F(EditTest, NothingOpensWithoutASelectedLine) {
    ui::CategoryView& view = showTab(kArmourTab);
    view.clearSelection();
    menus().edit->trigger();
    EXPECT_FALSE(editorOpen());
    // A double click below the last line.
    const QPoint empty(50, view.viewport()->height() - 5);
    // The point lies 5 pixels above the bottom of the view, so the test relies on the sample
    // having too few armour lines to reach it.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, empty);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, empty);
    EXPECT_FALSE(editorOpen());
    EXPECT_TRUE(prompter.calls().empty());
}

TEST_F(EditTest, ARightClickSelectsTheLineAndEditerEditsIt) {
    const int line = lineOf(kArmourTab, "shield");
    clickLine(kArmourTab, 0);
    rightClickLine(kArmourTab, line);
    EXPECT_EQ(window().panel().view(kArmourTab).selectedLine(), line);
    EXPECT_TRUE(menus().popup->isVisible());
    // The action is triggered directly and not by a click in the menu, so the menu is closed by
    // hand first.
    menus().popup->hide();
    menus().edit->trigger();
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(window().nameEditor().dialog()->idField().text(), "shield");
}

TEST_F(EditTest, TheEnterKeyOpensTheSelectedLine) {
    const int line = lineOf(kArmourTab, "helm");
    clickLine(kArmourTab, line);
    // The key is sent to the list itself, and the line opened is the one selected by the click
    // above.
    QTest::keyClick(&window().panel().view(kArmourTab), Qt::Key_Return);
    ASSERT_TRUE(editorOpen());
    EXPECT_EQ(window().nameEditor().dialog()->idField().text(), "helm");
}

// While the dialog is open: no sort, no second dialog, no task.
TEST_F(EditTest, AnOpenDialogKeepsTheWindowFromChangingItsLines) {
    const int line = lineOf(kArmourTab, "helm");
    ASSERT_NE(openEditor(kArmourTab, line), nullptr);
    const auto before = shownLines(kArmourTab);
    // A click on a column header normally sorts; here both the order of the lines and the stored
    // direction must stay, since the edit is tied to a line number.
    clickColumn(kArmourTab, 2);
    EXPECT_EQ(shownLines(kArmourTab), before);
    EXPECT_EQ(state.sortDirection[kArmourTab], 1);

    ui::EditDialog* first = window().nameEditor().dialog();
    doubleClickLine(kArmourTab, lineOf(kArmourTab, "shield"));
    // The same pointer and the same ID show that the second double click neither replaced the
    // dialog nor moved it to another line.
    EXPECT_EQ(window().nameEditor().dialog(), first);
    EXPECT_EQ(first->idField().text(), "helm");
    EXPECT_FALSE(menus().load->isEnabled());
    EXPECT_FALSE(menus().edit->isEnabled());

    // The row it edits is the one it opened on, whatever is selected meanwhile.
    confirmEdit(QStringLiteral("Casque"));
    EXPECT_EQ(shownLines(kArmourTab)[static_cast<std::size_t>(line)][3], "Casque");
    EXPECT_EQ(window().panel().view(kArmourTab).selectedLine(), line);
}

TEST_F(EditTest, ANameLeftIsOfferedTheClosestNamesOfItsTabAndCtrlNumberTakesOne) {
    // These dictionaries are written after SetUp() has loaded its plugin, so a second load follows
    // with them in place.
    home.dictionary("Armodata.dat", {{"Boots", "Bottes"}, {"Old Iron Helm", "Vieux casque"}});
    home.dictionary("Weapdata.dat", {{"Iron Helm", "Une arme"}}); // another tab's
    load(writePlugin(samplePlugin(), "helm.esp"));
    const int line = lineOf(kArmourTab, "helm");
    ui::EditDialog* dialog = openEditor(kArmourTab, line);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->suggestionsPane(), nullptr);
    // Runs of white space are folded, so the comparison does not depend on how the pane lays out
    // its columns.
    const QString shown = dialog->suggestionsPane()->toPlainText().simplified();
    // The weapon entry matches "Iron Helm" exactly and is still absent, since only the dictionary
    // of the row's own tab counts. "Boots" is in the right dictionary but is not offered either.
    EXPECT_EQ(shown, QStringLiteral("Ctrl+1 66 % dictionnaire de noms Old Iron Helm Vieux casque"));
    // "Old" is the word the suggestion has and the row's Nom VO lacks, and it is highlighted.
    QTextCursor marked = dialog->suggestionsPane()->document()->find(QStringLiteral("Old"));
    ASSERT_FALSE(marked.isNull());
    EXPECT_EQ(marked.charFormat().background().color(), QColor(0xff, 0xd9, 0x66));

    dialog->activateWindow();
    dialog->nomVfField().setFocus();
    // Activation and focus arrive through the event loop, so the key is sent only once the field
    // really has the focus.
    ASSERT_TRUE(waitUntil([&] { return dialog->nomVfField().hasFocus(); }));
    QTest::keyClick(&dialog->nomVfField(), Qt::Key_1, Qt::ControlModifier);
    // The shortcut only fills the field; the row changes with the click on OK that follows.
    EXPECT_EQ(dialog->nomVfField().text(), QStringLiteral("Vieux casque"));
    QTest::mouseClick(&dialog->okButton(), Qt::LeftButton);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(shownLines(kArmourTab)[static_cast<std::size_t>(line)],
              (Line{"*", "helm", "Iron Helm", "Vieux casque"}));

    // A translated row is offered nothing.
    dialog = openEditor(kArmourTab, lineOf(kArmourTab, "shield"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->suggestionsPane(), nullptr);
}

} // namespace
} // namespace tradorel::test

namespace tradorel::test {
namespace {

// Three armours named "Greaves", one "Helm": the name dialog offers the name given to one to the
// other rows of the tab with the same Nom VO; No leaves them, Yes gives it to them in one step
// of the history.
TEST_F(WindowTest, TheOtherRowsWithTheSameNomVoTakeTheNameOnlyWhenAsked) {
    openWindow();
    PluginBuilder plugin;
    plugin.object("ARMO", "boots_a", "Greaves");
    plugin.object("ARMO", "boots_b", "Greaves");
    plugin.object("ARMO", "boots_c", "Greaves");
    plugin.object("ARMO", "helm", "Helm");
    load(writePlugin(plugin));
    // Sums up the tab in one string, row by row in list order: "*" for an edited row, "-" for any
    // other marker, then the stored name. One comparison thus also catches a change to a row that
    // should have been left alone.
    const auto markers = [this] {
        std::string shown;
        for (const Row& row : state.plugin.lists[kArmourTab]) {
            shown += (row.marker == Marker::Edited ? "*" : "-") + row.nomVf + ";";
        }
        return shown;
    };
    prompter.clearCalls();
    // The question comes up while confirmEdit() runs, so its answer must be queued beforehand.
    prompter.nextAnswer(false);
    ASSERT_NE(openEditor(kArmourTab, lineOf(kArmourTab, "boots_a")), nullptr);
    confirmEdit(QStringLiteral("Bottes"));
    ASSERT_EQ(prompter.calls().size(), 1u);
    // Three rows share "Greaves"; without the one being edited, two remain.
    EXPECT_EQ(prompter.calls()[0].text, "APPLIQUER AUX 2 AUTRES TEXTES IDENTIQUES ?");
    EXPECT_EQ(markers(), "*Bottes;-Greaves;-Greaves;-Helm;");

    prompter.clearCalls();
    prompter.nextAnswer(true);
    ASSERT_NE(openEditor(kArmourTab, lineOf(kArmourTab, "boots_b")), nullptr);
    confirmEdit(QStringLiteral("Bottines"));
    ASSERT_EQ(prompter.calls().size(), 1u);
    // Only "boots_c" is left to offer: "boots_a" has the same Nom VO but already carries an edited
    // name, and it keeps "Bottes" even after a Yes.
    EXPECT_EQ(prompter.calls()[0].text, "APPLIQUER AUX 1 AUTRES TEXTES IDENTIQUES ?");
    EXPECT_EQ(markers(), "*Bottes;*Bottines;*Bottines;-Helm;");
    // One undo takes back both "Bottines" and leaves the earlier, separate edit of "boots_a".
    menus().undo->trigger();
    EXPECT_EQ(markers(), "*Bottes;-Greaves;-Greaves;-Helm;");

    prompter.clearCalls();
    ASSERT_NE(openEditor(kArmourTab, lineOf(kArmourTab, "helm")), nullptr);
    confirmEdit(QStringLiteral("Casque"));
    EXPECT_TRUE(prompter.calls().empty()) << "no other Helm";
}

} // namespace
} // namespace tradorel::test
