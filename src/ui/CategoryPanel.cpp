/*
 * Builds one tab per category and keeps its list model, row filter and view under the same
 * category number. Model resets and changed rows refresh the tab's label and are reported as
 * changed lines, while clicks and menu requests go out as signals carrying the category number.
 * Line numbers here count in the category's list, not in the filtered view.
 */
#include "ui/CategoryPanel.h"

#include "ui/QtText.h"
#include "ui/UiTexts.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tradorel::ui {

CategoryPanel::CategoryPanel(const AppState& state, QWidget* parent)
    : QGroupBox(fromUtf8(text::kFrameTitle), parent), tabs_(new QTabWidget(this)) {
    // Captions are never shortened; tabs that do not fit are reached with the scroll buttons.
    tabs_->setUsesScrollButtons(true);
    tabs_->setElideMode(Qt::ElideNone);
    for (const Category& category : categories()) {
        const auto index = static_cast<std::size_t>(category.index);
        auto* page = new QWidget(tabs_);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        // The model keeps a reference to this list, so `state` must outlive the panel.
        auto* model = new CategoryTableModel(state.plugin.lists[index], this);
        auto* filter = new RowFilterModel(*model, this);
        auto* view = new CategoryView(page);
        view->setFilterModel(filter);
        layout->addWidget(view);
        // Tabs are later reached by category number, so `categories()` has to give them in index
        // order from 0.
        tabs_->addTab(page, fromCp1252(category.caption));
        models_[index] = model;
        filters_[index] = filter;
        views_[index] = view;
        connect(model, &QAbstractItemModel::modelReset, this, &CategoryPanel::linesChanged);
        connect(model, &QAbstractItemModel::dataChanged, this, &CategoryPanel::linesChanged);

        const int number = category.index;
        connect(model, &QAbstractItemModel::modelReset, this,
                [this, number] { refreshLabel(number); });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this, number] { refreshLabel(number); });
        connect(view, &CategoryView::lineActivated, this,
                [this, number] { emit lineActivated(number); });
        connect(view, &CategoryView::contextMenuWanted, this,
                [this, number](const QPoint& at) { emit contextMenuWanted(number, at); });
        connect(view, &CategoryView::columnClicked, this,
                [this, number](int column) { emit columnClicked(number, column); });
    }
}

void CategoryPanel::replaceAll(Lists& lists) {
    for (int category = 0; category < kCategoryCount; ++category) {
        CategoryView& shown = view(category);
        const int lines = model(category).rowCount();
        // Selection and scroll position are read before the rows are replaced, because a model
        // reset drops the selection. The scroll position is put back last, since `selectLine`
        // scrolls to the line it selects. With nothing selected, the saved -1 makes `selectLine`
        // return at once.
        const int selected = shown.selectedLine();
        const int scrolled = shown.verticalScrollBar()->value();
        model(category).replaceRows(lists[static_cast<std::size_t>(category)]);
        shown.fitIdColumn();
        if (model(category).rowCount() == lines) {
            shown.selectLine(selected);
            shown.verticalScrollBar()->setValue(scrolled);
        }
    }
}

void CategoryPanel::showLine(int category, int line) {
    tabs_->setCurrentIndex(category);
    view(category).selectLine(line);
}

void CategoryPanel::showFirstTabWithRows() {
    for (int category = 0; category < kCategoryCount; ++category) {
        if (model(category).rowCount() > 0) {
            tabs_->setCurrentIndex(category);
            return;
        }
    }
}

void CategoryPanel::reload(int category) {
    model(category).reload();
}

void CategoryPanel::setRowFilter(const RowFilter& filter) {
    for (RowFilterModel* model : filters_) {
        model->setFilter(filter);
    }
}

void CategoryPanel::clearSortArrows() {
    for (CategoryView* shown : views_) {
        shown->showSortArrow(-1, Qt::AscendingOrder);
    }
}

RowCounts CategoryPanel::counts(int category) const {
    return countRows(models_[static_cast<std::size_t>(category)]->rows());
}

RowCounts CategoryPanel::totalCounts() const {
    RowCounts total;
    for (const CategoryTableModel* model : models_) {
        total += countRows(model->rows());
    }
    return total;
}

void CategoryPanel::refreshLabel(int category) {
    const std::string caption =
        fromCp1252(categories()[static_cast<std::size_t>(category)].caption).toStdString();
    // The count is taken from the model's rows, so lines the filter hides still count as left to
    // do.
    tabs_->setTabText(category, fromUtf8(withLeft(caption, counts(category).toDo)));
}

QRect CategoryPanel::tabPlacement(const QSize& frame) {
    // A frame of 400 by 300 gives a panel of 390 by 280 at (5, 15), which leaves 5 pixels at the
    // right and below.
    return {5, 15, frame.width() - 10, frame.height() - 20};
}

void CategoryPanel::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    // No layout manages the tab widget, so its geometry has to follow the frame here.
    tabs_->setGeometry(tabPlacement(event->size()));
}

} // namespace tradorel::ui
