/*
 * Hides the lines of a tab's model that the current filter rejects and translates line numbers
 * between model and view. setFilter stores the filter and makes Qt ask filterAcceptsRow about the
 * source rows again; sourceLine and viewLine map through the result.
 */
#include "ui/RowFilterModel.h"

#include "ui/UiTexts.h"

namespace tradorel::ui {

const std::vector<RowFilterChoice>& rowFilterChoices() {
    static const std::vector<RowFilterChoice> choices{
        {text::kAllRows, {}},
        {text::kUntranslatedRows, {false, Marker::None}},
        {text::kDictionaryRows, {false, Marker::Dictionary}},
        {text::kExternalRows, {false, Marker::External}},
        {text::kEditedRows, {false, Marker::Edited}},
        {text::kNamelessRows, {false, Marker::Nameless}},
    };
    return choices;
}

RowFilterModel::RowFilterModel(CategoryTableModel& source, QObject* parent)
    : QSortFilterProxyModel(parent), source_(source) {
    setSourceModel(&source);
    // A line edited under a filter leaves the view or joins it at once; lines are never sorted.
    setDynamicSortFilter(true);
}

void RowFilterModel::setFilter(const RowFilter& filter) {
    // Choosing the current filter again costs no new pass over the rows.
    if (filter == filter_) {
        return;
    }
    filter_ = filter;
    invalidateRowsFilter();
}

int RowFilterModel::sourceLine(int line) const {
    const QModelIndex shown = mapToSource(index(line, 0));
    // A line outside the view gives an invalid index, which maps to another invalid one, hence -1.
    return shown.isValid() ? shown.row() : -1;
}

int RowFilterModel::viewLine(int line) const {
    const QModelIndex shown = mapFromSource(source_.index(line, 0));
    return shown.isValid() ? shown.row() : -1;
}

bool RowFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    const Row* row = source_.rowAt(sourceRow);
    return row != nullptr && filter_.accepts(*row);
}

} // namespace tradorel::ui
