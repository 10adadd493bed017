#include "ui/Menus.h"

namespace tradorel::ui {
namespace {

QAction* item(QMenu& menu, const QString& text, bool enabled) {
    QAction* action = menu.addAction(text);
    action->setEnabled(enabled);
    return action;
}

} // namespace

Menus Menus::create(QMenuBar& bar, QWidget& owner) {
    Menus menus;
    QMenu* file = bar.addMenu(QStringLiteral("Fichier"));
    menus.load = item(*file, QStringLiteral("&Charger"), true);
    menus.save = item(*file, QStringLiteral("Sauvegarder"), false);
    menus.saveAs = item(*file, QStringLiteral("Sauvegarder comme..."), false);
    file->addSeparator();
    menus.quit = item(*file, QStringLiteral("&Sortir"), true);

    QMenu* external = bar.addMenu(QStringLiteral("Données externes"));
    menus.resetDatabase = item(*external, QStringLiteral("Réinitialiser fichier"), true);

    QMenu* texts = bar.addMenu(QStringLiteral("Edition texte"));
    const std::array<QString, 5> textItems{QStringLiteral("Livre"), QStringLiteral("Classe"),
                                           QStringLiteral("Race"), QStringLiteral("Compétence"),
                                           QStringLiteral("Signe de naissance")};
    for (std::size_t i = 0; i < textItems.size(); ++i) {
        menus.textWindows[i] = item(*texts, textItems[i], false);
    }

    QMenu* about = bar.addMenu(QStringLiteral("?"));
    menus.help = item(*about, QStringLiteral("Aide"), true);
    about->addSeparator();
    menus.about = item(*about, QStringLiteral("A propos"), true);

    menus.popup = new QMenu(&owner);
    menus.edit = item(*menus.popup, QStringLiteral("Editer"), false);
    return menus;
}

std::vector<QAction*> Menus::taskItems() const {
    std::vector<QAction*> items{load, save, saveAs, resetDatabase};
    items.insert(items.end(), textWindows.begin(), textWindows.end());
    items.push_back(edit);
    return items;
}

void Menus::setTaskMenusEnabled(bool enabled, bool pluginLoaded) const {
    for (QAction* action : taskItems()) {
        const bool alwaysAvailable = action == load || action == resetDatabase;
        action->setEnabled(enabled && (alwaysAvailable || pluginLoaded));
    }
}

} // namespace tradorel::ui
