#pragma once

#include "app/AppState.h"
#include "app/RowCounts.h"
#include "ui/CategoryTableModel.h"
#include "ui/CategoryView.h"
#include "ui/RowFilterModel.h"

#include <QGroupBox>
#include <QTabWidget>
#include <array>

namespace tradorel::ui {

// The frame "FENETRE OBJETS..." with the tab panel of the 25 categories, each tab showing its
// translation list through its own model and filter. Knows nothing of what the lines are used
// for: it reports what the user does with them.
class CategoryPanel : public QGroupBox {
    Q_OBJECT

  public:
    CategoryPanel(const AppState& state, QWidget* parent = nullptr);

    QTabWidget& tabs() { return *tabs_; }
    CategoryView& view(int category) { return *views_[static_cast<std::size_t>(category)]; }
    CategoryTableModel& model(int category) { return *models_[static_cast<std::size_t>(category)]; }
    RowFilterModel& filterModel(int category) {
        return *filters_[static_cast<std::size_t>(category)];
    }
    int currentCategory() const { return tabs_->currentIndex(); }
    // Brings the category's tab to the front with `line` (a row of its list) selected.
    void showLine(int category, int line);

    using Lists = std::array<TranslationList, kCategoryCount>;

    // Every tab shows the copy of its list in `lists`, made by the task thread at the end of a
    // task; `lists` gets the lines shown before. A tab whose line count did not change keeps
    // its selected line and its scroll position (a load empties the tabs first, so a new
    // plugin's lines come with none selected).
    void replaceAll(Lists& lists);
    // Brings to the front the first tab that holds lines, if any.
    void showFirstTabWithRows();
    // One model copies its list again; no line is selected afterwards.
    void reload(int category);
    // Every tab hides the lines `filter` rejects.
    void setRowFilter(const RowFilter& filter);
    // No tab shows a sort arrow: its lines are in the plugin's order.
    void clearSortArrows();

    // The lines one tab shows (filter or not), and those of every tab.
    RowCounts counts(int category) const;
    RowCounts totalCounts() const;

    // Where the tab panel sits in the frame: 5 pixels in from the sides and the bottom, 15
    // from the top, under the frame's title.
    static QRect tabPlacement(const QSize& frame);

  signals:
    void lineActivated(int category);
    void contextMenuWanted(int category, const QPoint& globalPosition);
    void columnClicked(int category, int column);
    // A tab's lines were replaced or one of them changed.
    void linesChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The tab's caption and its lines left to translate.
    void refreshLabel(int category);

    QTabWidget* tabs_;
    std::array<CategoryView*, kCategoryCount> views_{};
    std::array<CategoryTableModel*, kCategoryCount> models_{};
    std::array<RowFilterModel*, kCategoryCount> filters_{};
};

} // namespace tradorel::ui
