#pragma once

#include "app/AppState.h"
#include "translation/MasterRule.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>
#include <vector>

namespace tradorel::ui {

// The menu bar and the popup menu of the main window, with their access letters and shortcuts
// and the greying rules of the task menus. Dispatching the items is the window's business.
struct Menus {
    QAction* load = nullptr;         // "&Charger", Ctrl+O
    QAction* save = nullptr;         // "Sauvegarder", Ctrl+S
    QAction* saveAs = nullptr;       // "Sauvegarder comme...", Ctrl+Shift+S
    QAction* exportReview = nullptr; // "Exporter pour relecture...": a plugin or a master loaded
    // "Relecture : seulement ce qui reste", checkable, for the session: the page keeps only the
    // rows and texts left or changed.
    QAction* reviewLeftOnly = nullptr;
    QAction* translateMod = nullptr; // "Traduire un mod...": a task item, whatever is loaded
    // "Autoriser la modification des masters", checkable, kept in Tradorel.ini; greyed with the
    // task items, usable whatever is loaded.
    QAction* allowMasters = nullptr;
    QAction* quit = nullptr;         // "&Sortir", Ctrl+Q
    QAction* undo = nullptr;         // Ctrl+Z
    QAction* redo = nullptr;         // Ctrl+Y
    QAction* find = nullptr;         // Ctrl+F: to the search field
    QAction* findNext = nullptr;     // F3
    QAction* findPrevious = nullptr; // Shift+F3
    QAction* nextLeft = nullptr;     // "Suivant à traduire", Ctrl+J
    QAction* resetDatabase = nullptr;
    QAction* resetMemory = nullptr; // "Réinitialiser la mémoire des textes"
    // One item per long-text kind, in the order of their table, under the menu "Edition texte".
    std::vector<QAction*> textWindows;
    QMenu* texts = nullptr;
    QAction* applyKnownTexts = nullptr;
    QAction* linkTopics = nullptr; // "Ajouter les sujets", checkable, kept in Tradorel.ini
    // "Caractères de la police du jeu", checkable, kept in Tradorel.ini when checked.
    QAction* gameFont = nullptr;
    QAction* help = nullptr; // F1
    QAction* about = nullptr;
    QAction* edit = nullptr; // "Editer", F2: in the menu "Edition" and the popup menu
    QMenu* popup = nullptr;

    // Fills `bar` and makes the popup menu, both owned by `owner`, whose shortcuts then work
    // wherever the focus is in it. Items needing a loaded plugin start greyed, and so do undo
    // and redo.
    static Menus create(QMenuBar& bar, QWidget& owner);

    // The task items: load, save, save as, translate a mod, reset, the text windows, "Appliquer
    // les textes connus" and "Editer".
    std::vector<QAction*> taskItems() const;

    // Greys the task items, or makes them usable again: the items that change the plugin only
    // when a plugin, or a master whose change is allowed, is loaded.
    void setTaskMenusEnabled(bool enabled, Loaded loaded) const;
};

} // namespace tradorel::ui
