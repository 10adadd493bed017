#include "ui/TextWindow.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QHeaderView>
#include <QShortcut>
#include <algorithm>

namespace tradorel::ui {
namespace {

// The client area: the window less a small title bar and thin borders.
constexpr int kTitleBarHeight = 22;
constexpr int kBorder = 3;
constexpr int kIdColumnWidth = 350;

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
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

  private:
    QString title_;
    QStringList ids_;
};

// A label whose text starts at the top left of `place`, widened when the font needs more room.
QLabel* label(const QString& text, const QRect& place, QWidget* parent) {
    auto* shown = new QLabel(text, parent);
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int width = std::max(place.width(), shown->fontMetrics().horizontalAdvance(text) + 2);
    shown->setGeometry(place.left(), place.top(), width, place.height());
    return shown;
}

QPushButton* button(const QString& text, const QRect& place, QWidget* parent) {
    auto* shown = new QPushButton(text, parent);
    shown->setGeometry(place);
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
    setFixedSize(kWidth - 2 * kBorder, kHeight - kTitleBarHeight - kBorder);

    ids_ = makeIdList(QStringLiteral("Id ") + caption, ids, this);
    ids_->setGeometry(5, 0, 198, 472);
    // Each label comes before its pane, which covers the label's lower edge.
    label(QStringLiteral("Texte original :"), {205, 2, 100, 22}, this);
    original_ = new TextPane(true, this);
    original_->setGeometry(205, 16, 485, 205);
    label(QStringLiteral("Traduction a effectuer :"), {205, 225, 200, 22}, this);
    translation_ = new TextPane(false, this);
    translation_->setGeometry(205, 239, 485, 205);
    store_ = button(QStringLiteral("ENREGISTRER"), {210, 448, 90, 24}, this);
    copy_ = button(QStringLiteral("COPIER"), {402, 448, 90, 24}, this);
    cancel_ = button(QStringLiteral("ANNULER"), {595, 448, 90, 24}, this);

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
    ids_->setFocus();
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
    return QWidget::eventFilter(watched, event);
}

void TextWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit closeRequested();
}

} // namespace tradorel::ui
