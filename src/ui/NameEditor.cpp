/*
 * Carries one name edit from the selected line of a tab to the stored row and its undo command.
 * open() makes the checks, notes the category and row, and connects the dialog; confirm() reads
 * the fields, stores the name and extends it to identical rows when wanted. Both the stored edit
 * and the closing of the dialog end in finish(), which drops the dialog and the suggestions and
 * clears `popupOpen`. `category_` and `row_` have a meaning only while the dialog is open.
 */
#include "ui/NameEditor.h"

#include "catalogue/Messages.h"
#include "format/Cp1252.h"
#include "translation/IdenticalTexts.h"
#include "translation/RowState.h"
#include "ui/GameFontMarks.h"
#include "ui/Placement.h"
#include "ui/PopupGuard.h"
#include "ui/QtText.h"
#include "ui/SpellUnderline.h"
#include "ui/SuggestionsView.h"
#include "ui/UiTexts.h"
#include "ui/UndoCommands.h"

namespace tradorel::ui {

NameEditor::NameEditor(AppState& state, TaskFlags& flags, Prompter& prompter, CategoryPanel& panel,
                       QUndoStack& history, Spelling& spelling, QWidget& window)
    : QObject(&window), state_(state), flags_(flags), prompter_(prompter), panel_(panel),
      history_(history), spelling_(spelling), window_(window) {}

void NameEditor::open(int category) {
    if (category < 0 || category >= kCategoryCount || !popupMayOpen(flags_, prompter_)) {
        return;
    }
    const int line = panel_.view(category).selectedLine();
    const Row* row = panel_.model(category).rowAt(line);
    // Also covers a tab with no selected line, which is passed over without a message.
    if (row == nullptr) {
        return;
    }
    if (refusedForMaster(state_, prompter_)) {
        return;
    }
    if (row->marker == Marker::Nameless) {
        prompter_.tell(message::kInformationTitle, message::kNamelessRow, MessageIcon::Stop);
        return;
    }

    // Set only after the last refusal: a return above this line would otherwise leave the flag
    // raised with no dialog to lower it.
    flags_.popupOpen = 1;
    category_ = category;
    row_ = line;
    const Category& shown = categories()[static_cast<std::size_t>(category)];
    dialog_ = new EditDialog(fromCp1252(shown.caption), fromCp1252(row->id), fromCp1252(row->nomVo),
                             fromCp1252(row->nomVf), row->marker != Marker::Dictionary, &window_);
    dialog_->move(centredOn(window_, EditDialog::kWidth, EditDialog::kHeight));
    new SpellUnderline(spelling_, dialog_->nomVfField());
    new GameFontMarks(dialog_->nomVfField());
    // Done before show(), since the suggestions pane changes the size of the dialog and so its
    // place.
    offerSuggestions(*row);
    connect(dialog_, &EditDialog::okClicked, this, &NameEditor::confirm);
    connect(dialog_, &EditDialog::cancelClicked, this, [this] { finish(true); });
    // The close box passes false, so unlike "OK" and cancel it leaves the selection and the focus
    // of the tabs alone.
    connect(dialog_, &EditDialog::closeRequested, this, [this] { finish(false); });
    dialog_->show();
    dialog_->activateWindow();
    emit opened();
}

// What an earlier row was offered is cleared first, so a row that is not left ends with an empty
// list and takeSuggestion() refuses any index.
void NameEditor::offerSuggestions(const Row& row) {
    suggestions_.reset();
    shownSuggestions_.clear();
    if (!rowIsLeft(row)) {
        return;
    }
    suggestions_.emplace(PluginSuggestions::of(state_, SuggestionsFor::Names));
    shownSuggestions_ = suggestions_->forRow(category_, row);
    dialog_->offerSuggestions();
    dialog_->move(centredOn(window_, dialog_->width(), dialog_->height()));
    dialog_->suggestionsPane()->setHtml(suggestionsHtml(suggestions_->names(), shownSuggestions_));
    connect(dialog_, &EditDialog::suggestionChosen, this, &NameEditor::takeSuggestion);
}

void NameEditor::takeSuggestion(int suggestion) {
    if (dialog_ == nullptr || suggestion < 0 ||
        static_cast<std::size_t>(suggestion) >= shownSuggestions_.size()) {
        return;
    }
    QLineEdit& field = dialog_->nomVfField();
    // Selecting all and inserting replaces the text as typing would, so Ctrl+Z in the field brings
    // back what was there. setText() would clear the field's own undo history.
    field.selectAll();
    field.insert(suggestionText(suggestions_->names(),
                                shownSuggestions_[static_cast<std::size_t>(suggestion)]));
    field.setFocus();
}

void NameEditor::close() {
    if (dialog_ != nullptr) {
        finish(false);
    }
}

void NameEditor::confirm() {
    const std::optional<std::string> nomVf =
        utf8ToCp1252(dialog_->nomVfField().text().toStdString());
    if (!nomVf) {
        prompter_.tell(message::kInformationTitle, message::kNotCp1252, MessageIcon::Stop);
        return;
    }
    // The Nom VO field only decides "no change"; a text the code page cannot hold differs from
    // any name that it can.
    const std::string nomVo =
        utf8ToCp1252(dialog_->nomVoField().text().toStdString()).value_or(*nomVf + '\x01');
    // `list` is a reference, so reading it after confirmEdit() gives the new row, while `before`
    // is a copy that keeps the old one. The undo command needs both, so the copy must come before
    // the store.
    const TranslationList& list = state_.plugin.lists[static_cast<std::size_t>(category_)];
    const Row before =
        static_cast<std::size_t>(row_) < list.size() ? list[static_cast<std::size_t>(row_)] : Row{};
    const EditOutcome outcome = confirmEdit(state_, category_, row_, *nomVf, nomVo);
    switch (outcome.verdict) {
    case EditVerdict::Stored: {
        panel_.model(category_).reloadRow(row_);
        // The other rows of the tab left with the same Nom VO, when the user wants them too.
        const std::vector<int> identical = identicalRowsLeft(state_, category_, row_);
        pushWithIdentical(
            history_, prompter_, identical.size(),
            [&] {
                history_.push(new NameEditCommand(state_, panel_, category_, before,
                                                  list[static_cast<std::size_t>(row_)]));
            },
            [&] {
                // Each row goes through confirmEdit() with its own Nom VO and is copied first for
                // its undo command. A row whose verdict is not Stored is skipped: of three
                // identical rows with one refused, two are reloaded and get a command.
                for (const int other : identical) {
                    const Row was = list[static_cast<std::size_t>(other)];
                    if (confirmEdit(state_, category_, other, *nomVf, was.nomVo).verdict ==
                        EditVerdict::Stored) {
                        panel_.model(category_).reloadRow(other);
                        history_.push(new NameEditCommand(state_, panel_, category_, was,
                                                          list[static_cast<std::size_t>(other)]));
                    }
                }
            });
        finish(true);
        break;
    }
    case EditVerdict::Unchanged:
        finish(true);
        break;
    default: // refused: the dialog stays open with what was typed
        prompter_.tell(message::kInformationTitle, verdictMessage(outcome), MessageIcon::Stop);
        break;
    }
}

// Common end of every way out of the dialog. `selectAgain` puts the selection and the keyboard
// back on the edited line.
void NameEditor::finish(bool selectAgain) {
    if (selectAgain) {
        CategoryView& view = panel_.view(category_);
        view.selectLine(row_);
        window_.activateWindow(); // the keyboard goes on from the edited line
        view.setFocus();
    }
    if (dialog_ != nullptr) {
        dialog_->hide();
        // finish() is usually reached from a signal of the dialog itself, so deleting it at once
        // would destroy the sender while its signal still runs. Clearing the pointer right away
        // makes dialog() return null and a second close() do nothing before the deletion happens.
        dialog_->deleteLater();
        dialog_ = nullptr;
    }
    suggestions_.reset();
    shownSuggestions_.clear();
    // Lowered before closed() is emitted, so that whatever answers the signal finds no dialog and
    // no flag, and may open another window.
    flags_.popupOpen = 0;
    emit closed();
}

} // namespace tradorel::ui
