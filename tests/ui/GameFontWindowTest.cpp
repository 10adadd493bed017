#include "WindowFixture.h"
#include "app/Configuration.h"
#include "translation/LongText.h"
#include "ui/GameFontMarks.h"
#include "ui/TextTranslator.h"
#include "ui/TextWindow.h"

#include <QTest>

namespace tradorel::test {
namespace {

// The characters the game's fonts lack, as the user types them.
const QString kHeart = QStringLiteral("C\u0153ur d\u2019acier\u2026");

class GameFontWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        openWindow();
        PluginBuilder plugin = samplePlugin();
        plugin.object("BOOK", "bk_note", "Note").text("TEXT", "A note.");
        load(writePlugin(plugin));
        prompter.clearCalls();
    }
};

// The name dialog marks the field while it holds such characters and names them.
TEST_F(GameFontWindowTest, TheNameDialogMarksTheCharactersTheFontsLack) {
    ui::EditDialog* dialog = openEditor(kArmourTab, lineOf(kArmourTab, "helm"));
    ASSERT_NE(dialog, nullptr);
    QLineEdit& field = dialog->nomVfField();
    const auto* marks = field.findChild<ui::GameFontMarks*>();
    ASSERT_NE(marks, nullptr);
    const QColor plain = field.palette().color(QPalette::Base);
    EXPECT_EQ(marks->marked(), QString());
    EXPECT_EQ(field.toolTip(), QString());

    field.setText(kHeart);
    EXPECT_EQ(marks->marked(), QStringLiteral("\u0153\u2019\u2026"));
    EXPECT_NE(field.palette().color(QPalette::Base), plain);
    EXPECT_TRUE(field.toolTip().startsWith(QStringLiteral("Absents de la police du jeu")));
    EXPECT_TRUE(field.toolTip().endsWith(QStringLiteral("\u0153 \u2019 \u2026")));

    field.setText(QStringLiteral("Casque \u00E0 \u00AB cornes \u00BB"));
    EXPECT_EQ(marks->marked(), QString());
    EXPECT_EQ(field.palette().color(QPalette::Base), plain);
    EXPECT_EQ(field.toolTip(), QString());
    QTest::mouseClick(&dialog->cancelButton(), Qt::LeftButton);
}

// The text window puts each such character of the translation on a background of its own.
TEST_F(GameFontWindowTest, TheTextWindowMarksEachCharacterTheFontsLack) {
    menus().textWindows[0]->trigger();
    ui::TextWindow* texts = window().textTranslator().window();
    ASSERT_NE(texts, nullptr);
    texts->selectLine(0);
    ui::TextPane& pane = texts->translationPane();
    pane.setPlainText(QStringLiteral("\u00AB Un c\u0153ur \u00BB \u2013 l\u2019\u00E9t\u00E9"));
    const QList<QTextEdit::ExtraSelection> marks = pane.extraSelections();
    ASSERT_EQ(marks.size(), 3);
    EXPECT_EQ(marks[0].cursor.selectedText(), QStringLiteral("\u0153"));
    EXPECT_EQ(marks[1].cursor.selectedText(), QStringLiteral("\u2013"));
    EXPECT_EQ(marks[2].cursor.selectedText(), QStringLiteral("\u2019"));
    EXPECT_FALSE(pane.toolTip().isEmpty());
    pane.setPlainText(QStringLiteral("Un c\u00E9"));
    EXPECT_TRUE(pane.extraSelections().isEmpty());
    EXPECT_TRUE(pane.toolTip().isEmpty());
    QTest::mouseClick(&texts->cancelButton(), Qt::LeftButton);
}

// The item is off by default; checked, it is kept after the usual lines of Tradorel.ini and a
// save writes the characters the fonts draw; unchecked, the file is as before and a save writes
// what was typed.
TEST_F(GameFontWindowTest, TheMenuItemIsKeptOnlyWhenCheckedAndTheSaveFollowsIt) {
    ASSERT_TRUE(menus().gameFont->isCheckable());
    EXPECT_FALSE(menus().gameFont->isChecked());
    const std::filesystem::path ini = home.home / "Tradorel.ini";
    editName(kArmourTab, "helm", kHeart);

    menus().gameFont->trigger();
    EXPECT_TRUE(readConfiguration(ini).gameFont);
    EXPECT_NE(readFile(ini).find(";\r\n[Police]\r\nCaracteresPoliceDuJeu = 1\r\n"),
              std::string::npos);
    prompter.nextFile(home.home / "drawn.esp");
    run(menus().saveAs);
    EXPECT_NE(readFile(home.home / "drawn.esp").find("Coeur d'acier..."), std::string::npos);
    // What was typed stays in the row.
    EXPECT_EQ(
        state.plugin.lists[kArmourTab][static_cast<std::size_t>(lineOf(kArmourTab, "helm"))].nomVf,
        "C\x9Cur d\x92"
        "acier\x85");

    menus().gameFont->trigger();
    EXPECT_FALSE(readConfiguration(ini).gameFont);
    EXPECT_EQ(readFile(ini).find("[Police]"), std::string::npos);
    EXPECT_TRUE(readFile(ini).ends_with("[Save Path]\r\nSavePath = " + home.home.path().string() +
                                        "/\r\n"));
    storeText(0, 0, QStringLiteral("Le c\u0153ur\u2026"));
    prompter.nextFile(home.home / "typed.esp");
    run(menus().saveAs);
    EXPECT_NE(readFile(home.home / "typed.esp").find("Le c\x9Cur\x85"), std::string::npos);
}

} // namespace
} // namespace tradorel::test
