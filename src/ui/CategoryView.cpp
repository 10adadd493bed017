#include "ui/CategoryView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tradorel::ui {

CategoryView::CategoryView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setSortingEnabled(false); // the window sorts the list itself, then the view follows
    setTabKeyNavigation(false);

    // Fixed line heights keep a tab of 100,000 lines as quick as a tab of ten.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);

    QHeaderView* header = horizontalHeader();
    header->setMinimumSectionSize(8);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(header, &QHeaderView::sectionClicked, this, &CategoryView::columnClicked);

    // The selected line stays as visible when the focus is elsewhere.
    QPalette colours = palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    }
    setPalette(colours);
}

void CategoryView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    int column = 0;
    for (const int width : kColumnWidths) {
        horizontalHeader()->resizeSection(column++, width);
    }
}

int CategoryView::selectedLine() const {
    if (selectionModel() == nullptr) {
        return -1;
    }
    const QModelIndexList lines = selectionModel()->selectedRows();
    return lines.isEmpty() ? -1 : lines.constFirst().row();
}

void CategoryView::selectLine(int line) {
    if (model() == nullptr || line < 0 || line >= model()->rowCount()) {
        return;
    }
    const QModelIndex index = model()->index(line, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

void CategoryView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit lineActivated();
    }
}

void CategoryView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit lineActivated();
        return;
    }
    QTableView::keyPressEvent(event);
}

void CategoryView::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex index = indexAt(event->pos());
        if (index.isValid()) {
            selectLine(index.row());
        }
    }
    emit contextMenuWanted(event->globalPos());
    event->accept();
}

} // namespace tradorel::ui
