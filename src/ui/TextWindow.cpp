#include "ui/TextWindow.h"

#include "ui/QtText.h"
#include "ui/UiTexts.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <algorithm>
#include <array>

namespace tradorel::ui {
namespace {

// The client area at the window's first and smallest size: the window less a small title bar and
// thin borders.
constexpr int kTitleBarHeight = 22;
constexpr int kBorder = 3;
constexpr int kClientWidth = TextWindow::kWidth - 2 * kBorder;
constexpr int kClientHeight = TextWindow::kHeight - kTitleBarHeight - kBorder;
constexpr int kIdColumnWidth = 350;
// The context pane's share of the width, when the window has one.
constexpr int kContextWidth = 360;
// The previews' share, when the window has them.
constexpr int kPreviewWidth = 420;
// The suggestions' share of the height, when the window has them.
constexpr int kSuggestionsHeight = 150;
// What the list gains, when the window has a context pane.
constexpr int kWideListExtra = 200;

// The one column of the ID list, titled "Id " and the caption.
class IdListModel : public QAbstractTableModel {
  public:
    IdListModel(QString title, QStringList ids, QObject* parent)
        : QAbstractTableModel(parent), title_(std::move(title)), ids_(std::move(ids)) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(ids_.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= ids_.size()) {
            return {};
        }
        return ids_[index.row()];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 0) {
            return title_;
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    void setLabel(int line, const QString& text) {
        if (line < 0 || line >= ids_.size() || ids_[line] == text) {
            return;
        }
        ids_[line] = text;
        emit dataChanged(index(line, 0), index(line, 0));
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

  private:
    QString title_;
    QStringList ids_;
};

// A label whose text starts at the top left of its place, widened when the font needs more
// room than `width`.
QLabel* label(const QString& text, int width, QWidget* parent) {
    auto* shown = new QLabel(text, parent);
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    shown->resize(std::max(width, shown->fontMetrics().horizontalAdvance(text) + 2), 22);
    return shown;
}

QPushButton* button(const QString& text, QWidget* parent) {
    auto* shown = new QPushButton(text, parent);
    shown->setAutoDefault(false);
    return shown;
}

QTableView* makeIdList(const QString& title, const QStringList& ids, QWidget* parent) {
    auto* list = new QTableView(parent);
    list->setModel(new IdListModel(title, ids, list));
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(true);
    list->setWordWrap(false);
    list->setTabKeyNavigation(false);
    // The one column is wider than the list: scrolling by column could never show its end.
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
    QHeaderView* header = list->horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->resizeSection(0, kIdColumnWidth);

    // The selected line stays as visible when the focus is elsewhere.
    QPalette colours = list->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    }
    list->setPalette(colours);
    return list;
}

} // namespace

TextWindow::TextWindow(const QString& caption, const QStringList& ids, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    setMinimumSize(kClientWidth, kClientHeight);
    resize(kClientWidth, kClientHeight);

    ids_ = makeIdList(fromUtf8(text::kIdListPrefix) + caption, ids, this);
    // Each label comes before its pane, which covers the label's lower edge.
    originalLabel_ = label(fromUtf8(text::kOriginalLabel), 100, this);
    original_ = new TextPane(true, this);
    translationLabel_ = label(fromUtf8(text::kTranslationLabel), 200, this);
    translation_ = new TextPane(false, this);
    store_ = button(fromUtf8(text::kStoreButton), this);
    copy_ = button(fromUtf8(text::kCopyButton), this);
    cancel_ = button(fromUtf8(text::kCancelButton), this);
    placeControls();

    // A click that moved the selection has been reported once already.
    ids_->viewport()->installEventFilter(this);
    connect(ids_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        movedSincePress_ = true;
        emit lineEvent();
    });
    connect(ids_, &QAbstractItemView::clicked, this, [this] {
        if (!movedSincePress_) {
            emit lineEvent();
        }
    });
    connect(ids_, &QAbstractItemView::doubleClicked, this, &TextWindow::lineEvent);
    connect(store_, &QPushButton::clicked, this, &TextWindow::storeClicked);
    connect(copy_, &QPushButton::clicked, this, &TextWindow::copyClicked);
    connect(cancel_, &QPushButton::clicked, this, &TextWindow::cancelClicked);
    // Escape closes the window as "ANNULER" does, wherever the focus is in it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &TextWindow::cancelClicked);
    // The main window's "Suivant à traduire" works here too.
    auto* nextLeft = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_J), this);
    nextLeft->setContext(Qt::WidgetWithChildrenShortcut);
    connect(nextLeft, &QShortcut::activated, this, &TextWindow::nextLeftWanted);
    ids_->setFocus();
}

void TextWindow::placeControls() {
    // What the window gains over its first size goes to the list's height and to the panes,
    // half of the height each; the buttons stay under the panes, spread over their width. A
    // window with a context pane has a wider list, for the names of its lines.
    const int contextWidth = context_ != nullptr ? kContextWidth : 0;
    const int previewWidth = previews_[0] != nullptr ? kPreviewWidth : 0;
    const int list = context_ != nullptr ? kWideListExtra : 0; // how far the rest moves right
    const int wider = width() - kClientWidth - contextWidth - previewWidth - list;
    const int suggestionsHeight = suggestions_ != nullptr ? kSuggestionsHeight : 0;
    const int taller = height() - kClientHeight - suggestionsHeight;
    const int upper = taller / 2;
    // The choices take the top of the list's place, the button that stores and goes on its
    // bottom.
    constexpr int kFilterHeight = 26;
    int top = 0;
    int bottom = 472 + taller;
    if (leftOnly_ != nullptr) {
        leftOnly_->setGeometry(5, top, 198 + list, kFilterHeight - 2);
        top += kFilterHeight;
        storeNext_->setGeometry(5, 448 + taller, 198 + list, 24);
        bottom = 448 + taller - 4;
    }
    if (topics_ != nullptr) {
        topics_->setGeometry(5, top, 198 + list, kFilterHeight - 2);
        top += kFilterHeight;
    }
    ids_->setGeometry(5, top, 198 + list, bottom - top);
    originalLabel_->move(205 + list, 2);
    original_->setGeometry(205 + list, 16, 485 + wider, 205 + upper);
    translationLabel_->move(205 + list, 225 + upper);
    translation_->setGeometry(205 + list, 239 + upper, 485 + wider, 205 + taller - upper);
    store_->setGeometry(210 + list, 448 + taller, 90, 24);
    copy_->setGeometry(402 + list + wider / 2, 448 + taller, 90, 24);
    cancel_->setGeometry(595 + list + wider, 448 + taller, 90, 24);
    if (previews_[0] != nullptr) {
        const int left = 205 + list + 485 + wider + 5;
        previews_[0]->setGeometry(left, 16, previewWidth - 10, 205 + upper);
        previews_[1]->setGeometry(left, 239 + upper, previewWidth - 10, 205 + taller - upper);
    }
    if (suggestions_ != nullptr) {
        const int below = 448 + taller + 28;
        suggestionsLabel_->move(205 + list, below);
        suggestions_->setGeometry(205 + list, below + 14, width() - 205 - list - 5,
                                  suggestionsHeight - 20);
    }
    if (context_ != nullptr) {
        const int left = 205 + list + 485 + wider + previewWidth + 5;
        contextLabel_->move(left, 2);
        context_->setGeometry(left, 16, contextWidth - 10, 428 + taller);
    }
}

void TextWindow::offerPreviews() {
    for (QTextBrowser*& preview : previews_) {
        preview = new QTextBrowser(this);
        preview->setOpenLinks(false);
        // Parchment, as the game's books.
        preview->setStyleSheet(QStringLiteral("QTextBrowser { background: #f4ecd8; }"));
    }
    const QSize grown(width() + kPreviewWidth, height());
    setMinimumSize(minimumWidth() + kPreviewWidth, minimumHeight());
    resize(grown);
    placeControls();
    for (QTextBrowser* preview : previews_) {
        preview->show();
    }
}

void TextWindow::offerContext() {
    contextLabel_ = label(fromUtf8(text::kContextLabel), 100, this);
    context_ = new QPlainTextEdit(this);
    context_->setReadOnly(true);
    context_->setFont(original_->font());
    context_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const QSize grown(width() + kContextWidth + kWideListExtra, height());
    setMinimumSize(minimumWidth() + kContextWidth + kWideListExtra, minimumHeight());
    resize(grown);
    // The one column fills the wider list when the list is wider than it.
    ids_->horizontalHeader()->setMinimumSectionSize(kIdColumnWidth);
    ids_->horizontalHeader()->setStretchLastSection(true);
    placeControls();
    contextLabel_->show();
    context_->show();
}

void TextWindow::offerSuggestions() {
    suggestionsLabel_ = label(fromUtf8(text::kSuggestionsLabel), 200, this);
    suggestions_ = new QTextBrowser(this);
    suggestions_->setOpenLinks(false);
    suggestions_->setFocusPolicy(Qt::NoFocus);
    const QSize grown(width(), height() + kSuggestionsHeight);
    setMinimumSize(minimumWidth(), minimumHeight() + kSuggestionsHeight);
    resize(grown);
    placeControls();
    suggestionsLabel_->show();
    suggestions_->show();
    constexpr std::array kKeys = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5};
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        auto* take = new QShortcut(QKeySequence(Qt::CTRL | kKeys[i]), this);
        take->setContext(Qt::WidgetWithChildrenShortcut);
        connect(take, &QShortcut::activated, this,
                [this, i] { emit suggestionChosen(static_cast<int>(i)); });
    }
}

void TextWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

void TextWindow::offerTopics(const QStringList& topics) {
    topics_ = new QComboBox(this);
    topics_->addItem(fromUtf8(text::kAllTopics));
    topics_->addItems(topics);
    connect(topics_, &QComboBox::currentIndexChanged, this, &TextWindow::topicChosen);
    placeControls();
    topics_->show();
}

void TextWindow::offerWorkLeft() {
    leftOnly_ = new QCheckBox(fromUtf8(text::kLeftOnly), this);
    connect(leftOnly_, &QCheckBox::toggled, this, &TextWindow::leftOnlyChosen);
    storeNext_ = button(fromUtf8(text::kStoreAndNextButton), this);
    connect(storeNext_, &QPushButton::clicked, this, &TextWindow::storeAndNextWanted);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &TextWindow::storeAndNextWanted);
    }
    // A pane takes Ctrl+Entrée for a line break before a shortcut sees it.
    translation_->installEventFilter(this);
    original_->installEventFilter(this);
    placeControls();
    leftOnly_->show();
    storeNext_->show();
}

void TextWindow::setLineLabel(int line, const QString& text) {
    static_cast<IdListModel*>(ids_->model())->setLabel(line, text);
}

void TextWindow::showOnly(const std::vector<bool>& shown) {
    for (int line = 0; line < ids_->model()->rowCount(); ++line) {
        const auto at = static_cast<std::size_t>(line);
        ids_->setRowHidden(line, at < shown.size() && !shown[at]);
    }
}

int TextWindow::selectedLine() const {
    const QModelIndexList lines = ids_->selectionModel()->selectedRows();
    return lines.isEmpty() ? -1 : lines.constFirst().row();
}

void TextWindow::selectLine(int line) {
    if (line < 0 || line >= ids_->model()->rowCount()) {
        return;
    }
    const QModelIndex index = ids_->model()->index(line, 0);
    ids_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    ids_->scrollTo(index);
}

bool TextWindow::eventFilter(QObject* watched, QEvent* event) {
    // Seen before the list moves its selection.
    if (watched == ids_->viewport() && event->type() == QEvent::MouseButtonPress) {
        movedSincePress_ = false;
    }
    if (storeNext_ != nullptr && (watched == translation_ || watched == original_) &&
        event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            emit storeAndNextWanted();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TextWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit closeRequested();
}

} // namespace tradorel::ui
