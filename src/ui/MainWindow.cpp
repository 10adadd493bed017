/*
 * Builds the main window and shares the loaded plugin between the window thread and one task
 * thread. A task goes through startTask(), works on the state, and reaches the window through the
 * methods at the end, which pass status texts on or queue calls to the window thread. When it
 * ends, taskEnded() puts the lists copied by the task thread in the tabs and the state belongs to
 * the window again. Until then, commands here that read or change the plugin check busy() or
 * idle() first. Edits go through the undo history, whose signals refresh the counts and the undo
 * items.
 */
#include "ui/MainWindow.h"

#include "app/ReviewPage.h"
#include "app/Sorting.h"
#include "app/WorkLeft.h"
#include "catalogue/Messages.h"
#include "translation/KnownTexts.h"
#include "translation/UnsavedWork.h"
#include "ui/BrowserOpener.h"
#include "ui/DatabaseReset.h"
#include "ui/QtText.h"
#include "ui/UiTexts.h"
#include "ui/UndoCommands.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace tradorel::ui {
namespace {

// The configured size is taken as read, only kept from being unusably small.
constexpr int kSmallestWidth = 200;
constexpr int kSmallestHeight = 150;
// At most about thirty status-bar repaints a second, however fast a task reports.
constexpr std::chrono::milliseconds kStatusInterval{33};

// Each side is raised to its minimum by itself and has no upper limit: 100 by 600 becomes 200 by
// 600.
QSize configuredSize(const Settings& settings) {
    return {std::max<int>(settings.windowLargeur, kSmallestWidth),
            std::max<int>(settings.windowHauteur, kSmallestHeight)};
}

} // namespace

// The order of creation matters: the finder takes the panel, both editors take the panel and the
// history, and connectMenus() connects to the task runner, the finder and the editors, so it comes
// after them.
MainWindow::MainWindow(AppState& state, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), state_(state), prompter_(prompter),
      status_(*statusBar(), configuredSize(state.settings).width()),
      spelling_(state, prompter, [this](const QString& text) { status_.show(1, text); }),
      openUrl_([this](const QUrl& url, std::function<void()> notOpened) {
          openInBrowser(url, *this, std::move(notOpened));
      }) {
    setWindowTitle(fromUtf8(ui::windowTitle()));
    menus_ = Menus::create(*menuBar(), *this);

    // The search bar, then the frame down to the status bar, 5 pixels from the sides; the frame
    // places its tab panel itself.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->setSpacing(0);
    searchBar_ = new SearchBar(central);
    panel_ = new CategoryPanel(state_, central);
    layout->addWidget(searchBar_);
    layout->addWidget(panel_, 1);
    setCentralWidget(central);

    // The client area, menu bar included, as configured.
    resize(configuredSize(state_.settings));
    // Without a screen the position is left to the system. Otherwise the two centres are made to
    // meet: with 1920 by 1040 available and a window of 800 by 600, (959, 519) less (399, 299)
    // places it at (560, 220).
    if (const QScreen* shown = screen()) {
        move(shown->availableGeometry().center() - rect().center());
    }

    statusPosts_ =
        new StatusCoalescer([this](int field, const QString& text) { status_.show(field, text); },
                            kStatusInterval, this);
    tasks_ = new TaskRunner(flags_, this);
    history_ = new QUndoStack(this);
    finder_ = new Finder(*panel_, this);
    editor_ = new NameEditor(state_, flags_, prompter_, *panel_, *history_, spelling_, *this);
    texts_ = new TextTranslator(state_, flags_, prompter_, *panel_, *history_, spelling_, *this);
    connectMenus();

    connect(panel_, &CategoryPanel::lineActivated, editor_, &NameEditor::open);
    connect(panel_, &CategoryPanel::contextMenuWanted, this,
            [this](int, const QPoint& at) { menus_.popup->popup(at); });
    connect(panel_, &CategoryPanel::columnClicked, this, &MainWindow::sortTab);
    connect(panel_, &CategoryPanel::linesChanged, this, [this] {
        finder_->linesChanged();
        refreshCounts();
    });
    connect(&panel_->tabs(), &QTabWidget::currentChanged, this, &MainWindow::refreshCounts);
    connect(editor_, &NameEditor::opened, this, [this] { setMenusEnabled(false); });
    connect(editor_, &NameEditor::closed, this, [this] { setMenusEnabled(true); });
    // While the text window is open its own Ctrl+J goes to the next text; two shortcuts on the
    // same keys would cancel each other.
    connect(texts_, &TextTranslator::opened, this, [this] {
        setMenusEnabled(false);
        menus_.nextLeft->setEnabled(false);
    });
    connect(texts_, &TextTranslator::closed, this, [this] {
        setMenusEnabled(true);
        menus_.nextLeft->setEnabled(true);
    });
    connect(texts_, &TextTranslator::nextLeftWanted, this, &MainWindow::jumpToNextLeft);
    // Every edit, stored text, undo and redo goes through the history: the counts follow it.
    connect(history_, &QUndoStack::indexChanged, this, &MainWindow::refreshCounts);
    connect(tasks_, &TaskRunner::taskEnded, this, &MainWindow::taskEnded);
    connect(history_, &QUndoStack::canUndoChanged, this, &MainWindow::refreshUndoItems);
    connect(history_, &QUndoStack::canRedoChanged, this, &MainWindow::refreshUndoItems);

    connect(searchBar_, &SearchBar::textEdited, this, [this](const QString& text) {
        searchBar_->hitsLabel().clear(); // counted again once the typing pauses
        finder_->setText(text);
    });
    connect(searchBar_, &SearchBar::nextWanted, finder_, &Finder::next);
    connect(searchBar_, &SearchBar::previousWanted, finder_, &Finder::previous);
    connect(searchBar_, &SearchBar::leaveWanted, this,
            [this] { panel_->view(panel_->currentCategory()).setFocus(); });
    connect(searchBar_, &SearchBar::filterChosen, this, [this](int choice) {
        const auto& choices = rowFilterChoices();
        // A choice outside the table, such as -1, is ignored. The sign is tested before the cast,
        // which would turn -1 into a huge index.
        if (choice >= 0 && static_cast<std::size_t>(choice) < choices.size()) {
            panel_->setRowFilter(choices[static_cast<std::size_t>(choice)].filter);
            finder_->linesChanged();
        }
    });
    connect(finder_, &Finder::countChanged, this,
            [this] { searchBar_->hitsLabel().setText(finder_->countText()); });
    refreshCounts();
}

void MainWindow::connectMenus() {
    connect(menus_.load, &QAction::triggered, this, [this] {
        // While a task runs, the question about unsaved work is skipped, because the task owns the
        // state; startTask() then refuses and tells the user that the program is busy.
        if (tasks_->busy() || dropUnsavedWork()) {
            startTask(loadTask);
        }
    });
    connect(menus_.save, &QAction::triggered, this, [this] { startTask(saveTask); });
    connect(menus_.saveAs, &QAction::triggered, this, [this] { startTask(saveAsTask); });
    connect(menus_.exportReview, &QAction::triggered, this, &MainWindow::exportForReview);
    connect(menus_.translateMod, &QAction::triggered, this,
            [this] { startTask(translateModTask); });
    connect(menus_.quit, &QAction::triggered, this, [this] {
        // confirmQuit() leaves quitRequested set, so the closeEvent() that close() brings does not
        // ask a second time.
        if (confirmQuit()) {
            close();
        }
    });
    connect(menus_.undo, &QAction::triggered, this, [this] {
        if (idle()) {
            history_->undo();
        }
    });
    connect(menus_.redo, &QAction::triggered, this, [this] {
        if (idle()) {
            history_->redo();
        }
    });
    connect(menus_.find, &QAction::triggered, searchBar_, &SearchBar::focusField);
    connect(menus_.findNext, &QAction::triggered, finder_, &Finder::next);
    connect(menus_.findPrevious, &QAction::triggered, finder_, &Finder::previous);
    connect(menus_.nextLeft, &QAction::triggered, this, &MainWindow::jumpToNextLeft);
    connect(menus_.texts, &QMenu::aboutToShow, this, &MainWindow::refreshTextItems);
    connect(menus_.resetDatabase, &QAction::triggered, this, &MainWindow::resetDatabase);
    connect(menus_.resetMemory, &QAction::triggered, this, &MainWindow::resetMemory);
    connect(menus_.applyKnownTexts, &QAction::triggered, this, &MainWindow::storeKnownTexts);
    // The three check boxes below get their stored value before their signal is connected, so
    // starting the program does not write the configuration again.
    menus_.linkTopics->setChecked(state_.settings.linkTopics);
    connect(menus_.linkTopics, &QAction::toggled, this, [this](bool checked) {
        // The choice holds for this session even when it cannot be written; the user is only told
        // of the failure.
        state_.settings.linkTopics = checked;
        if (auto error = writeConfiguration(state_.paths.configuration(), state_.settings)) {
            prompter_.tell(message::kInformationTitle, userMessage(*error), MessageIcon::Warning);
        }
    });
    menus_.gameFont->setChecked(state_.settings.gameFont);
    connect(menus_.gameFont, &QAction::toggled, this, [this](bool checked) {
        state_.settings.gameFont = checked;
        if (auto error = writeConfiguration(state_.paths.configuration(), state_.settings)) {
            prompter_.tell(message::kInformationTitle, userMessage(*error), MessageIcon::Warning);
        }
    });
    menus_.allowMasters->setChecked(state_.settings.allowMasters);
    // Set by hand, because allowMasters() is not connected yet and so did not hear the
    // setChecked() above.
    state_.mastersChangeable = state_.settings.allowMasters;
    connect(menus_.allowMasters, &QAction::toggled, this, &MainWindow::allowMasters);
    connect(menus_.help, &QAction::triggered, this, &MainWindow::showHelp);
    connect(menus_.about, &QAction::triggered, this, &MainWindow::showAbout);
    connect(menus_.edit, &QAction::triggered, this,
            [this] { editor_->open(panel_->currentCategory()); });
    // The items of "Edition texte", in the order of the long-text kinds.
    for (std::size_t item = 0; item < menus_.textWindows.size(); ++item) {
        connect(menus_.textWindows[item], &QAction::triggered, this,
                [this, item] { texts_->open(static_cast<int>(item)); });
    }
}

MainWindow::~MainWindow() {
    // The task may still reach the window; it must end before the window goes.
    tasks_->waitForIdle();
    // The children report their own destruction (tabs removed, history emptied): none of it may
    // reach a window that is no longer whole.
    for (QObject* child : std::initializer_list<QObject*>{panel_, &panel_->tabs(), history_,
                                                          finder_, searchBar_, editor_, texts_}) {
        // This cuts only the connections that end at this window; those between the children stay.
        child->disconnect(this);
    }
}

void MainWindow::startTask(Task task) {
    // An open popup stops the start without any message.
    if (flags_.popupOpen != 0) {
        return;
    }
    // With a task already running nothing is touched here: the settings are part of the state that
    // task holds, and the notice flag concerns its status text.
    if (!tasks_->busy()) {
        rememberSize();
        noticeShown_ = false;
    }
    // Shared by both threads in turn: the task thread fills the lists, and taskEnded() reads them
    // once that thread has finished, so they need no lock.
    auto lists = std::make_shared<CategoryPanel::Lists>();
    auto work = [this, task = std::move(task), lists,
                 retired = std::move(retiredLists_)]() mutable {
        // Frees the lines of earlier tabs on the task thread, before the task itself begins, so
        // that the window does not wait for it.
        retired.clear();
        TaskUi& ui = *this;
        try {
            task({state_, prompter_, ui});
        } catch (const std::exception& failure) {
            // Nothing may escape the task thread; what is loaded stays usable.
            prompter_.tell(message::kInformationTitle,
                           std::string(text::kUnexpectedFailure) + failure.what(),
                           MessageIcon::Stop);
            // The task may have failed before it enabled the menus again, which would leave them
            // greyed. What is loaded is read from the state, since the failure may have come at
            // any step.
            ui.enableTaskMenus(loadedNow(state_));
        }
        // What the tabs will show, copied here rather than on the window thread.
        try {
            *lists = state_.plugin.lists;
        } catch (const std::bad_alloc&) {
            *lists = {}; // no memory for a copy: the tabs show nothing rather than stale lines
        }
    };
    // A moved-from vector has no promised contents, so it is emptied before new lists are added.
    retiredLists_.clear();
    if (tasks_->start(std::move(work))) {
        // Only an accepted start replaces taskLists_; after a refused one it still belongs to the
        // running task.
        taskLists_ = std::move(lists);
        refreshUndoItems();
    } else {
        tellBusy();
    }
}

void MainWindow::taskEnded() {
    // The waiting status texts go out first, so that the clearing below comes after the last
    // progress step.
    statusPosts_->flush();
    if (!noticeShown_) {
        status_.show(1, {}); // the last progress step is over
    }
    if (taskLists_) {
        panel_->replaceAll(*taskLists_);
        // The lines shown until now are many small blocks: the next task thread frees them.
        retiredLists_.push_back(std::move(taskLists_));
    }
    // The flag is read and reset in one step, so the tab and the search start afresh once per
    // load; after a save, for instance, both stay as they were.
    if (std::exchange(pluginLoaded_, false)) {
        panel_->showFirstTabWithRows();
        // A search of the last plugin's lines has no use for the new one's.
        searchBar_->field().clear();
        searchBar_->hitsLabel().clear();
        finder_->setText({});
    }
    loadStarted_ = false;
    // The task thread has ended: the state is the window thread's again.
    status_.setFilePath(state_.plugin.loaded ? fromPath(state_.plugin.path) : QString());
    QTimer::singleShot(0, this, &MainWindow::refreshUndoItems); // once taskBusy is cleared
}

void MainWindow::rememberSize() {
    // A maximised or full-screen window gives the size it would return to, so the next start does
    // not open a normal window as large as the screen.
    const QSize kept = isMaximized() || isFullScreen() ? normalGeometry().size() : size();
    state_.settings.windowLargeur = kept.width();
    state_.settings.windowHauteur = kept.height();
}

// True means that the caller may go on and lose the unsaved work. Nothing is discarded here: a
// draft in the text window counts as unsaved, but is left in place.
bool MainWindow::dropUnsavedWork() {
    const bool unsaved = hasUnsavedWork(state_) || texts_->hasDraft();
    if (!unsaved) {
        return true;
    }
    // "Sauvegarder" starts the save (offered while it can run); what was asked for waits.
    if (menus_.save->isEnabled()) {
        constexpr std::array<std::string_view, 3> kChoices{text::kUnsavedSave, text::kUnsavedDrop,
                                                           text::kUnsavedKeep};
        // The case numbers are positions in kChoices, so the two must change together. Any result
        // other than 0 or 1 counts as keeping the work.
        switch (prompter_.choose(text::kWarningTitle, message::kUnsavedWork, MessageIcon::Warning,
                                 kChoices)) {
        case 0:
            menus_.save->trigger();
            // The save has only been started at this point, so the caller must not go on; the user
            // asks again once it is done.
            return false;
        case 1:
            return true;
        default:
            return false;
        }
    }
    // Without the save choice the positions shift: 0 now means dropping the work, where it meant
    // saving above.
    constexpr std::array<std::string_view, 2> kChoices{text::kUnsavedDrop, text::kUnsavedKeep};
    return prompter_.choose(text::kWarningTitle, message::kUnsavedWork, MessageIcon::Warning,
                            kChoices) == 0;
}

// The checks run from the firmest to the mildest: a running task refuses outright, unsaved work
// comes next, and the plain question last. The answer is kept in quitRequested, which closeEvent()
// reads.
bool MainWindow::confirmQuit() {
    if (tasks_->busy()) {
        tellBusy();
        return false;
    }
    if (!dropUnsavedWork()) {
        flags_.quitRequested = 0;
        return false;
    }
    const bool yes = prompter_.ask(text::kQuitTitle, text::kQuitQuestion, MessageIcon::Question);
    flags_.quitRequested = yes ? 1 : 0;
    return yes;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The quit item arrives here with the flag already set; the close box arrives with it at 0 and
    // is asked now. A refusal ignores the event and the window stays.
    if (flags_.quitRequested != 0 || confirmQuit()) {
        editor_->close();
        texts_->close();
        if (help_ != nullptr) {
            help_->close();
        }
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    menus_.popup->popup(event->globalPos());
}

void MainWindow::sortTab(int category, int column) {
    if (!idle()) {
        return;
    }
    // The direction is read before the sort, so the arrow shows the one in force when the sort
    // began, even if the sort changes the stored value. A direction of 0 counts as descending.
    const Qt::SortOrder order = state_.sortDirection[static_cast<std::size_t>(category)] > 0
                                    ? Qt::AscendingOrder
                                    : Qt::DescendingOrder;
    sortCategory(state_, category, column);
    panel_->reload(category);
    panel_->view(category).showSortArrow(column, order);
}

void MainWindow::resetDatabase() {
    if (tasks_->busy()) {
        tellBusy();
        return;
    }
    // Choosing to save starts a save task and returns false, so the reset does not run beside it.
    if (dropUnsavedWork()) {
        resetExternalDatabaseAsking(state_.paths, prompter_);
    }
}

void MainWindow::resetMemory() {
    if (tasks_->busy()) {
        tellBusy();
        return;
    }
    if (resetTextMemoryAsking(state_.paths, prompter_)) {
        // The next save records every text of the loaded plugin again, as after a load.
        state_.plugin.memory = std::make_shared<const TextMemory>();
    }
}

void MainWindow::storeKnownTexts() {
    if (!idle() || !isChangeable(loaded_)) {
        return;
    }
    const KnownTextsOutcome outcome = applyKnownTexts(state_);
    // With nothing applied no step is pushed, so the user never meets an undo that does nothing.
    if (!outcome.applied.empty()) {
        // One step of the history for all of them.
        auto* stored = new QUndoCommand(fromUtf8(text::kKnownTextsStep));
        for (const AppliedText& text : outcome.applied) {
            // The parent command owns each of these, so the bare new is not a leak. The block is
            // read after applyKnownTexts(), which makes it the state to redo, while recordBefore
            // is the state to undo. With three texts applied, one undo takes back all three, the
            // last first.
            new TextStoreCommand(state_, text.record, text.recordBefore,
                                 std::string(state_.plugin.store.block(text.record)), stored);
        }
        // The stack takes ownership and, as Qt does on every push, calls redo() at once, when the
        // store has already been through applyKnownTexts().
        history_->push(stored);
    }
    std::string told =
        knownTextsMessage(static_cast<int>(outcome.applied.size()), outcome.differing,
                          static_cast<int>(outcome.refused.size()));
    if (!outcome.refused.empty()) {
        // The refused texts are listed under the counts, so the user can see which ones remain to
        // be done by hand.
        told += "\r" + noticesText(outcome.refused);
    }
    prompter_.tell(message::kInformationTitle, told, MessageIcon::Information);
}

void MainWindow::exportForReview() {
    if (!idle() || loaded_ == Loaded::Nothing) {
        return;
    }
    // The checker is made ready here, where it may tell the status bar that it has no
    // dictionary; the task only reads it.
    const SpellChecker& spelling = spelling_.prepared();
    // The menu choice is copied into the task, so a click during the export changes only the next
    // one.
    const ReviewOptions options{.leftOnly = menus_.reviewLeftOnly->isChecked()};
    startTask(
        [&spelling, options](const TaskContext& task) { reviewTask(task, spelling, options); });
}

void MainWindow::jumpToNextLeft() {
    if (tasks_->busy() || loaded_ == Loaded::Nothing) {
        return;
    }
    // A negative kind means that no text window is open. If a popup is open all the same, it is
    // the name dialog, and the jump is dropped.
    const int openKind = texts_->openKind();
    if (openKind < 0 && flags_.popupOpen != 0) {
        return; // the name dialog is open
    }
    const int tab = panel_->currentCategory();
    // The search starts from where the user is: the line selected in the open text window or,
    // without one, the line selected in the current tab.
    const WorkPlace here = openKind >= 0 ? WorkPlace{true, openKind, texts_->selectedLine()}
                                         : WorkPlace{false, tab, panel_->view(tab).selectedLine()};
    const std::optional<WorkPlace> next = nextLeft(state_, here);
    if (!next) {
        return;
    }
    // A next text of the same kind only moves the selection, so the window stays open and nothing
    // is asked.
    if (next->isText && next->index == openKind) {
        texts_->chooseLine(next->line);
        return;
    }
    if (openKind >= 0) {
        // Another kind, or a tab, needs this window closed first, and the user can refuse that. A
        // window still there is the sign of a refusal, and the jump stops before anything else
        // opens. From kind 1 to kind 2, for example, the first window closes, then the second
        // opens on its line.
        texts_->closeAsking();
        if (texts_->window() != nullptr) {
            return; // the user stays with a typed translation
        }
    }
    if (next->isText) {
        texts_->open(next->index);
        texts_->chooseLine(next->line);
    } else {
        panel_->showLine(next->index, next->line);
        panel_->view(next->index).setFocus();
    }
}

void MainWindow::refreshTextItems() {
    if (tasks_->busy()) {
        return; // the task owns the plugin; the items are greyed meanwhile
    }
    const std::span<const LongTextKind> kinds = longTextKinds();
    // The kinds and the menu items are two separate tables, so the loop stops at the shorter one.
    for (std::size_t kind = 0; kind < kinds.size() && kind < menus_.textWindows.size(); ++kind) {
        const std::string caption = fromCp1252(kinds[kind].menuItem).toStdString();
        // Without a loaded plugin nothing is counted and 0 is passed on.
        const int left = state_.plugin.loaded ? countTexts(state_, kinds[kind]).toDo : 0;
        menus_.textWindows[kind]->setText(fromUtf8(withLeft(caption, left)));
    }
}

void MainWindow::allowMasters(bool allowed) {
    // A task reads the choice: it changes only between tasks (the item is greyed during one,
    // but a task may have started before the greying reached the menu).
    if (tasks_->busy()) {
        // The item has already toggled, so it is turned back. The blocker keeps that from sending
        // toggled() and entering this method again.
        const QSignalBlocker quiet(menus_.allowMasters);
        menus_.allowMasters->setChecked(!allowed);
        tellBusy();
        return;
    }
    state_.settings.allowMasters = allowed;
    if (auto error = writeConfiguration(state_.paths.configuration(), state_.settings)) {
        prompter_.tell(message::kInformationTitle, userMessage(*error), MessageIcon::Warning);
    }
    state_.mastersChangeable = allowed;
    // Whether the loaded plugin can be changed may depend on the choice just made, so it is worked
    // out again before the status bar and the menus use it.
    loaded_ = loadedNow(state_);
    status_.showMaster(loaded_);
    // The current enabled state is passed back unchanged: only loaded_ is new, and menus greyed
    // for an open editor stay greyed.
    setMenusEnabled(menusEnabled_);
}

void MainWindow::showHelp() {
    // A window that is already open is reused and brought to the front.
    if (help_ == nullptr) {
        help_ = new HelpWindow(state_.paths.userGuide(), this);
        help_->setAttribute(Qt::WA_DeleteOnClose);
        connect(help_, &HelpWindow::browserWanted, this, &MainWindow::openGuideInBrowser);
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MainWindow::openGuideInBrowser() {
    const std::filesystem::path guide = state_.paths.userGuide();
    // The path is captured by value, because the callback may run after this function has
    // returned.
    openUrl_(QUrl::fromLocalFile(fromPath(guide)), [this, guide] {
        prompter_.tell(message::kInformationTitle, std::string(text::kNoBrowser) + guide.string(),
                       MessageIcon::Information);
    });
}

void MainWindow::showAbout() {
    prompter_.tell(text::kAboutTitle, aboutText(), MessageIcon::None);
}

// Needed by the commands that change the plugin from the window thread: a running task owns the
// state, and an open popup may be working on one of its lines.
bool MainWindow::idle() const {
    return !tasks_->busy() && flags_.popupOpen == 0;
}

void MainWindow::tellBusy() {
    prompter_.tell(message::kInformationTitle, message::kBusy, MessageIcon::Stop);
}

void MainWindow::setMenusEnabled(bool enabled) {
    // Kept for refreshUndoItems() and allowMasters(), which apply the menu state again without
    // knowing why it was set.
    menusEnabled_ = enabled;
    menus_.setTaskMenusEnabled(enabled, loaded_);
    menus_.exportReview->setEnabled(enabled && loaded_ != Loaded::Nothing);
    refreshUndoItems();
}

void MainWindow::refreshUndoItems() {
    // Steps in the history are not enough: both items stay grey during a task, under an open popup
    // and while the menus are disabled. Their handlers test idle() again, since a task may start
    // before the greying shows.
    const bool usable = menusEnabled_ && idle();
    menus_.undo->setEnabled(usable && history_->canUndo());
    menus_.redo->setEnabled(usable && history_->canRedo());
}

void MainWindow::refreshCounts() {
    // Edits and reloads come in bursts: the counts are made once the burst is over.
    if (countsPending_) {
        return;
    }
    // One count is made per turn of the event loop: ten edits in a row give a single refresh.
    countsPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Lowered before the counting, so that a change made during it asks for another refresh.
        countsPending_ = false;
        const int category = panel_->currentCategory();
        const std::string caption =
            fromCp1252(categories()[static_cast<std::size_t>(category)].caption).toStdString();
        if (!tasks_->busy()) {
            textCounts_ = countAllTexts(state_); // the task owns the plugin while it runs
            // Emptied first, so that an unloaded plugin or an empty memory shows no figures from
            // before. During a task this part is skipped and the last figures stay.
            memoryCounts_.reset();
            if (state_.plugin.loaded && !state_.plugin.memory->empty()) {
                memoryCounts_ = countAgainstMemory(state_);
            }
        }
        std::string counts =
            countsText(caption, panel_->counts(category), panel_->totalCounts(), textCounts_);
        if (memoryCounts_) {
            counts += memoryCountsText(memoryCounts_->fresh, memoryCounts_->changed,
                                       memoryCounts_->unchanged);
        }
        status_.counts().setText(fromUtf8(counts));
    });
}

void MainWindow::setStatusText(int field, std::string_view text) {
    statusPosts_->post(field, text);
}

void MainWindow::showNotice(std::string_view text) {
    // Tells taskEnded() to leave field 1 alone, so the notice stays readable after the task; the
    // next start clears the flag.
    noticeShown_ = true;
    statusPosts_->post(1, text);
}

void MainWindow::emptyTabs() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            loadStarted_ = true;
            auto emptied = std::make_shared<CategoryPanel::Lists>();
            panel_->replaceAll(*emptied);
            panel_->clearSortArrows();
            // As in taskEnded(), the list now holds the lines shown until now, and is kept for the
            // next task thread to free.
            retiredLists_.push_back(std::move(emptied));
        },
        Qt::QueuedConnection);
}

void MainWindow::disableTaskMenus() {
    // Widgets may be used only on the window thread. The call is queued and the task goes on at
    // once; queued calls run in the order the task made them.
    QMetaObject::invokeMethod(
        this, [this] { setMenusEnabled(false); }, Qt::QueuedConnection);
}

void MainWindow::enableTaskMenus(Loaded loaded) {
    QMetaObject::invokeMethod(
        this,
        [this, loaded] {
            // Stored before setMenusEnabled(), which reads loaded_ to choose the items to enable.
            loaded_ = loaded;
            status_.showMaster(loaded);
            setMenusEnabled(true);
        },
        Qt::QueuedConnection);
}

void MainWindow::openPage(const std::filesystem::path& page) {
    QMetaObject::invokeMethod(
        this,
        [this, page] {
            // The page is copied into both callbacks, because the task's own path may be gone by
            // the time they run.
            openUrl_(QUrl::fromLocalFile(fromPath(page)), [this, page] {
                prompter_.tell(message::kInformationTitle,
                               std::string(text::kNoBrowserForPage) + page.string(),
                               MessageIcon::Information);
            });
        },
        Qt::QueuedConnection);
}

void MainWindow::forgetUndoHistory() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The commands hold record contents of the plugin as it was, so undoing them after the
            // task has replaced it would bring back stale data.
            history_->clear();
            // Only a task that emptied the tabs first has set loadStarted_. Clearing the history
            // without that leaves pluginLoaded_ false, and taskEnded() keeps the current tab and
            // search.
            pluginLoaded_ = loadStarted_;
        },
        Qt::QueuedConnection);
}

} // namespace tradorel::ui
