#pragma once

#include "app/AppState.h"
#include "app/PluginSuggestions.h"
#include "ui/CategoryPanel.h"
#include "ui/EditDialog.h"
#include "ui/Prompter.h"
#include "ui/Spelling.h"
#include "ui/TaskFlags.h"

#include <QObject>
#include <QPointer>
#include <QUndoStack>
#include <optional>
#include <vector>

namespace tradorel::ui {

// The name-edit dialog's rules: when it may open, what "OK" stores, and how it closes. Runs on
// the window thread; while the dialog is open `popupOpen` is set. Each stored name goes into the
// undo history. Its Nom VF field underlines the words French spelling does not know.
class NameEditor : public QObject {
    Q_OBJECT

  public:
    NameEditor(AppState& state, TaskFlags& flags, Prompter& prompter, CategoryPanel& panel,
               QUndoStack& history, Spelling& spelling, QWidget& window);

    // Opens the dialog on the selected line of `category`'s tab. Refused with a message while a
    // task runs, for a master file and for a nameless row; nothing happens while a popup window
    // is open or when no line is selected.
    void open(int category);

    // The dialog, while it is open.
    EditDialog* dialog() const { return dialog_; }

    // Closes the dialog as its close box does.
    void close();

  signals:
    void opened();
    void closed();

  private:
    void confirm();
    // A row left is offered the known names closest to its Nom VO.
    void offerSuggestions(const Row& row);
    void takeSuggestion(int suggestion);
    void finish(bool selectAgain);

    AppState& state_;
    TaskFlags& flags_;
    Prompter& prompter_;
    CategoryPanel& panel_;
    QUndoStack& history_;
    Spelling& spelling_;
    QWidget& window_;
    QPointer<EditDialog> dialog_;
    int category_ = -1;
    int row_ = -1;
    // What the row shown is suggested, while the dialog is open.
    std::optional<PluginSuggestions> suggestions_;
    std::vector<Suggestion> shownSuggestions_;
};

} // namespace tradorel::ui
