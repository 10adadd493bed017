#pragma once

#include "app/AppState.h"
#include "translation/RememberedTexts.h"
#include "ui/CategoryPanel.h"
#include "ui/Finder.h"
#include "ui/HelpWindow.h"
#include "ui/Menus.h"
#include "ui/NameEditor.h"
#include "ui/Prompter.h"
#include "ui/SearchBar.h"
#include "ui/Spelling.h"
#include "ui/StatusCoalescer.h"
#include "ui/StatusFields.h"
#include "ui/TaskRunner.h"
#include "ui/Tasks.h"
#include "ui/TextTranslator.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QUndoStack>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace tradorel::ui {

// The main window: menus, the search bar, the category tabs, the status bar, the undo history,
// and the dispatch of every command to the operation that does the work. The state and the
// prompter are the caller's and outlive the window.
class MainWindow : public QMainWindow, private TaskUi {
    Q_OBJECT

  public:
    // Opens an address in the browser; calls its second argument, on the window thread, when no
    // browser opened it.
    using UrlOpener = std::function<void(const QUrl&, std::function<void()>)>;

    MainWindow(AppState& state, Prompter& prompter, QWidget* parent = nullptr);
    ~MainWindow() override;

    // How the help window's button shows the user guide; the desktop's browser by default.
    void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

    const Menus& menus() const { return menus_; }
    CategoryPanel& panel() { return *panel_; }
    SearchBar& searchBar() { return *searchBar_; }
    Finder& finder() { return *finder_; }
    NameEditor& nameEditor() { return *editor_; }
    TextTranslator& textTranslator() { return *texts_; }
    TaskRunner& tasks() { return *tasks_; }
    const TaskFlags& flags() const { return flags_; }
    QUndoStack& history() { return *history_; }
    // The help window, once "Aide" has opened it.
    HelpWindow* helpWindow() const { return help_; }
    QLabel& statusField(int field) { return status_.field(field); }
    StatusFields& statusFields() { return status_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    using Task = std::function<void(const TaskContext&)>;

    void connectMenus();
    void startTask(Task task);
    void taskEnded();
    // When rows marked "*", texts stored since the last save or a translation typed in the text
    // window would be lost, asks whether to drop them; true to go on. Window thread, no task
    // running.
    bool dropUnsavedWork();
    // The quit question, after the one about unsaved work; refused with the busy message while
    // a task runs.
    bool confirmQuit();
    void sortTab(int category, int column);
    void resetDatabase();
    void resetMemory();
    void storeKnownTexts();
    // "Exporter pour relecture...": the review task, with the choice of "Relecture : seulement ce
    // qui reste".
    void exportForReview();
    // "Suivant à traduire": the next row or text left after the selected line of the current
    // tab, or of the open text window, across the tabs and the kinds.
    void jumpToNextLeft();
    // The items of "Edition texte" with the texts each kind has left.
    void refreshTextItems();
    // "Autoriser la modification des masters" checked or not: kept in the configuration, and a
    // master already loaded becomes changeable or read only at once.
    void allowMasters(bool allowed);
    void showHelp();
    void openGuideInBrowser();
    void showAbout();
    void tellBusy();
    // No task runs and no popup window is open: the tabs may change.
    bool idle() const;
    // The task items usable or greyed, with undo and redo.
    void setMenusEnabled(bool enabled);
    void refreshUndoItems();
    void refreshCounts();
    // The size the configuration keeps, taken before a task may write the configuration.
    void rememberSize();

    void setStatusText(int field, std::string_view text) override;
    void showNotice(std::string_view text) override;
    void disableTaskMenus() override;
    void enableTaskMenus(Loaded loaded) override;
    void emptyTabs() override;
    void forgetUndoHistory() override;
    void openPage(const std::filesystem::path& page) override;

    AppState& state_;
    TaskFlags flags_;
    Prompter& prompter_;
    Menus menus_;
    SearchBar* searchBar_;
    CategoryPanel* panel_;
    StatusFields status_;
    Spelling spelling_;
    StatusCoalescer* statusPosts_;
    TaskRunner* tasks_;
    QUndoStack* history_;
    Finder* finder_;
    NameEditor* editor_;
    TextTranslator* texts_;
    QPointer<HelpWindow> help_;
    UrlOpener openUrl_;
    Loaded loaded_ = Loaded::Nothing;
    bool menusEnabled_ = true;
    bool countsPending_ = false;
    // The texts of the plugin, counted while no task runs.
    RowCounts textCounts_;
    // How the texts stand against the memory of texts; nothing without a memory.
    std::optional<MemoryCounts> memoryCounts_;
    // The running task showed a notice, which stays in the progress field after it.
    std::atomic<bool> noticeShown_ = false;
    // The running task emptied the tabs for a load, and then loaded a plugin.
    bool loadStarted_ = false;
    bool pluginLoaded_ = false;
    // The task thread's copy of the lists, for the tabs once the task has ended.
    std::shared_ptr<CategoryPanel::Lists> taskLists_;
    // Lines taken off the tabs, freed by the next task thread.
    std::vector<std::shared_ptr<CategoryPanel::Lists>> retiredLists_;
};

} // namespace tradorel::ui
