#pragma once

#include <QTableView>

namespace tradorel::ui {

// The list display of one category tab: four fixed columns, one selected line at most, whole
// lines selected, grid lines, and the selection still shown when the view has no focus.
class CategoryView : public QTableView {
    Q_OBJECT

  public:
    explicit CategoryView(QWidget* parent = nullptr);

    // Also gives the columns their widths.
    void setModel(QAbstractItemModel* model) override;

    // The selected line, or -1 when none.
    int selectedLine() const;
    // Makes `line` the selected and current line.
    void selectLine(int line);

    static constexpr int kColumnWidths[] = {20, 200, 248, 248};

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
};

} // namespace tradorel::ui
