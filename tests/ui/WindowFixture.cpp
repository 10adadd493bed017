/*
 * Prepares a small home folder, opens the real main window on it and turns test steps into mouse
 * clicks, menu triggers and scripted answers. The constructor writes the data files, openWindow
 * starts the program on them, and the other helpers need the window it creates. Clicks are aimed
 * at positions computed from the view, while results are read back as text from the table model.
 * Lines are numbered as currently shown, so a number taken before a sort may point to another line
 * afterwards.
 */
#include "WindowFixture.h"

#include "app/StartUp.h"
#include "support/SpellingDictionary.h"
#include "ui/QtText.h"
#include "ui/TextTranslator.h"
#include "ui/TextWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QTest>

namespace tradorel::test {

PluginBuilder samplePlugin() {
    PluginBuilder plugin;
    plugin.record("CELL").text("NAME", "Balmora");
    plugin.object("ACTI", "lever", "");
    plugin.object("ARMO", "helm", "Iron Helm");
    plugin.object("ARMO", "boots", "Boots");
    plugin.object("ARMO", "shield", "Shield");
    return plugin;
}

// Searches nested children too, and compares buddies by address; the list is empty when no label
// leads to the control.
QStringList labelsOf(const QWidget& owner, const QWidget& control) {
    QStringList texts;
    for (const QLabel* label : owner.findChildren<QLabel*>()) {
        if (label->buddy() == &control) {
            texts << label->text();
        }
    }
    return texts;
}

WindowTest::WindowTest() {
    home.dictionary("Armodata.dat", {{"Boots", "Bottes"}});
    home.externalDatabase({{"FFFF", "FFFF"}, {"Shield", "Mon bouclier"}});
    // A dictionary of a few words, whether or not the system has a French one.
    state.spellingDictionary = writeSpellingDictionary(home.home / "hunspell");
}

// Running tasks end first and the window goes next, while the state and prompter it was given
// still exist. The check comes last so that questions asked during closing count as well.
WindowTest::~WindowTest() {
    if (window_) {
        window_->tasks().waitForIdle();
        window_.reset();
    }
    EXPECT_EQ(prompter.unscripted(), 0) << "a dialog the test did not expect";
}

void WindowTest::openWindow() {
    startUp(state, home.home.path());
    window_ = std::make_unique<ui::MainWindow>(state, prompter);
    // Set before the window is shown, so that links are recorded in openedUrls instead of being
    // opened.
    window_->setUrlOpener(
        [this](const QUrl& url, const std::function<void()>&) { openedUrls.push_back(url); });
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
}

void WindowTest::load(const std::filesystem::path& plugin) {
    // The file is queued before the menu item asks for it. With unsaved work pending, the caller
    // must also queue the answer to the warning beforehand.
    prompter.nextFile(plugin);
    run(menus().load);
}

void WindowTest::run(QAction* action) {
    action->trigger();
    window_->tasks().waitForIdle();
}

bool WindowTest::waitUntil(const std::function<bool()>& done) {
    // Events are processed between checks, for up to 10,000 ms, so work delivered through the
    // event loop can make the condition true.
    return QTest::qWaitFor(done, 10000);
}

std::vector<std::vector<std::string>> WindowTest::shownLines(int category) {
    const ui::CategoryTableModel& model = window_->panel().model(category);
    std::vector<std::vector<std::string>> lines;
    for (int line = 0; line < model.rowCount(); ++line) {
        std::vector<std::string>& texts = lines.emplace_back();
        for (int column = 0; column < model.columnCount(); ++column) {
            texts.push_back(
                model.data(model.index(line, column), Qt::DisplayRole).toString().toStdString());
        }
    }
    return lines;
}

int WindowTest::lineOf(int category, const std::string& id) {
    const auto lines = shownLines(category);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (lines[line][1] == id) {
            return static_cast<int>(line);
        }
    }
    // Records a failure without stopping the test, so -1 is not usable as an index.
    ADD_FAILURE() << "no line " << id << " in tab " << category;
    return -1;
}

ui::CategoryView& WindowTest::showTab(int category) {
    window_->panel().tabs().setCurrentIndex(category);
    return window_->panel().view(category);
}

namespace {

// The result is in viewport coordinates, which is why the helpers below send their events to the
// viewport and not to the view. Nothing is scrolled, so the line must already be visible.
QPoint centreOf(ui::CategoryView& view, int line) {
    return view.visualRect(view.model()->index(line, 1)).center();
}

} // namespace

void WindowTest::clickLine(int category, int line) {
    ui::CategoryView& view = showTab(category);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOf(view, line));
}

void WindowTest::doubleClickLine(int category, int line) {
    ui::CategoryView& view = showTab(category);
    const QPoint at = centreOf(view, line);
    // Qt's item views accept a double click only on the item that was pressed just before, hence
    // the single click first.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
}

void WindowTest::rightClickLine(int category, int line) {
    ui::CategoryView& view = showTab(category);
    const QPoint at = centreOf(view, line);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view.viewport(), &event);
}

void WindowTest::clickColumn(int category, int column) {
    QHeaderView* header = showTab(category).horizontalHeader();
    // The middle of the header section: one starting at 200 and 80 wide is clicked at 240.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The dialog is still open on return; the caller confirms or closes it.
ui::EditDialog* WindowTest::openEditor(int category, int line) {
    doubleClickLine(category, line);
    return window_->nameEditor().dialog();
}

void WindowTest::confirmEdit(const QString& nomVf) {
    ui::EditDialog* dialog = window_->nameEditor().dialog();
    ASSERT_NE(dialog, nullptr);
    dialog->nomVfField().setText(nomVf);
    QTest::mouseClick(&dialog->okButton(), Qt::LeftButton);
}

void WindowTest::editName(int category, const std::string& id, const QString& nomVf) {
    ASSERT_NE(openEditor(category, lineOf(category, id)), nullptr);
    confirmEdit(nomVf);
}

void WindowTest::storeText(int textItem, int line, const QString& text) {
    menus().textWindows[static_cast<std::size_t>(textItem)]->trigger();
    ui::TextWindow* texts = window_->textTranslator().window();
    ASSERT_NE(texts, nullptr);
    texts->selectLine(line);
    texts->translationPane().setPlainText(text);
    // Storing leaves the window open, and an open popup keeps undo disabled, so the cancel button
    // then closes it; the stored text remains.
    QTest::mouseClick(&texts->storeButton(), Qt::LeftButton);
    QTest::mouseClick(&texts->cancelButton(), Qt::LeftButton);
}

} // namespace tradorel::test
