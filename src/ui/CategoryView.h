#pragma once

#include "ui/RowFilterModel.h"

#include <QTableView>

namespace tradorel::ui {

// The list display of one category tab: four columns (the two names sharing the room left by
// the marker and the ID), one selected line at most, whole lines selected, grid lines, and the
// selection still shown when the view has no focus. A text cut short by its column shows whole
// as a tooltip. Lines are counted in the tab's list, whatever its filter hides.
class CategoryView : public QTableView {
    Q_OBJECT

  public:
    explicit CategoryView(QWidget* parent = nullptr);

    // Shows the tab's filtered view; also gives the columns their widths.
    void setFilterModel(RowFilterModel* model);

    // The selected line of the list, or -1 when none.
    int selectedLine() const;
    // Makes `line` of the list the selected and current line; when the filter hides it, the
    // next line shown (or the last one before it).
    void selectLine(int line);

    // The whole text of the cell at `position` of the viewport when its column cuts it short;
    // empty otherwise. What the tooltip shows.
    QString toolTipAt(const QPoint& position) const;

    // The ID column as wide as its longest ID (at least kIdWidth, at most a third of the view),
    // after the lines changed.
    void fitIdColumn();

    // The arrow of the column the tab was last sorted by; none after -1.
    void showSortArrow(int column, Qt::SortOrder order);

    // The widths the marker and the ID start with; the two names share the rest.
    static constexpr int kMarkerWidth = 20;
    static constexpr int kIdWidth = 200;

  signals:
    // A double click on a line or the Enter key.
    void lineActivated();
    // A right click (the line under the mouse is selected first) or the menu key.
    void contextMenuWanted(const QPoint& globalPosition);
    // A click on a column title.
    void columnClicked(int column);

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    RowFilterModel* filter_ = nullptr;
    int arrowColumn_ = -1;
    Qt::SortOrder arrowOrder_ = Qt::AscendingOrder;
};

} // namespace tradorel::ui
