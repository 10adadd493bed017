#pragma once

#include "ScriptedPrompter.h"
#include "app/AppState.h"
#include "support/HomeFixture.h"
#include "ui/MainWindow.h"

#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tradorel::test {

// Tab numbers used by the tests.
inline constexpr int kCellTab = 0;
inline constexpr int kActivatorTab = 3;
inline constexpr int kArmourTab = 5;

// A plugin with a line of every kind: in "Armure" a name nothing knows ("Iron Helm", marker
// empty), one of the shipped dictionary ("Boots", "V") and one of the external database
// ("Shield", "T"); a nameless activator ("N"); a cell ("Balmora").
PluginBuilder samplePlugin();

// The texts of the labels inside `owner` whose access letter leads to `control`.
QStringList labelsOf(const QWidget& owner, const QWidget& control);

// Releases a task that waits in a scripted question; answers No if the test forgot to.
class Gate {
  public:
    ~Gate() { open(false); }
    std::function<bool()> answer() {
        auto future = promise_.get_future().share();
        return [future] { return future.get(); };
    }
    void open(bool yes) {
        if (!opened_) {
            opened_ = true;
            promise_.set_value(yes);
        }
    }

  private:
    std::promise<bool> promise_;
    bool opened_ = false;
};

// The real main window over a home folder of its own (dictionaries, external database,
// configuration), shown offscreen and driven with real clicks and a scripted prompter.
class WindowTest : public ::testing::Test {
  protected:
    WindowTest();
    ~WindowTest() override;

    // Builds the window (after the test has written its configuration, if any).
    void openWindow();
    ui::MainWindow& window() { return *window_; }
    const ui::Menus& menus() { return window_->menus(); }

    std::filesystem::path writePlugin(const PluginBuilder& plugin,
                                      const std::string& name = "mod.esp") {
        return home.plugin(plugin, name);
    }
    // Chooses `plugin` in the load dialog and waits for the load to end.
    void load(const std::filesystem::path& plugin);
    // Triggers a menu item and waits for the task it may start.
    void run(QAction* action);
    // Waits until `done` holds, serving the window's events; false after a few seconds.
    bool waitUntil(const std::function<bool()>& done);

    // The four texts of every line the tab shows, in UTF-8.
    std::vector<std::vector<std::string>> shownLines(int category);
    int lineOf(int category, const std::string& id);
    ui::CategoryView& showTab(int category);
    void clickLine(int category, int line);
    void doubleClickLine(int category, int line);
    void rightClickLine(int category, int line);
    void clickColumn(int category, int column);
    // Double-clicks the line and returns the dialog it opened, if any.
    ui::EditDialog* openEditor(int category, int line);
    void confirmEdit(const QString& nomVf);
    // Gives the line of `id` the name `nomVf` through the edit dialog.
    void editName(int category, const std::string& id, const QString& nomVf);
    // Stores `text` for `line` of the text window of menu item `textItem`, then closes it.
    void storeText(int textItem, int line, const QString& text);

    HomeFixture home;
    // Checks French spelling with the tiny dictionary of writeSpellingDictionary.
    AppState state;
    ScriptedPrompter prompter;
    std::vector<QUrl> openedUrls;

  private:
    std::unique_ptr<ui::MainWindow> window_;
};

} // namespace tradorel::test
