/*
 * Shows one category's lines through a row filter and turns mouse and keyboard actions into
 * signals for its owner. Callers pass and receive line numbers of the unfiltered list, and the
 * filter model converts them to and from view rows. The sort arrow is remembered apart from the
 * header, because the view does not sort anything itself. `setFilterModel` has to come before
 * selecting lines or fitting the ID column, which do nothing without a filter.
 */
#include "ui/CategoryView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace tradorel::ui {

CategoryView::CategoryView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setSortingEnabled(false); // the window sorts the list itself, then the view follows
    setTabKeyNavigation(false);

    // Fixed line heights keep a tab of 100,000 lines as quick as a tab of ten.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);

    QHeaderView* header = horizontalHeader();
    // Low enough for the narrow marker column, which a style's own minimum could otherwise widen.
    header->setMinimumSectionSize(8);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // The signal goes out first, so a directly connected handler that sorts can call
    // `showSortArrow` before the arrow is set again from the remembered values.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        emit columnClicked(column);
        // The header turns its arrow on every click; the arrow shows the tab's order, which a
        // refused click leaves as it was.
        horizontalHeader()->setSortIndicator(arrowColumn_, arrowOrder_);
    });

    // The selected line stays as visible when the focus is elsewhere.
    QPalette colours = palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    }
    setPalette(colours);
}

void CategoryView::setFilterModel(RowFilterModel* model) {
    filter_ = model;
    // The model comes first: resize modes and widths are set per column, and the header has no
    // columns until a model supplies them.
    QTableView::setModel(model);
    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Interactive);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    header->resizeSection(0, kMarkerWidth);
    header->resizeSection(1, kIdWidth);
}

void CategoryView::fitIdColumn() {
    if (filter_ == nullptr) {
        return;
    }
    // The longest ID by its characters is measured: a text that long is as wide as any, but
    // for a few letters, which the margin takes.
    const QAbstractItemModel& lines = *filter_->sourceModel();
    QString longest;
    for (int line = 0; line < lines.rowCount(); ++line) {
        const QString id = lines.index(line, 1).data().toString();
        if (id.size() > longest.size()) {
            longest = id;
        }
    }
    constexpr int kMargin = 16;
    const int wanted = fontMetrics().horizontalAdvance(longest + QStringLiteral("WW")) + kMargin;
    // The upper bound never falls below `kIdWidth`, as `std::clamp` requires. A view 900 wide
    // allows 300, so a wanted 350 becomes 300; a view 450 wide would allow only 150, so the bound
    // stays at 200.
    const int widest = std::max(kIdWidth, width() / 3);
    horizontalHeader()->resizeSection(1, std::clamp(wanted, kIdWidth, widest));
}

int CategoryView::selectedLine() const {
    if (selectionModel() == nullptr || filter_ == nullptr) {
        return -1;
    }
    const QModelIndexList lines = selectionModel()->selectedRows();
    // The selection holds view rows, so the row is converted back to a line of the list.
    return lines.isEmpty() ? -1 : filter_->sourceLine(lines.constFirst().row());
}

void CategoryView::selectLine(int line) {
    if (filter_ == nullptr || line < 0 || line >= filter_->sourceModel()->rowCount()) {
        return;
    }
    int shown = filter_->viewLine(line);
    const int lines = filter_->sourceModel()->rowCount();
    for (int next = line + 1; shown < 0 && next < lines; ++next) {
        shown = filter_->viewLine(next);
    }
    if (shown < 0) {
        shown = filter_->rowCount() - 1;
    }
    if (shown < 0) {
        return;
    }
    const QModelIndex index = filter_->index(shown, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

void CategoryView::showSortArrow(int column, Qt::SortOrder order) {
    arrowColumn_ = column;
    arrowOrder_ = order;
    horizontalHeader()->setSortIndicator(column, order);
}

void CategoryView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit lineActivated();
    }
}

void CategoryView::keyPressEvent(QKeyEvent* event) {
    // Both keys stop here and do not reach the table's own key handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit lineActivated();
        return;
    }
    QTableView::keyPressEvent(event);
}

void CategoryView::contextMenuEvent(QContextMenuEvent* event) {
    // Only a mouse request moves the selection; the menu key acts on the line already selected. A
    // right click below the last line keeps the selection too, but the menu is still asked for.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex index = indexAt(event->pos());
        if (index.isValid() && filter_ != nullptr) {
            selectLine(filter_->sourceLine(index.row()));
        }
    }
    emit contextMenuWanted(event->globalPos());
    event->accept();
}

QString CategoryView::toolTipAt(const QPoint& position) const {
    const QModelIndex index = indexAt(position);
    if (!index.isValid()) {
        return {};
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    // The room a cell's text has: its width less the margins the style draws the text within.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // The margin is taken off both sides: with a margin of 3, a cell 200 wide has room for 194, so
    // a text 195 wide gets a tooltip and one of 194 does not.
    const int room = visualRect(index).width() - 2 * margin;
    return fontMetrics().horizontalAdvance(text) > room ? text : QString();
}

bool CategoryView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QTableView::viewportEvent(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = toolTipAt(help->pos());
    // An empty text also hides a tooltip left from another cell. When there is text, the cell's
    // rectangle is passed so that the tooltip goes away once the mouse leaves that cell.
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, viewport(), visualRect(indexAt(help->pos())));
    }
    return true;
}

} // namespace tradorel::ui
