/*
 * Puts edits already made into the undo history and replays them on request. A command starts with
 * done_ set, and the redo that QUndoStack::push runs at once merely clears it; from then on undo
 * writes the before side and redo the after side. Name edits go through the row list and the
 * panel's model, long texts straight into their record.
 */
#include "ui/UndoCommands.h"

#include "translation/LongText.h"
#include "translation/RowState.h"
#include "ui/QtText.h"
#include "ui/UiTexts.h"

#include <algorithm>

namespace tradorel::ui {

void pushWithIdentical(QUndoStack& history, Prompter& prompter, std::size_t identical,
                       const std::function<void()>& pushEdit,
                       const std::function<void()>& pushIdentical) {
    // With identical at 0 the && stops before the prompter, so no question appears. The answer is
    // needed ahead of pushEdit, because a macro gathers the commands pushed between beginMacro and
    // endMacro.
    const bool toIdentical =
        identical > 0 &&
        prompter.ask(text::kQuestionTitle, text::identicalQuestion(static_cast<int>(identical)),
                     MessageIcon::Question);
    if (toIdentical) {
        history.beginMacro(QString());
    }
    pushEdit();
    if (toIdentical) {
        pushIdentical();
        history.endMacro();
    }
}

NameEditCommand::NameEditCommand(AppState& state, CategoryPanel& panel, int category, Row before,
                                 Row after)
    : state_(state), panel_(panel), category_(category), before_(std::move(before)),
      after_(std::move(after)) {
    setText(fromUtf8(text::kNameEditStep));
}

void NameEditCommand::undo() {
    show(before_);
}

void NameEditCommand::redo() {
    if (done_) {
        done_ = false;
        return;
    }
    show(after_);
}

void NameEditCommand::show(const Row& row) {
    const TranslationList& list = state_.plugin.lists[static_cast<std::size_t>(category_)];
    const auto found = std::find_if(list.begin(), list.end(), [&](const Row& candidate) {
        return candidate.recordNumber == row.recordNumber;
    });
    // When no row of the list has this record number, the step changes neither the state nor the
    // panel.
    if (found == list.end()) {
        return;
    }
    // The position in the list serves as the model's line too.
    const int line = static_cast<int>(found - list.begin());
    storeRowState(state_, category_, line, row.marker, row.nomVf);
    panel_.model(category_).reloadRow(line);
    panel_.showLine(category_, line);
}

TextStoreCommand::TextStoreCommand(AppState& state, std::int32_t record, std::string before,
                                   std::string after, QUndoCommand* parent)
    : QUndoCommand(parent), state_(state), record_(record), before_(std::move(before)),
      after_(std::move(after)) {
    setText(fromUtf8(text::kTextStoreStep));
}

void TextStoreCommand::undo() {
    putBackRecord(state_, record_, before_);
}

void TextStoreCommand::redo() {
    if (done_) {
        done_ = false;
        return;
    }
    putBackRecord(state_, record_, after_);
}

} // namespace tradorel::ui
