#pragma once

#include "app/AppState.h"
#include "ui/CategoryPanel.h"
#include "ui/Prompter.h"

#include <QUndoCommand>
#include <QUndoStack>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tradorel::ui {

// The commands of the undo history. Each is pushed once its change is made, so that its first
// redo does nothing; the history is emptied by a load and by a save.

// Pushes the commands of an edit just stored (`pushEdit`) and, when `identical` other rows or
// texts are left with the same English, asks whether they get it too (French agreement may
// differ): if so their edits (`pushIdentical`) go into the same step of the history.
void pushWithIdentical(QUndoStack& history, Prompter& prompter, std::size_t identical,
                       const std::function<void()>& pushEdit,
                       const std::function<void()>& pushIdentical);

// A name edit: the marker and the Nom VF of one row, found again by its record wherever a sort
// has moved it. Undone and redone, the row is shown and selected in its tab.
class NameEditCommand : public QUndoCommand {
  public:
    NameEditCommand(AppState& state, CategoryPanel& panel, int category, Row before, Row after);

    void undo() override;
    void redo() override;

  private:
    void show(const Row& row);

    AppState& state_;
    CategoryPanel& panel_;
    int category_;
    Row before_;
    Row after_;
    bool done_ = true;
};

// A long text stored into its record, by the text window or with the other known texts. The
// record's whole bytes are kept on both sides, so that undoing gives back every byte, zero bytes
// and size fields included.
class TextStoreCommand : public QUndoCommand {
  public:
    TextStoreCommand(AppState& state, std::int32_t record, std::string before, std::string after,
                     QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

  private:
    AppState& state_;
    std::int32_t record_;
    std::string before_;
    std::string after_;
    bool done_ = true;
};

} // namespace tradorel::ui
