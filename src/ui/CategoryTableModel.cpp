/*
 * Serves a table view from a private copy of a translation list. Replacing the whole copy is
 * wrapped in a model reset, while a single row is announced with dataChanged, and whatever shows
 * or counts the lines follows these signals. Texts stay in code page 1252 until a cell is asked
 * for its display text.
 */
#include "ui/CategoryTableModel.h"

#include "ui/QtText.h"
#include "ui/UiTexts.h"

#include <array>

namespace tradorel::ui {
namespace {

const std::array<QString, CategoryTableModel::kColumnCount>& columnTitles() {
    // Converted once, at the first call, and shared by all the models.
    static const std::array<QString, CategoryTableModel::kColumnCount> titles{
        fromUtf8(text::kMarkerColumn), fromUtf8(text::kId), fromUtf8(text::kNomVoColumn),
        fromUtf8(text::kNomVfColumn)};
    return titles;
}

} // namespace

CategoryTableModel::CategoryTableModel(const TranslationList& source, QObject* parent)
    : QAbstractTableModel(parent), source_(source), rows_(source) {}

void CategoryTableModel::reload() {
    beginResetModel();
    rows_ = source_;
    endResetModel();
}

void CategoryTableModel::replaceRows(TranslationList& rows) {
    beginResetModel();
    // Swapping copies no row, so the window thread is not held up by a long list.
    rows_.swap(rows);
    endResetModel();
}

void CategoryTableModel::reloadRow(int row) {
    // The list and its copy may differ in length, so the row must exist in both: with 10 rows
    // shown and 8 in the list, row 9 is left as it is.
    if (row < 0 || row >= rowCount() || static_cast<std::size_t>(row) >= source_.size()) {
        return;
    }
    rows_[static_cast<std::size_t>(row)] = source_[static_cast<std::size_t>(row)];
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

const Row* CategoryTableModel::rowAt(int line) const {
    if (line < 0 || line >= rowCount()) {
        return nullptr;
    }
    return &rows_[static_cast<std::size_t>(line)];
}

int CategoryTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CategoryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CategoryTableModel::data(const QModelIndex& index, int role) const {
    // An invalid index has row -1, for which rowAt returns null, so it yields an empty value.
    const Row* row = rowAt(index.row());
    if (row == nullptr || role != Qt::DisplayRole) {
        return {};
    }
    return fromCp1252(rowField(*row, index.column()));
}

QVariant CategoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return columnTitles()[static_cast<std::size_t>(section)];
}

Qt::ItemFlags CategoryTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace tradorel::ui
