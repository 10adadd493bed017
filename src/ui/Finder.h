#pragma once

#include "app/TextSearch.h"
#include "ui/CategoryPanel.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <compare>
#include <optional>
#include <vector>

namespace tradorel::ui {

// One line that holds the searched text: its tab and its line in the tab's list.
struct SearchHit {
    int category;
    int line;
    auto operator<=>(const SearchHit&) const = default;
};

// The search over every tab: the lines their filters show whose ID, Nom VO or Nom VF holds the
// text, accents and letter case ignored, in tab order then line order. Next and previous go
// from the selected line of the current tab, round the end. Only reads what the tabs show.
class Finder : public QObject {
    Q_OBJECT

  public:
    Finder(CategoryPanel& panel, QObject* parent = nullptr);

    // The text looked for; the hits follow once the typing pauses.
    void setText(const QString& text);
    // The tabs' lines or filters changed: the hits are looked for again.
    void linesChanged();

    // Selects the next (previous) hit, in its tab.
    void next();
    void previous();

    const std::vector<SearchHit>& hits();
    // What the count shows: "3 / 17" on a hit, "17 résultats", "Aucun résultat", or nothing
    // without a text.
    QString countText();

  signals:
    // The hits or the hit shown changed: the count may read otherwise.
    void countChanged();

  private:
    void refresh();
    std::optional<SearchHit> selected() const;
    void go(const SearchHit& hit);

    CategoryPanel& panel_;
    std::optional<RowSearch> search_;
    bool textShown_ = false;
    std::vector<SearchHit> hits_;
    bool stale_ = false;
    QTimer pause_;
};

} // namespace tradorel::ui
