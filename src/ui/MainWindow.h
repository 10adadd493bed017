#pragma once

#include "core/AppState.h"
#include "ui/CategoryPanel.h"
#include "ui/Menus.h"
#include "ui/NameEditor.h"
#include "ui/Prompter.h"
#include "ui/StatusCoalescer.h"
#include "ui/TaskRunner.h"
#include "ui/Tasks.h"
#include "ui/TextTranslator.h"

#include <QLabel>
#include <QMainWindow>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace tradorel::ui {

// The main window: menus, the category tabs, the two-field status bar, and the dispatch of
// every command to the operation that does the work. The state and the prompter are the
// caller's and outlive the window.
class MainWindow : public QMainWindow, private TaskUi {
    Q_OBJECT

  public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    MainWindow(AppState& state, Prompter& prompter, QWidget* parent = nullptr);
    ~MainWindow() override;

    // How "Aide" shows the user guide; the desktop's browser by default.
    void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

    const Menus& menus() const { return menus_; }
    CategoryPanel& panel() { return *panel_; }
    NameEditor& nameEditor() { return *editor_; }
    TextTranslator& textTranslator() { return *texts_; }
    TaskRunner& tasks() { return *tasks_; }
    QLabel& statusField(int field) { return *fields_[static_cast<std::size_t>(field)]; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    using Task = void (*)(const TaskContext&);

    void startTask(Task task);
    void taskEnded();
    // When rows marked "*" or texts stored since the last save would be lost, asks whether to
    // drop them; true to go on. Window thread, no task running.
    bool dropUnsavedWork();
    // The quit question, after the one about unsaved work; refused with the busy message while
    // a task runs.
    bool confirmQuit();
    void sortTab(int category, int column);
    void resetDatabase();
    void showHelp();
    void showAbout();
    void tellBusy();

    void setStatusText(int field, std::string_view text) override;
    void disableTaskMenus() override;
    void enableTaskMenus(bool pluginLoaded) override;
    void emptyTabs() override;

    AppState& state_;
    Prompter& prompter_;
    Menus menus_;
    CategoryPanel* panel_;
    std::array<QLabel*, 2> fields_{};
    StatusCoalescer* status_;
    TaskRunner* tasks_;
    NameEditor* editor_;
    TextTranslator* texts_;
    UrlOpener openUrl_;
    // The task thread's copy of the lists, for the tabs once the task has ended.
    std::shared_ptr<CategoryPanel::Lists> taskLists_;
    // Lines taken off the tabs, freed by the next task thread.
    std::vector<std::shared_ptr<CategoryPanel::Lists>> retiredLists_;
};

} // namespace tradorel::ui
