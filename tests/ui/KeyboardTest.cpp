/*
 * Drives the window with key presses alone, from loading a plugin to searching, editing, undoing,
 * redoing and saving. Keys go to whatever widget has the focus, so each step starts where the one
 * before left it, and the tests check or wait for the focus at the turning points. Files and
 * answers are queued in the prompter before the key that asks for them, and the tasks are waited
 * for before their results are read.
 */
#include "WindowFixture.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

namespace tradorel::test {
namespace {

// The whole window used without a mouse: every key goes to the widget that has the focus.
class KeyboardTest : public WindowTest {
  protected:
    void SetUp() override {
        openWindow();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    // With no focused widget Qt returns null; the window then takes the key, so a shortcut still
    // has a target.
    QWidget* focus() {
        QWidget* has = QApplication::focusWidget();
        return has != nullptr ? has : &window();
    }
    void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focus(), pressed, modifiers);
    }
    void type(const QString& text) { QTest::keyClicks(focus(), text); }
};

TEST_F(KeyboardTest, LoadFindEditAndSaveFromTheKeyboardAlone) {
    const auto plugin = writePlugin(samplePlugin());
    prompter.nextFile(plugin);
    key(Qt::Key_O, Qt::ControlModifier);
    window().tasks().waitForIdle();
    ASSERT_EQ(state.plugin.path, plugin);

    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(focus(), &window().searchBar().field());
    type(QStringLiteral("iron"));
    key(Qt::Key_Return);
    ASSERT_EQ(window().panel().currentCategory(), kArmourTab);
    ASSERT_EQ(window().panel().view(kArmourTab).selectedLine(), lineOf(kArmourTab, "helm"));

    key(Qt::Key_F2);
    ui::EditDialog* dialog = window().nameEditor().dialog();
    ASSERT_NE(dialog, nullptr);
    // The focus may reach the field only after some events are handled, and text typed earlier
    // would go to another widget.
    ASSERT_TRUE(waitUntil([&] { return focus() == &dialog->nomVfField(); }));
    // Selects the name already in the field, so that the typed text replaces it.
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("Casque de fer"));
    key(Qt::Key_Return);
    ASSERT_EQ(window().nameEditor().dialog(), nullptr);
    EXPECT_EQ(shownLines(kArmourTab)[static_cast<std::size_t>(lineOf(kArmourTab, "helm"))],
              (std::vector<std::string>{"*", "helm", "Iron Helm", "Casque de fer"}));

    // Back on the tabs, the edit is undone and redone.
    ASSERT_TRUE(waitUntil([&] { return focus() == &window().panel().view(kArmourTab); }));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state.plugin.lists[kArmourTab][0].marker, Marker::None);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state.plugin.lists[kArmourTab][0].marker, Marker::Edited);

    // Saving asks a question, so its answer is queued first.
    prompter.nextAnswer(true);
    key(Qt::Key_S, Qt::ControlModifier);
    window().tasks().waitForIdle();
    EXPECT_NE(readFile(plugin).find("Casque de fer"), std::string::npos);
    EXPECT_TRUE(prompter.scriptUsedUp());
    EXPECT_TRUE(prompter.messages().empty());
}

// Alt and the underlined letter open a menu of the menu bar.
TEST_F(KeyboardTest, AltAndTheAccessLetterOpenAMenu) {
    struct Case {
        Qt::Key letter;
        const char* title;
    } cases[] = {{Qt::Key_F, "&Fichier"}, {Qt::Key_E, "&Edition"}, {Qt::Key_T, "Edition &texte"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        window().activateWindow();
        key(test.letter, Qt::AltModifier);
        QMenu* opened = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return opened != nullptr;
        }));
        EXPECT_EQ(opened->title(), test.title);
        // Left open, this menu would still be the active popup when the next letter is tried.
        opened->close();
    }
}

} // namespace
} // namespace tradorel::test
