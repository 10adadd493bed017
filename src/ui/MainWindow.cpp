#include "ui/MainWindow.h"

#include "core/Messages.h"
#include "core/Sorting.h"
#include "save/UnsavedWork.h"
#include "ui/DatabaseReset.h"
#include "ui/QtText.h"
#include "ui/UiTexts.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

namespace tradorel::ui {
namespace {

// The configured size is taken as read, only kept from being unusably small.
constexpr int kSmallestWidth = 200;
constexpr int kSmallestHeight = 150;
// At most about thirty status-bar repaints a second, however fast a task reports.
constexpr std::chrono::milliseconds kStatusInterval{33};

} // namespace

MainWindow::MainWindow(AppState& state, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), state_(state), prompter_(prompter),
      openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setWindowTitle(fromUtf8(text::kWindowTitle));
    menus_ = Menus::create(*menuBar(), *this);

    // The frame fills the space between the menu bar and the status bar, 5 pixels from the
    // sides; the frame places its tab panel itself.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(5, 0, 5, 0);
    panel_ = new CategoryPanel(state_, central);
    layout->addWidget(panel_);
    setCentralWidget(central);

    // The client area, menu bar included, as configured; field 0 keeps the quarter of the
    // first width.
    const int width = std::max<int>(state_.settings.windowLargeur, kSmallestWidth);
    const int height = std::max<int>(state_.settings.windowHauteur, kSmallestHeight);
    resize(width, height);
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false);
    for (QLabel*& field : fields_) {
        field = new QLabel(bar);
        field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    fields_[0]->setFixedWidth(width / 4);
    fields_[0]->setText(fromUtf8(text::kFileFieldEmpty));
    bar->addWidget(fields_[0]);
    bar->addWidget(fields_[1], 1);
    if (const QScreen* shown = screen()) {
        move(shown->availableGeometry().center() - rect().center());
    }

    status_ = new StatusCoalescer(
        [this](int field, const QString& text) {
            QLabel* shown = fields_[static_cast<std::size_t>(field)];
            shown->setText(text);
            shown->setToolTip(text); // field 0 is narrow: a long file name shows whole here
        },
        kStatusInterval, this);
    tasks_ = new TaskRunner(state_.flags, this);
    editor_ = new NameEditor(state_, prompter_, *panel_, *this);
    texts_ = new TextTranslator(state_, prompter_, *panel_, *this);

    connect(menus_.load, &QAction::triggered, this, [this] {
        if (tasks_->busy() || dropUnsavedWork()) {
            startTask(loadTask);
        }
    });
    connect(menus_.save, &QAction::triggered, this, [this] { startTask(saveTask); });
    connect(menus_.saveAs, &QAction::triggered, this, [this] { startTask(saveAsTask); });
    connect(menus_.quit, &QAction::triggered, this, [this] {
        if (confirmQuit()) {
            close();
        }
    });
    connect(menus_.resetDatabase, &QAction::triggered, this, &MainWindow::resetDatabase);
    connect(menus_.help, &QAction::triggered, this, &MainWindow::showHelp);
    connect(menus_.about, &QAction::triggered, this, &MainWindow::showAbout);
    connect(menus_.edit, &QAction::triggered, this,
            [this] { editor_->open(panel_->currentCategory()); });
    // The five items of "Edition texte", in the order of the text configurations.
    for (std::size_t item = 0; item < menus_.textWindows.size(); ++item) {
        connect(menus_.textWindows[item], &QAction::triggered, this,
                [this, item] { texts_->open(static_cast<int>(item)); });
    }

    connect(panel_, &CategoryPanel::lineActivated, editor_, &NameEditor::open);
    connect(panel_, &CategoryPanel::contextMenuWanted, this,
            [this](int, const QPoint& at) { menus_.popup->popup(at); });
    connect(panel_, &CategoryPanel::columnClicked, this, &MainWindow::sortTab);
    connect(editor_, &NameEditor::opened, this,
            [this] { menus_.setTaskMenusEnabled(false, state_.pluginLoaded); });
    connect(editor_, &NameEditor::closed, this,
            [this] { menus_.setTaskMenusEnabled(true, state_.pluginLoaded); });
    connect(texts_, &TextTranslator::opened, this,
            [this] { menus_.setTaskMenusEnabled(false, state_.pluginLoaded); });
    connect(texts_, &TextTranslator::closed, this,
            [this] { menus_.setTaskMenusEnabled(true, state_.pluginLoaded); });
    connect(tasks_, &TaskRunner::taskEnded, this, &MainWindow::taskEnded);
}

MainWindow::~MainWindow() {
    // The task may still reach the window; it must end before the window goes.
    tasks_->waitForIdle();
}

void MainWindow::startTask(Task task) {
    if (state_.flags.popupOpen != 0) {
        return;
    }
    auto lists = std::make_shared<CategoryPanel::Lists>();
    auto work = [this, task, lists, retired = std::move(retiredLists_)]() mutable {
        retired.clear();
        TaskUi& ui = *this;
        try {
            task({state_, prompter_, ui});
        } catch (const std::exception& failure) {
            // Nothing may escape the task thread; what is loaded stays usable.
            prompter_.tell(message::kInformationTitle,
                           std::string(text::kUnexpectedFailure) + failure.what(),
                           MessageIcon::Stop);
            ui.enableTaskMenus(state_.pluginLoaded);
        }
        // What the tabs will show, copied here rather than on the window thread.
        try {
            *lists = state_.lists;
        } catch (const std::bad_alloc&) {
            *lists = {}; // no memory for a copy: the tabs show nothing rather than stale lines
        }
    };
    retiredLists_.clear();
    if (tasks_->start(std::move(work))) {
        taskLists_ = std::move(lists);
    } else {
        tellBusy();
    }
}

void MainWindow::taskEnded() {
    status_->flush();
    if (taskLists_) {
        panel_->replaceAll(*taskLists_);
        // The lines shown until now are many small blocks: the next task thread frees them.
        retiredLists_.push_back(std::move(taskLists_));
    }
}

bool MainWindow::dropUnsavedWork() {
    return !hasUnsavedWork(state_) ||
           prompter_.ask(text::kWarningTitle, message::kUnsavedWork, MessageIcon::Warning);
}

bool MainWindow::confirmQuit() {
    if (tasks_->busy()) {
        tellBusy();
        return false;
    }
    if (!dropUnsavedWork()) {
        state_.flags.quitRequested = 0;
        return false;
    }
    const bool yes = prompter_.ask(text::kQuitTitle, text::kQuitQuestion, MessageIcon::Question);
    state_.flags.quitRequested = yes ? 1 : 0;
    return yes;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (state_.flags.quitRequested != 0 || confirmQuit()) {
        editor_->close();
        texts_->close();
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    menus_.popup->popup(event->globalPos());
}

void MainWindow::sortTab(int category, int column) {
    if (state_.flags.popupOpen != 0 || tasks_->busy()) {
        return;
    }
    sortCategory(state_, category, column);
    panel_->reload(category);
}

void MainWindow::resetDatabase() {
    if (tasks_->busy()) {
        tellBusy();
        return;
    }
    if (dropUnsavedWork()) {
        resetExternalDatabaseAsking(state_.paths, prompter_);
    }
}

void MainWindow::showHelp() {
    const std::filesystem::path guide = state_.paths.userGuide();
    std::error_code error;
    if (std::filesystem::is_regular_file(guide, error)) {
        openUrl_(QUrl::fromLocalFile(fromPath(guide)));
    }
}

void MainWindow::showAbout() {
    prompter_.tell(text::kAboutTitle, text::kAbout, MessageIcon::None);
}

void MainWindow::tellBusy() {
    prompter_.tell(message::kInformationTitle, message::kBusy, MessageIcon::Stop);
}

void MainWindow::setStatusText(int field, std::string_view text) {
    status_->post(field, text);
}

void MainWindow::emptyTabs() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            auto emptied = std::make_shared<CategoryPanel::Lists>();
            panel_->replaceAll(*emptied);
            retiredLists_.push_back(std::move(emptied));
        },
        Qt::QueuedConnection);
}

void MainWindow::disableTaskMenus() {
    QMetaObject::invokeMethod(
        this, [this] { menus_.setTaskMenusEnabled(false, false); }, Qt::QueuedConnection);
}

void MainWindow::enableTaskMenus(bool pluginLoaded) {
    QMetaObject::invokeMethod(
        this, [this, pluginLoaded] { menus_.setTaskMenusEnabled(true, pluginLoaded); },
        Qt::QueuedConnection);
}

} // namespace tradorel::ui
