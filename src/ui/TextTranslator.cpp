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

void TextTranslator::open(int kind) {
    const std::span<const LongTextKind> kinds = longTextKinds();
    if (kind < 0 || kind >= static_cast<int>(kinds.size()) || !popupMayOpen(flags_, prompter_) ||
        refusedForMaster(state_, prompter_)) {
        return;
    }

    flags_.popupOpen = 1;
    kind_ = &kinds[static_cast<std::size_t>(kind)];
    dictionaries_.emplace(state_.paths);
    rowIndex_ = -1;
    rows_.clear();
    skillRows_.clear();
    entries_.clear();
    QStringList ids;
    if (hasOwnEntries(*kind_)) {
        entries_ = textEntriesOf(state_, *kind_);
        for (const TextEntry& entry : entries_) {
            ids << fromCp1252(entryLabel(entry));
        }
    } else {
        rows_ = textRowsOf(state_, *kind_);
        if (categoryOfKind(*kind_) == nullptr) {
            skillRows_ = state_.plugin.skillList;
        }
        // Every row is a line, a record without the text included.
        for (const Row& row : rows_) {
            entries_.push_back(TextEntry{kind_, row.id, row.recordNumber});
            ids << fromCp1252(row.id);
        }
    }

    window_ = new TextWindow(fromCp1252(kind_->caption), ids, &mainWindow_);
    window_->move(centredOn(mainWindow_, TextWindow::kWidth, TextWindow::kHeight));
    setButtons({false, false});
    offerTopics();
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

void TextTranslator::offerTopics() {
    QStringList topics;
    for (const TextEntry& entry : entries_) {
        const QString topic = fromCp1252(entry.topic);
        if (!entry.topic.empty() && !topics.contains(topic)) {
            topics << topic;
        }
    }
    if (topics.isEmpty()) {
        return; // a kind without topics
    }
    topics.sort(Qt::CaseInsensitive);
    window_->offerTopics(topics);
    connect(window_, &TextWindow::topicChosen, this, [this, topics](int chosen) {
        std::vector<bool> shown;
        shown.reserve(entries_.size());
        for (const TextEntry& entry : entries_) {
            shown.push_back(chosen <= 0 || fromCp1252(entry.topic) == topics[chosen - 1]);
        }
        window_->showOnly(shown);
    });
}

void TextTranslator::showEntryText() {
    const int line = window_ == nullptr ? -1 : window_->selectedLine();
    if (line < 0 || static_cast<std::size_t>(line) >= entries_.size()) {
        return;
    }
    rowIndex_ = line;
    const TextEntry& entry = entries_[static_cast<std::size_t>(line)];
    // The original stays the plugin's own text (for a line already French, the English text
    // of its dictionary); a text stored since the load is the translation, in place of the
    // dictionary's.
    const std::string loaded =
        hasOwnEntries(*kind_)
            ? entry.original
            : loadedFieldText(state_, entry.record, entryField(entry)).value_or("");
    const std::optional<std::string> current = entryText(state_, entry);
    window_->originalPane().fill(loaded);
    window_->translationPane().fill(current && *current != loaded
                                        ? *current
                                        : offeredTranslation(entry, *dictionaries_).value_or(""));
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
        static_cast<std::size_t>(rowIndex_) >= entries_.size()) {
        return;
    }
    const TextEntry& entry = entries_[static_cast<std::size_t>(rowIndex_)];
    if (!entryText(state_, entry)) {
        return;
    }
    // A new line typed into an empty translation takes the form of the original's.
    const std::optional<std::string> text = translation.bytes(window_->originalPane().filled());
    if (!text) {
        prompter_.tell(message::kInformationTitle, message::kNotCp1252, MessageIcon::Stop);
        return;
    }
    std::string before(state_.plugin.store.block(entry.record));
    if (const std::optional<Error> refusal = storeEntryText(state_, entry, *text)) {
        prompter_.tell(message::kInformationTitle, userMessage(*refusal), MessageIcon::Stop);
        return;
    }
    const std::string_view after = state_.plugin.store.block(entry.record);
    if (after != before) {
        history_.push(
            new TextStoreCommand(state_, entry.record, std::move(before), std::string(after)));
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
    dictionaries_.reset();
    flags_.popupOpen = 0;
    emit closed();

    // The window changed no row: the category gets back the rows it had, in their order.
    if (const Category* category = categoryOfKind(*kind_)) {
        state_.plugin.lists[static_cast<std::size_t>(category->index)] = rows_;
        panel_.reload(category->index);
    } else if (!hasOwnEntries(*kind_)) {
        state_.plugin.skillList = std::move(skillRows_);
        skillRows_.clear();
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
