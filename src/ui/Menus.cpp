/*
 * Builds the menu bar and the popup menu in one pass, then applies the greying rule that follows a
 * task. The order of the calls in create() is the order on screen, and each action it makes is
 * kept as a plain pointer in the returned struct. taskItems() gathers the actions that wait for a
 * task, and setTaskMenusEnabled() walks that list. Actions outside the list, such as undo, redo
 * and the review export, keep their state here until other code changes it.
 */
#include "ui/Menus.h"

#include "dictionary/LongTextKinds.h"
#include "ui/QtText.h"
#include "ui/UiTexts.h"

namespace tradorel::ui {
namespace {

// The menu becomes the parent of the action and frees it. Without `keys` the sequence is empty,
// which leaves the action with no shortcut.
QAction* item(QMenu& menu, const QString& text, bool enabled, const QKeySequence& keys = {}) {
    QAction* action = menu.addAction(text);
    action->setEnabled(enabled);
    action->setShortcut(keys);
    return action;
}

} // namespace

Menus Menus::create(QMenuBar& bar, QWidget& owner) {
    Menus menus;
    QMenu* file = bar.addMenu(fromUtf8(text::kFileMenu));
    menus.load = item(*file, fromUtf8(text::kLoadItem), true, QKeySequence::Open);
    menus.save = item(*file, fromUtf8(text::kSaveItem), false, QKeySequence::Save);
    menus.saveAs = item(*file, fromUtf8(text::kSaveAsItem), false,
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // Starts greyed and is not among the task items, so setTaskMenusEnabled() leaves it as it is.
    menus.exportReview = item(*file, fromUtf8(text::kExportReviewItem), false);
    menus.reviewLeftOnly = item(*file, fromUtf8(text::kReviewLeftOnlyItem), true);
    menus.reviewLeftOnly->setCheckable(true);
    menus.translateMod = item(*file, fromUtf8(text::kTranslateModItem), true);
    file->addSeparator();
    menus.allowMasters = item(*file, fromUtf8(text::kAllowMastersItem), true);
    menus.allowMasters->setCheckable(true);
    file->addSeparator();
    menus.quit = item(*file, fromUtf8(text::kQuitItem), true, QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edition = bar.addMenu(fromUtf8(text::kEditionMenu));
    menus.undo = item(*edition, fromUtf8(text::kUndoItem), false, QKeySequence::Undo);
    menus.redo =
        item(*edition, fromUtf8(text::kRedoItem), false, QKeySequence(Qt::CTRL | Qt::Key_Y));
    edition->addSeparator();
    menus.find = item(*edition, fromUtf8(text::kFindItem), true, QKeySequence::Find);
    menus.findNext = item(*edition, fromUtf8(text::kFindNextItem), true, QKeySequence(Qt::Key_F3));
    menus.findPrevious = item(*edition, fromUtf8(text::kFindPreviousItem), true,
                              QKeySequence(Qt::SHIFT | Qt::Key_F3));
    menus.nextLeft =
        item(*edition, fromUtf8(text::kNextLeftItem), true, QKeySequence(Qt::CTRL | Qt::Key_J));
    edition->addSeparator();
    menus.edit = item(*edition, fromUtf8(text::kEditItem), false, QKeySequence(Qt::Key_F2));

    QMenu* external = bar.addMenu(fromUtf8(text::kExternalMenu));
    menus.resetDatabase = item(*external, fromUtf8(text::kResetDatabaseItem), true);
    menus.resetMemory = item(*external, fromUtf8(text::kResetMemoryItem), true);

    QMenu* texts = bar.addMenu(fromUtf8(text::kTextsMenu));
    menus.texts = texts;
    // The items are pushed in the order of longTextKinds(), so an index in `textWindows` is also
    // the index of its kind. The kinds keep their captions in the code page, hence the other
    // conversion than for the menu texts around them.
    for (const LongTextKind& kind : longTextKinds()) {
        menus.textWindows.push_back(item(*texts, fromCp1252(kind.menuItem), false));
    }
    texts->addSeparator();
    menus.applyKnownTexts = item(*texts, fromUtf8(text::kApplyKnownTextsItem), false);
    menus.linkTopics = item(*texts, fromUtf8(text::kLinkTopicsItem), true);
    menus.linkTopics->setCheckable(true);
    menus.gameFont = item(*texts, fromUtf8(text::kGameFontItem), true);
    menus.gameFont->setCheckable(true);

    QMenu* about = bar.addMenu(fromUtf8(text::kAboutMenu));
    menus.help = item(*about, fromUtf8(text::kHelpItem), true, QKeySequence::HelpContents);
    about->addSeparator();
    menus.about = item(*about, fromUtf8(text::kAboutItem), true);

    menus.popup = new QMenu(&owner);
    // The same action sits in both menus, so greying it once greys it in both. The popup menu does
    // not own it: the menu "Edition" does.
    menus.popup->addAction(menus.edit);
    return menus;
}

std::vector<QAction*> Menus::taskItems() const {
    std::vector<QAction*> items{load, save, saveAs, translateMod, resetDatabase, resetMemory};
    items.insert(items.end(), textWindows.begin(), textWindows.end());
    items.push_back(applyKnownTexts);
    items.push_back(edit);
    return items;
}

void Menus::setTaskMenusEnabled(bool enabled, Loaded loaded) const {
    for (QAction* action : taskItems()) {
        // These four need no changeable file. With `enabled` true and nothing loaded, load stays
        // usable while save is greyed; with `enabled` false both are greyed.
        const bool alwaysAvailable = action == load || action == translateMod ||
                                     action == resetDatabase || action == resetMemory;
        action->setEnabled(enabled && (alwaysAvailable || isChangeable(loaded)));
    }
    // Set apart from the list because it follows `enabled` alone. In the loop it would be greyed
    // for a read-only master, the very case in which it has to be checked.
    allowMasters->setEnabled(enabled);
}

} // namespace tradorel::ui
