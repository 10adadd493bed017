#pragma once

#include "ui/CategoryTableModel.h"

#include <QSortFilterProxyModel>
#include <string_view>
#include <vector>

namespace tradorel::ui {

// Which lines a tab shows: all of them, or only the lines with one marker ("Non traduites" are
// the lines without one).
struct RowFilter {
    bool all = true;
    Marker marker = Marker::None; // when not all

    bool accepts(const Row& row) const { return all || row.marker == marker; }
    bool operator==(const RowFilter&) const = default;
};

// The filters offered, in the order of the filter list: every line, "Non traduites", then one
// per marker.
struct RowFilterChoice {
    std::string_view label; // UTF-8
    RowFilter filter;
};
const std::vector<RowFilterChoice>& rowFilterChoices();

// A view of one tab's model that hides the lines its filter rejects. Only a view: the lines, their
// order and the list behind them stay as they are.
class RowFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    explicit RowFilterModel(CategoryTableModel& source, QObject* parent = nullptr);

    void setFilter(const RowFilter& filter);
    const RowFilter& filter() const { return filter_; }

    // The source line shown on view line `line`, or -1.
    int sourceLine(int line) const;
    // The view line showing source line `line`, or -1 when it is hidden.
    int viewLine(int line) const;

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    CategoryTableModel& source_;
    RowFilter filter_;
};

} // namespace tradorel::ui
