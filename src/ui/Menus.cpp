#include "ui/Menus.h"

#include "dictionary/LongTextKinds.h"
#include "ui/QtText.h"

namespace tradorel::ui {
namespace {

QAction* item(QMenu& menu, const QString& text, bool enabled, const QKeySequence& keys = {}) {
    QAction* action = menu.addAction(text);
    action->setEnabled(enabled);
    action->setShortcut(keys);
    return action;
}

} // namespace

Menus Menus::create(QMenuBar& bar, QWidget& owner) {
    Menus menus;
    QMenu* file = bar.addMenu(QStringLiteral("&Fichier"));
    menus.load = item(*file, QStringLiteral("&Charger"), true, QKeySequence::Open);
    menus.save = item(*file, QStringLiteral("Sau&vegarder"), false, QKeySequence::Save);
    menus.saveAs = item(*file, QStringLiteral("Sauvegarder co&mme..."), false,
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addSeparator();
    menus.quit = item(*file, QStringLiteral("&Sortir"), true, QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edition = bar.addMenu(QStringLiteral("&Edition"));
    menus.undo = item(*edition, QStringLiteral("&Annuler"), false, QKeySequence::Undo);
    menus.redo =
        item(*edition, QStringLiteral("&Rétablir"), false, QKeySequence(Qt::CTRL | Qt::Key_Y));
    edition->addSeparator();
    menus.find = item(*edition, QStringLiteral("Re&chercher"), true, QKeySequence::Find);
    menus.findNext =
        item(*edition, QStringLiteral("Résultat &suivant"), true, QKeySequence(Qt::Key_F3));
    menus.findPrevious = item(*edition, QStringLiteral("Résultat &précédent"), true,
                              QKeySequence(Qt::SHIFT | Qt::Key_F3));
    edition->addSeparator();
    menus.edit = item(*edition, QStringLiteral("&Editer"), false, QKeySequence(Qt::Key_F2));

    QMenu* external = bar.addMenu(QStringLiteral("&Données externes"));
    menus.resetDatabase = item(*external, QStringLiteral("&Réinitialiser fichier"), true);

    QMenu* texts = bar.addMenu(QStringLiteral("Edition &texte"));
    for (const LongTextKind& kind : longTextKinds()) {
        menus.textWindows.push_back(item(*texts, fromCp1252(kind.menuItem), false));
    }
    texts->addSeparator();
    menus.applyKnownTexts = item(*texts, QStringLiteral("&Appliquer les textes connus"), false);
    menus.linkTopics = item(*texts, QStringLiteral("Ajouter les s&ujets"), true);
    menus.linkTopics->setCheckable(true);

    QMenu* about = bar.addMenu(QStringLiteral("&?"));
    menus.help = item(*about, QStringLiteral("&Aide"), true, QKeySequence::HelpContents);
    about->addSeparator();
    menus.about = item(*about, QStringLiteral("A &propos"), true);

    menus.popup = new QMenu(&owner);
    menus.popup->addAction(menus.edit);
    return menus;
}

std::vector<QAction*> Menus::taskItems() const {
    std::vector<QAction*> items{load, save, saveAs, resetDatabase};
    items.insert(items.end(), textWindows.begin(), textWindows.end());
    items.push_back(applyKnownTexts);
    items.push_back(edit);
    return items;
}

void Menus::setTaskMenusEnabled(bool enabled, Loaded loaded) const {
    for (QAction* action : taskItems()) {
        const bool alwaysAvailable = action == load || action == resetDatabase;
        action->setEnabled(enabled && (alwaysAvailable || loaded == Loaded::Plugin));
    }
}

} // namespace tradorel::ui
