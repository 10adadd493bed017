#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>
#include <vector>

namespace tradorel::ui {

// The menu bar and the popup menu of the main window, with the greying rules of the task
// menus. Dispatching the items is the window's business.
struct Menus {
    QAction* load = nullptr;   // "&Charger"
    QAction* save = nullptr;   // "Sauvegarder"
    QAction* saveAs = nullptr; // "Sauvegarder comme..."
    QAction* quit = nullptr;   // "&Sortir"
    QAction* resetDatabase = nullptr;
    // "Livre", "Classe", "Race", "Compétence", "Signe de naissance"
    std::array<QAction*, 5> textWindows{};
    QAction* help = nullptr;
    QAction* about = nullptr;
    QAction* edit = nullptr; // "Editer", the popup menu's one item
    QMenu* popup = nullptr;

    // Fills `bar` and makes the popup menu, both owned by `owner`. Items needing a loaded
    // plugin start greyed.
    static Menus create(QMenuBar& bar, QWidget& owner);

    // The ten task items: load, save, save as, reset, the five text windows and "Editer".
    std::vector<QAction*> taskItems() const;

    // Greys the ten task items, or makes them usable again: the items that need a loaded
    // plugin only when one is loaded.
    void setTaskMenusEnabled(bool enabled, bool pluginLoaded) const;
};

} // namespace tradorel::ui
