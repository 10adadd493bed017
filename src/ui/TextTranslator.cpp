#include "ui/TextTranslator.h"

#include "format/Messages.h"
#include "ui/Placement.h"
#include "ui/PopupGuard.h"
#include "ui/QtText.h"
#include "ui/UndoCommands.h"

namespace tradorel::ui {

TextTranslator::TextTranslator(AppState& state, TaskFlags& flags, Prompter& prompter,
                               CategoryPanel& panel, QUndoStack& history, QWidget& window)
    : QObject(&window), state_(state), flags_(flags), prompter_(prompter), panel_(panel),
      history_(history), mainWindow_(window) {}

void TextTranslator::open(int configuration) {
    const auto& configurations = textConfigurations();
    if (configuration < 0 || configuration >= static_cast<int>(configurations.size()) ||
        !popupMayOpen(flags_, prompter_) || refusedForMaster(state_, prompter_)) {
        return;
    }

    flags_.popupOpen = 1;
    configuration_ = &configurations[static_cast<std::size_t>(configuration)];
    rowIndex_ = -1;
    rows_ = textRowsOf(state_, *configuration_);
    skillRows_.clear();
    if (configuration_->category == kSkillRows) {
        skillRows_ = state_.plugin.skillList;
    }
    QStringList ids;
    ids.reserve(static_cast<qsizetype>(rows_.size()));
    for (const Row& row : rows_) {
        ids << fromCp1252(row.id);
    }

    window_ = new TextWindow(fromCp1252(configuration_->caption), ids, &mainWindow_);
    window_->move(centredOn(mainWindow_, TextWindow::kWidth, TextWindow::kHeight));
    setButtons({false, false});
    connect(window_, &TextWindow::lineEvent, this, &TextTranslator::showEntryText);
    connect(window_, &TextWindow::storeClicked, this, &TextTranslator::storeTranslatedText);
    connect(window_, &TextWindow::copyClicked, this, &TextTranslator::copyOriginalText);
    connect(window_, &TextWindow::cancelClicked, this, &TextTranslator::close);
    connect(window_, &TextWindow::closeRequested, this, &TextTranslator::close);
    // Typing follows the same rules as choosing a line, so that a typed text can be stored.
    connect(&window_->translationPane(), &QPlainTextEdit::textChanged, this,
            &TextTranslator::applyButtonRules);
    window_->show();
    window_->activateWindow();
    emit opened();
}

void TextTranslator::showEntryText() {
    const int line = window_ == nullptr ? -1 : window_->selectedLine();
    if (line < 0 || static_cast<std::size_t>(line) >= rows_.size()) {
        return;
    }
    rowIndex_ = line;
    const Row& row = rows_[static_cast<std::size_t>(line)];
    const std::string_view tag = configuration_->tag;
    // The original stays the plugin's own text; a text stored since the load is the
    // translation, in place of the dictionary's.
    const std::string loaded = loadedLongText(state_, row.recordNumber, tag).value_or("");
    const std::optional<std::string> current = longText(state_.plugin.store, row.recordNumber, tag);
    window_->originalPane().fill(loaded);
    window_->translationPane().fill(
        current && *current != loaded
            ? *current
            : storedTranslation(state_.paths, configuration_->dictionaryFile, row.id).value_or(""));
    applyButtonRules();
}

void TextTranslator::applyButtonRules() {
    const auto length = [](const TextPane& pane) {
        return static_cast<std::size_t>(pane.length());
    };
    setButtons(updateTextButtons(buttons(), length(window_->originalPane()),
                                 length(window_->translationPane())));
}

void TextTranslator::storeTranslatedText() {
    TextPane& translation = window_->translationPane();
    if (translation.length() == 0 || rowIndex_ < 0 ||
        static_cast<std::size_t>(rowIndex_) >= rows_.size()) {
        return;
    }
    const Row& row = rows_[static_cast<std::size_t>(rowIndex_)];
    if (!longText(state_.plugin.store, row.recordNumber, configuration_->tag)) {
        return;
    }
    // A new line typed into an empty translation takes the form of the original's.
    const std::optional<std::string> text = translation.bytes(window_->originalPane().filled());
    if (!text) {
        prompter_.tell(message::kInformationTitle, message::kNotCp1252, MessageIcon::Stop);
        return;
    }
    std::string before(state_.plugin.store.block(row.recordNumber));
    storeTextTranslation(state_, row.recordNumber, configuration_->tag, *text);
    const std::string_view after = state_.plugin.store.block(row.recordNumber);
    if (after != before) {
        history_.push(
            new TextStoreCommand(state_, row.recordNumber, std::move(before), std::string(after)));
    }
}

void TextTranslator::copyOriginalText() {
    const std::string& original = window_->originalPane().filled();
    if (original.empty()) {
        return;
    }
    window_->translationPane().fill(original);
    setButtons({true, false});
}

void TextTranslator::close() {
    if (window_ == nullptr) {
        return;
    }
    window_->hide();
    window_->deleteLater();
    window_ = nullptr;
    flags_.popupOpen = 0;
    emit closed();

    // The window changed no row: the category gets back the rows it had, in their order.
    if (configuration_->category == kSkillRows) {
        state_.plugin.skillList = std::move(skillRows_);
        skillRows_.clear();
    } else {
        state_.plugin.lists[static_cast<std::size_t>(configuration_->category)] = rows_;
        panel_.reload(configuration_->category);
    }
}

TextButtons TextTranslator::buttons() const {
    return {window_->storeButton().isEnabled(), window_->copyButton().isEnabled()};
}

void TextTranslator::setButtons(TextButtons buttons) {
    window_->storeButton().setEnabled(buttons.store);
    window_->copyButton().setEnabled(buttons.copy);
}

} // namespace tradorel::ui
