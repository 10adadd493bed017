/*
 * Types French text into the name dialog and the text window's translation pane, then checks which
 * words get a spelling underline and what the context menu on a word does. Each fixture prepares
 * its files and settings, opens the window, loads a plugin and clears the recorded dialogs, in
 * that order, before a test body runs. The tests read the underlined ranges from the
 * SpellUnderline found as a child of the text widget, and trigger menu actions directly instead of
 * showing the menu. Dialogs are answered by the scripted prompter, so an answer must be queued
 * before the click that asks for it.
 */
#include "WindowFixture.h"
#include "format/Cp1252.h"
#include "ui/QtText.h"
#include "ui/SpellUnderline.h"
#include "ui/TextWindow.h"
#include "ui/UiTexts.h"

#include <QTest>

namespace tradorel::test {
namespace {

constexpr int kBooks = 0; // "Edition texte": books

using Ranges = std::vector<std::pair<int, int>>;

// Pairs of start and length, counted in QString characters: an accented letter is one, although it
// takes two bytes in the UTF-8 source.
Ranges ranges(const ui::SpellUnderline& underline) {
    Ranges found;
    for (const QTextLayout::FormatRange& range : underline.underlined()) {
        found.emplace_back(range.start, range.length);
    }
    return found;
}

// Keeps the menu's order, so index 0 is the entry at the top; a separator without text gives an
// empty string.
QStringList captions(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        texts << action->text();
    }
    return texts;
}

// Matches the whole caption exactly and gives nullptr when there is none, which the tests also use
// to show that an entry is absent.
QAction* actionNamed(const QMenu& menu, const QString& caption) {
    for (QAction* action : menu.actions()) {
        if (action->text() == caption) {
            return action;
        }
    }
    return nullptr;
}

// How many pixels of `widget` are clearly red: the underline is the only red it draws.
int redPixels(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // All three limits must hold: a white pixel has red 255 but fails on green and blue,
            // and black or grey text fails as well.
            red += pixel.red() > 180 && pixel.green() < 110 && pixel.blue() < 110 ? 1 : 0;
        }
    }
    return red;
}

class SpellingTest : public WindowTest {
  protected:
    void SetUp() override {
        PluginBuilder plugin = samplePlugin();
        plugin.object("NPC_", "fargoth", "Fargoth");
        plugin.object("BOOK", "bk_note", "Note").sub("TEXT", "A short note.");
        // The French name in this pair holds both "Fargoth" and "Ald'ruhn", the words
        // ThePluginsFrenchNamesAreKnownWords expects to be known.
        home.dictionary("Npc_data.dat", {{"Fargoth", "Fargoth Ald'ruhn"}});
        openWindow();
        load(writePlugin(plugin));
        prompter.clearCalls();
    }

    // Call it only while the name dialog is open. Each call looks the underline up afresh, since
    // it belongs to the field of the current dialog.
    ui::SpellUnderline& fieldUnderline() {
        ui::EditDialog* dialog = window().nameEditor().dialog();
        EXPECT_NE(dialog, nullptr);
        auto* underline = dialog->nomVfField().findChild<ui::SpellUnderline*>();
        EXPECT_NE(underline, nullptr);
        return *underline;
    }

    // Selects the first book so that the translation pane has a line to work on. The reference
    // holds until the window is closed, as closeDropping does.
    ui::TextWindow& openBooks() {
        menus().textWindows[kBooks]->trigger();
        ui::TextWindow* texts = window().textTranslator().window();
        EXPECT_NE(texts, nullptr);
        texts->selectLine(0);
        return *texts;
    }

    // Closes the text window, dropping the text typed in it.
    void closeDropping(ui::TextWindow& texts) {
        // Queued first because the question comes up during the click. With no scripted choice the
        // prompter would pick the last button, the way back, and count the question as unscripted.
        prompter.nextChoice(1);
        QTest::mouseClick(&texts.cancelButton(), Qt::LeftButton);
        EXPECT_EQ(window().textTranslator().window(), nullptr);
    }
};

TEST_F(SpellingTest, TheNameDialogUnderlinesTheWordsTheDictionaryDoesNotKnow) {
    ASSERT_NE(openEditor(kArmourTab, lineOf(kArmourTab, "helm")), nullptr);
    QLineEdit& field = window().nameEditor().dialog()->nomVfField();
    field.setText(QString::fromUtf8("Épé de fer"));
    // "Épé" is characters 0 to 2, hence {0, 3}; "de" and "fer" are known.
    EXPECT_EQ(ranges(fieldUnderline()), (Ranges{{0, 3}}));
    const int underlined = redPixels(field);
    EXPECT_GT(underlined, 0);

    field.setText(QString::fromUtf8("Épée de fer"));
    EXPECT_EQ(ranges(fieldUnderline()), Ranges{});
    // Zero here also shows that the red counted above came from the underline and not from the
    // field's own drawing.
    EXPECT_EQ(redPixels(field), 0);
    QTest::mouseClick(&window().nameEditor().dialog()->cancelButton(), Qt::LeftButton);
}

TEST_F(SpellingTest, ASuggestionTakesTheWordsPlaceInTheNameDialog) {
    ASSERT_NE(openEditor(kArmourTab, lineOf(kArmourTab, "helm")), nullptr);
    QLineEdit& field = window().nameEditor().dialog()->nomVfField();
    field.setText(QString::fromUtf8("Épé de fer"));
    QPoint onWord(0, field.height() / 2);
    // Walks right pixel by pixel until the nearest cursor position is 2, inside "Épé", so the
    // point does not depend on the font. The width check ends the walk if that position is never
    // reached.
    while (field.cursorPositionAt(onWord) < 2 && onWord.x() < field.width()) {
        onWord.rx() += 1;
    }
    std::unique_ptr<QMenu> menu(fieldUnderline().contextMenu(onWord));
    const QStringList shown = captions(*menu);
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown[0], QString::fromUtf8("Épée")); // in the word's letter case
    EXPECT_TRUE(shown.contains(ui::fromUtf8(ui::text::kAddToDictionary)));
    menu->actions()[0]->trigger();
    EXPECT_EQ(field.text(), QString::fromUtf8("Épée de fer"));
    EXPECT_EQ(ranges(fieldUnderline()), Ranges{});
    QTest::mouseClick(&window().nameEditor().dialog()->cancelButton(), Qt::LeftButton);
}

TEST_F(SpellingTest, TheTranslationPaneUnderlinesAndSuggests) {
    ui::TextWindow& texts = openBooks();
    ui::TextPane& pane = texts.translationPane();
    pane.setPlainText(QString::fromUtf8("<DIV ALIGN=\"LEFT\">Le chevalir\nde la maizon"));
    auto* underline = pane.findChild<ui::SpellUnderline*>();
    ASSERT_NE(underline, nullptr);
    // The tag takes 18 characters and is not checked, so "Le" starts at 18 and "chevalir" at 21.
    // The line break counts as one character, which puts "maizon" at 36.
    EXPECT_EQ(ranges(*underline), (Ranges{{21, 8}, {36, 6}}));
    EXPECT_GT(redPixels(*pane.viewport()), 0);

    QTextCursor inWord(pane.document());
    // Position 24 lies within "chevalir", which covers 21 to 28.
    inWord.setPosition(24);
    std::unique_ptr<QMenu> menu(underline->contextMenu(pane.cursorRect(inWord).center()));
    EXPECT_EQ(captions(*menu).value(0), QStringLiteral("chevalier"));
    menu->actions()[0]->trigger();
    EXPECT_EQ(pane.toPlainText(),
              QString::fromUtf8("<DIV ALIGN=\"LEFT\">Le chevalier\nde la maizon"));
    // "chevalier" is one letter longer than the word it replaced, so "maizon" moves from 36 to 37.
    EXPECT_EQ(ranges(*underline), (Ranges{{37, 6}}));
    EXPECT_TRUE(texts.storeButton().isEnabled()); // a typed text, as any edit

    // A known word has only the pane's own menu.
    inWord.setPosition(19);
    menu.reset(underline->contextMenu(pane.cursorRect(inWord).center()));
    EXPECT_EQ(actionNamed(*menu, ui::fromUtf8(ui::text::kAddToDictionary)), nullptr);
    closeDropping(texts);
}

TEST_F(SpellingTest, ThePluginsFrenchNamesAreKnownWords) {
    ui::TextWindow& texts = openBooks();
    ui::TextPane& pane = texts.translationPane();
    pane.setPlainText(QString::fromUtf8("Fargoth d’Ald’ruhn, le garde de Balmorra"));
    auto* underline = pane.findChild<ui::SpellUnderline*>();
    ASSERT_NE(underline, nullptr);
    // The text has typographic apostrophes where the name has a straight one, and "d’" comes
    // before the name; neither makes the word unknown.
    EXPECT_EQ(ranges(*underline), (Ranges{{32, 8}})); // "Balmorra": no cell of that name yet
    closeDropping(texts);
}

TEST_F(SpellingTest, AddingAWordWritesThePersonalListAndKnowsIt) {
    ASSERT_NE(openEditor(kArmourTab, lineOf(kArmourTab, "helm")), nullptr);
    QLineEdit& field = window().nameEditor().dialog()->nomVfField();
    field.setText(QString::fromUtf8("Heaume dwemer"));
    ASSERT_EQ(ranges(fieldUnderline()), (Ranges{{0, 6}, {7, 6}}));
    // A point near the right edge lies past this short text, so the menu is for the last word,
    // "dwemer".
    std::unique_ptr<QMenu> menu(fieldUnderline().contextMenu(QPoint(field.width() - 10, 5)));
    QAction* add = actionNamed(*menu, ui::fromUtf8(ui::text::kAddToDictionary));
    ASSERT_NE(add, nullptr);
    add->trigger();
    // Only the added word becomes known; "Heaume" stays underlined, and the open field is checked
    // again without being retyped.
    EXPECT_EQ(ranges(fieldUnderline()), (Ranges{{0, 6}}));
    EXPECT_EQ(readFile(home.home / "dataextra" / "Mots.txt"), "dwemer\n");
    QTest::mouseClick(&window().nameEditor().dialog()->cancelButton(), Qt::LeftButton);

    // Known in the text window too, and in the next session.
    ui::TextWindow& texts = openBooks();
    // The list holds "dwemer" in small letters, and the capital form is accepted too.
    texts.translationPane().setPlainText(QStringLiteral("Dwemer"));
    EXPECT_EQ(ranges(*texts.translationPane().findChild<ui::SpellUnderline*>()), Ranges{});
    closeDropping(texts);
    // A new checker shares no memory with the window's own, so it can know the word only from the
    // file.
    EXPECT_TRUE(
        SpellChecker(state.spellingDictionary, state.paths.personalWordList()).isKnown("dwemer"));
}

class NoDictionaryTest : public WindowTest {
  protected:
    void SetUp() override {
        // Points to a dictionary that does not exist, and must be set before the window opens.
        state.spellingDictionary = home.home / "missing" / "fr_FR";
        openWindow();
        load(writePlugin(samplePlugin()));
        prompter.clearCalls();
    }
};

TEST_F(NoDictionaryTest, NothingIsUnderlinedAndTheStatusBarSaysSoOnce) {
    ASSERT_NE(openEditor(kArmourTab, lineOf(kArmourTab, "helm")), nullptr);
    QLineEdit& field = window().nameEditor().dialog()->nomVfField();
    field.setText(QStringLiteral("Zzqx wwv"));
    auto* underline = field.findChild<ui::SpellUnderline*>();
    ASSERT_NE(underline, nullptr);
    EXPECT_EQ(ranges(*underline), Ranges{});
    EXPECT_EQ(window().statusFields().field(1).text(),
              ui::fromUtf8(ui::text::kNoSpellingDictionary));
    std::unique_ptr<QMenu> menu(underline->contextMenu(QPoint(10, 5)));
    EXPECT_EQ(actionNamed(*menu, ui::fromUtf8(ui::text::kAddToDictionary)), nullptr);
    menu.reset();
    confirmEdit(QStringLiteral("Zzqx wwv"));
    // Column 3 is the French name: without a dictionary the edit is still stored as typed.
    EXPECT_EQ(shownLines(kArmourTab)[static_cast<std::size_t>(lineOf(kArmourTab, "helm"))][3],
              "Zzqx wwv");

    // Emptied so that a second notice would show: the field must still be empty after the editor
    // opens again.
    window().statusFields().field(1).clear();
    ASSERT_NE(openEditor(kArmourTab, lineOf(kArmourTab, "helm")), nullptr);
    EXPECT_EQ(window().statusFields().field(1).text(), QString());
    QTest::mouseClick(&window().nameEditor().dialog()->cancelButton(), Qt::LeftButton);
}

} // namespace
} // namespace tradorel::test
