/*
 * Shows an HTML guide with a contents list and a text search, all working on the browser's one
 * document. The HTML is loaded before fillContents() scans its headings, and each list item
 * carries its heading's character position so that showSection() can find the block again. Typing
 * recounts the matches and goes to the first; Return moves on from the browser's text cursor.
 */
#include "ui/HelpWindow.h"

#include "ui/QtText.h"
#include "ui/UiTexts.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>

namespace tradorel::ui {
namespace {

// The guide as built into the program, for when the file beside it is missing.
const QString kBuiltInGuide = QStringLiteral(":/help/Tradorel.html");
// Item data slot that holds the heading's position in the document.
constexpr int kPositionRole = Qt::UserRole;

// Gives an empty text when neither the file nor the built-in copy opens.
QString guideText(const std::filesystem::path& guide) {
    QFile file(fromPath(guide));
    if (!file.open(QIODevice::ReadOnly)) {
        file.setFileName(kBuiltInGuide);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

HelpWindow::HelpWindow(const std::filesystem::path& guide, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setWindowTitle(fromUtf8(text::kHelpTitle));
    resize(900, 650);

    search_ = new QLineEdit(this);
    search_->setPlaceholderText(fromUtf8(text::kHelpSearchPlaceholder));
    search_->setClearButtonEnabled(true);
    auto* searchLabel = new QLabel(fromUtf8(text::kSearchLabel), this);
    searchLabel->setBuddy(search_);
    hits_ = new QLabel(this);
    external_ = new QPushButton(fromUtf8(text::kOpenInBrowser), this);
    // With an error_code, a path that cannot be examined gives false instead of throwing, and the
    // button is disabled.
    std::error_code missing;
    external_->setEnabled(std::filesystem::is_regular_file(guide, missing));
    external_->setAutoDefault(false);

    contents_ = new QListWidget(this);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    browser_->setHtml(guideText(guide));
    auto* splitter = new QSplitter(this);
    splitter->addWidget(contents_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 680});

    auto* bar = new QHBoxLayout;
    bar->addWidget(searchLabel);
    bar->addWidget(search_, 1);
    bar->addWidget(hits_);
    bar->addSpacing(12);
    bar->addWidget(external_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);

    fillContents();
    // Activation covers the keyboard and the click a single mouse press; when both fire, showing
    // the same section twice changes nothing.
    connect(contents_, &QListWidget::itemActivated, this, &HelpWindow::showSection);
    connect(contents_, &QListWidget::itemClicked, this, &HelpWindow::showSection);
    connect(search_, &QLineEdit::textChanged, this, &HelpWindow::countHits);
    connect(search_, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    connect(external_, &QPushButton::clicked, this, &HelpWindow::browserWanted);
    // Escape closes the guide wherever the focus is in it, as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    search_->setFocus();
}

void HelpWindow::fillContents() {
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0) {
            continue;
        }
        // Two spaces for each level below the first: a level 3 heading gets four.
        auto* item = new QListWidgetItem(QString(2 * (level - 1), u' ') + block.text(), contents_);
        item->setData(kPositionRole, block.position());
    }
}

void HelpWindow::showSection(QListWidgetItem* item) {
    if (item == nullptr) {
        return;
    }
    const QTextBlock block = browser_->document()->findBlock(item->data(kPositionRole).toInt());
    // The section's title at the top of the view.
    QTextCursor cursor(block);
    browser_->setTextCursor(cursor);
    const QRectF place = browser_->document()->documentLayout()->blockBoundingRect(block);
    // Setting the cursor scrolls only far enough to make it visible, so the bar is then moved to
    // the block's own top.
    browser_->verticalScrollBar()->setValue(static_cast<int>(place.top()));
}

void HelpWindow::findNext() {
    const QString text = search_->text();
    if (text.isEmpty()) {
        return;
    }
    // The search starts from the cursor and selects what it finds; a failure moves the cursor to
    // the start for one second try, which makes it wrap.
    if (!browser_->find(text)) {
        browser_->moveCursor(QTextCursor::Start);
        browser_->find(text);
    }
}

void HelpWindow::countHits() {
    const QString text = search_->text();
    if (text.isEmpty()) {
        hits_->clear();
        return;
    }
    int count = 0;
    // Each search resumes after the previous match, so matches do not overlap: "aa" is counted
    // twice in "aaaa". The browser's own cursor does not move here.
    for (QTextCursor at = browser_->document()->find(text); !at.isNull();
         at = browser_->document()->find(text, at)) {
        ++count;
    }
    hits_->setText(fromUtf8(hitsText(count)));
    // Without this, each typed letter would move on from the last match instead of showing the
    // first.
    browser_->moveCursor(QTextCursor::Start);
    findNext();
}

} // namespace tradorel::ui
