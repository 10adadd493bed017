/*
 * Runs the window in which the texts of one kind are translated, from building its lines to
 * writing a text into the plugin's store with an undo command. The entries, the topic flags and
 * the window's lines share one index, and the row index names the line whose text is in the panes.
 * Choosing a line settles the draft of the previous one, then fills the panes; typing refreshes
 * the buttons and, for marked-up books, the previews. A null window pointer means that nothing is
 * open, and closing gives back the rows that opening took.
 */
#include "ui/TextTranslator.h"

#include "app/WorkLeft.h"
#include "catalogue/LongTextFacts.h"
#include "catalogue/Messages.h"
#include "format/Cp1252.h"
#include "translation/BookMarkup.h"
#include "translation/IdenticalTexts.h"
#include "translation/LineContext.h"
#include "ui/GameFontMarks.h"
#include "ui/Placement.h"
#include "ui/PopupGuard.h"
#include "ui/QtText.h"
#include "ui/SpellUnderline.h"
#include "ui/SuggestionsView.h"
#include "ui/UiTexts.h"
#include "ui/UndoCommands.h"

#include <array>

namespace tradorel::ui {
namespace {

// The marker a line shows: how its text was found at load, "*" once a text is stored in it.
Marker shownMarker(const Workspace& state, const TextEntry& entry) {
    // These two markers are returned before the state is looked at, so a stored text does not
    // replace them.
    if (entry.marker == Marker::Dictionary || entry.marker == Marker::External) {
        return entry.marker;
    }
    return textStateOf(state, entry) == TextState::Translated ? Marker::Edited : entry.marker;
}

} // namespace

// Only keeps references, which must outlive this object; the window and its helpers are made by
// open(). Being a child of the main window, it is deleted with it.
TextTranslator::TextTranslator(AppState& state, TaskFlags& flags, Prompter& prompter,
                               CategoryPanel& panel, QUndoStack& history, Spelling& spelling,
                               QWidget& window)
    : QObject(&window), state_(state), flags_(flags), prompter_(prompter), panel_(panel),
      history_(history), spelling_(spelling), mainWindow_(window) {}

void TextTranslator::open(int kind) {
    const std::span<const LongTextKind> kinds = longTextKinds();
    // The index is checked first, so a kind out of range returns without calling either guard,
    // both of which are given the prompter.
    if (kind < 0 || kind >= static_cast<int>(kinds.size()) || !popupMayOpen(flags_, prompter_) ||
        refusedForMaster(state_, prompter_)) {
        return;
    }

    // Stays set until close() clears it.
    flags_.popupOpen = 1;
    kind_ = &kinds[static_cast<std::size_t>(kind)];
    dictionaries_.emplace(state_.paths);
    names_.emplace(state_);
    // Comes after the dictionaries, since it is given the object emplaced just above.
    suggestions_.emplace(state_, *dictionaries_, SuggestionsFor::Texts, rememberedTextsOf(state_));
    shownSuggestions_.clear();
    rowIndex_ = -1;
    rows_.clear();
    skillRows_.clear();
    entries_.clear();
    QStringList ids;
    if (hasOwnEntries(*kind_)) {
        entries_ = textEntriesOf(state_, *kind_);
        for (const TextEntry& entry : entries_) {
            ids << lineLabel(entry);
        }
    } else {
        // A copy of the rows, which close() puts back in the category's list.
        rows_ = textRowsOf(state_, *kind_);
        // A kind without a category has its rows in the skill list, so that list is what close()
        // must restore.
        if (categoryOfKind(*kind_) == nullptr) {
            skillRows_ = state_.plugin.skillList;
        }
        // Every row is a line, a record without the text included.
        for (const Row& row : rows_) {
            TextEntry entry = rowTextEntry(state_, *kind_, row);
            entry.record = row.recordNumber;
            ids << lineLabel(entry);
            entries_.push_back(std::move(entry));
        }
    }

    window_ = new TextWindow(fromCp1252(kind_->caption), ids, &mainWindow_);
    windowPrompter_.emplace(prompter_, *window_);
    window_->move(centredOn(mainWindow_, TextWindow::kWidth, TextWindow::kHeight));
    new SpellUnderline(spelling_, window_->translationPane());
    new GameFontMarks(window_->translationPane());
    setButtons({false, false});
    // Sized like the entries, because the filters index both with the same line number. Every line
    // passes until a topic is chosen.
    topicShown_.assign(entries_.size(), true);
    leftOnly_ = false;
    window_->offerWorkLeft();
    connect(window_, &TextWindow::leftOnlyChosen, this, [this](bool leftOnly) {
        leftOnly_ = leftOnly;
        applyFilters();
    });
    connect(window_, &TextWindow::storeAndNextWanted, this, &TextTranslator::storeAndNext);
    offerTopics();
    if (kind_->bookMarkup) {
        window_->offerPreviews();
        // Centred again from the size the window has now, not from the constants used above.
        window_->move(centredOn(mainWindow_, window_->width(), window_->height()));
        connect(&window_->translationPane(), &QPlainTextEdit::textChanged, this,
                &TextTranslator::showPreviews);
    }
    if (hasLineContext(*kind_)) {
        window_->offerContext();
        window_->move(centredOn(mainWindow_, window_->width(), window_->height()));
    }
    window_->offerSuggestions();
    window_->move(centredOn(mainWindow_, window_->width(), window_->height()));
    connect(window_, &TextWindow::suggestionChosen, this, &TextTranslator::takeSuggestion);
    // Connected before the first line is selected below, because this slot is what fills the
    // panes.
    connect(window_, &TextWindow::lineEvent, this, &TextTranslator::showEntryText);
    connect(window_, &TextWindow::storeClicked, this, [this] { storeTranslatedText(); });
    connect(window_, &TextWindow::copyClicked, this, &TextTranslator::copyOriginalText);
    connect(window_, &TextWindow::cancelClicked, this, &TextTranslator::closeAsking);
    connect(window_, &TextWindow::nextLeftWanted, this, &TextTranslator::nextLeftWanted);
    connect(window_, &TextWindow::closeRequested, this, &TextTranslator::closeAsking);
    // Typing follows the same rules as choosing a line, so that a typed text can be stored.
    connect(&window_->translationPane(), &QPlainTextEdit::textChanged, this,
            &TextTranslator::applyButtonRules);
    window_->show();
    window_->activateWindow();
    // The first line is shown at once, as a tab shows its first row.
    if (!entries_.empty()) {
        window_->selectLine(0);
    }
    emit opened();
}

// kind_ keeps its value after close(), so the window pointer decides whether anything is open. The
// kind points into the table of kinds, and subtracting the table's start gives back the index
// passed to open(): 2 for the third kind.
int TextTranslator::openKind() const {
    if (window_ == nullptr || kind_ == nullptr) {
        return -1;
    }
    return static_cast<int>(kind_ - longTextKinds().data());
}

int TextTranslator::selectedLine() const {
    return window_ == nullptr ? -1 : window_->selectedLine();
}

void TextTranslator::chooseLine(int line) {
    if (window_ != nullptr) {
        window_->selectLine(line);
    }
}

// Collects each non-empty topic once. Entries without a topic add nothing to the list and are in
// view only while no topic is chosen.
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
    // The sorted list is captured by value, so a choice keeps matching the order given to the
    // window. Choice 0 or less means every topic; choice 1 is topics[0].
    connect(window_, &TextWindow::topicChosen, this, [this, topics](int chosen) {
        for (std::size_t line = 0; line < entries_.size(); ++line) {
            topicShown_[line] =
                chosen <= 0 || fromCp1252(entries_[line].topic) == topics[chosen - 1];
        }
        applyFilters();
    });
}

// Works on a copy, so the entry keeps the marker found at load and the label can return to it when
// the stored text goes back to its earlier state.
QString TextTranslator::lineLabel(const TextEntry& entry) const {
    TextEntry shown = entry;
    shown.marker = shownMarker(state_, entry);
    if (hasOwnEntries(*entry.kind)) {
        // Who says the line by name, as the game shows it.
        return fromCp1252(entryLabel(shown, lineSpeaker(*names_, entry)));
    }
    const std::string_view marker = markerText(shown.marker);
    return fromCp1252(marker.empty() ? entry.key : "[" + std::string(marker) + "] " + entry.key);
}

// The window must be open. Filters are applied again only in the left-only view, since a store can
// change which lines are left but not their topics.
void TextTranslator::refreshLabels() {
    for (std::size_t line = 0; line < entries_.size(); ++line) {
        window_->setLineLabel(static_cast<int>(line), lineLabel(entries_[line]));
    }
    if (leftOnly_) {
        applyFilters();
    }
}

bool TextTranslator::isLineLeft(int line) const {
    return textStateOf(state_, entries_[static_cast<std::size_t>(line)]) == TextState::Left;
}

// A line must pass both filters. The exception for the line being translated concerns the
// left-only filter alone: choosing another topic hides that line too.
void TextTranslator::applyFilters() {
    std::vector<bool> shown(entries_.size(), true);
    for (std::size_t line = 0; line < entries_.size(); ++line) {
        // The line being translated stays in view until another is chosen.
        shown[line] = topicShown_[line] && (!leftOnly_ || static_cast<int>(line) == rowIndex_ ||
                                            isLineLeft(static_cast<int>(line)));
    }
    window_->showOnly(shown);
}

// A store that is refused, or declined by the user, keeps the line. An empty translation counts as
// nothing to store, so the search still goes on. After a successful return no draft remains, and
// selecting the next line asks no question.
void TextTranslator::storeAndNext() {
    if (window_ == nullptr || !storeTranslatedText()) {
        return;
    }
    const int count = static_cast<int>(entries_.size());
    for (int step = 1; step <= count; ++step) {
        const int line = (rowIndex_ + step) % count;
        if (line != rowIndex_ && topicShown_[static_cast<std::size_t>(line)] && isLineLeft(line)) {
            window_->selectLine(line);
            // Selecting has moved rowIndex_ by now, so the line just stored loses its exception
            // and leaves the left-only view.
            if (leftOnly_) {
                applyFilters();
            }
            return;
        }
    }
}

void TextTranslator::showEntryText() {
    const int line = window_ == nullptr || restoringLine_ ? -1 : window_->selectedLine();
    if (line < 0 || static_cast<std::size_t>(line) >= entries_.size()) {
        return;
    }
    if (hasDraft()) {
        // The line of the draft chosen again keeps the draft; another line asks first, and
        // "Annuler" chooses the draft's line again.
        if (line == rowIndex_) {
            return;
        }
        if (!settleDraft()) {
            // While this is set a line event does nothing, so choosing the draft's line again
            // leaves the panes and the draft as they are.
            restoringLine_ = true;
            window_->selectLine(rowIndex_);
            restoringLine_ = false;
            return;
        }
    }
    // Changed only once the draft is settled: hasDraft() and storeTranslatedText() use it to find
    // the entry that the typed text belongs to.
    rowIndex_ = line;
    const TextEntry& entry = entries_[static_cast<std::size_t>(line)];
    // The original stays the plugin's own text (for a text already French, the English text
    // of its dictionary or of the memory); a text stored since the load is the translation, in
    // place of the dictionary's.
    const std::string& loaded = entry.original;
    const std::optional<std::string> current = entryText(state_, entry);
    window_->originalPane().fill(loaded);
    if (window_->originalPreview() != nullptr) {
        // The original does not change while the translation is typed: drawn once a line.
        window_->originalPreview()->setHtml(fromUtf8(bookToHtml(window_->originalPane().filled())));
    }
    showContext(line);
    showSuggestions(entry, loaded);
    // A current text that differs from the original wins; otherwise the offered translation is
    // shown, or an empty pane. Filling clears the modified flag, so an offer left untouched is not
    // a draft.
    window_->translationPane().fill(
        current && *current != loaded
            ? *current
            : offeredTranslation(entry, *dictionaries_, state_.plugin.memory.get()).value_or(""));
    // Filling emits textChanged before the pane has recorded its new bytes, so the buttons and
    // previews are worked out again here, once it has.
    applyButtonRules();
    showPreviews();
}

// Only a line still left to translate gets suggestions; for the others the pane is drawn with an
// empty list. takeSuggestion() indexes the same list, so it must stay the one on display.
void TextTranslator::showSuggestions(const TextEntry& entry, const std::string& english) {
    shownSuggestions_.clear();
    if (textStateOf(state_, entry) == TextState::Left) {
        TextEntry asked = entry;
        asked.original = english;
        shownSuggestions_ = suggestions_->forText(asked);
    }
    window_->suggestionsPane()->setHtml(suggestionsHtml(suggestions_->texts(), shownSuggestions_));
}

void TextTranslator::takeSuggestion(int suggestion) {
    if (window_ == nullptr || suggestion < 0 ||
        static_cast<std::size_t>(suggestion) >= shownSuggestions_.size()) {
        return;
    }
    // One edit of the pane's, which its own undo takes back.
    TextPane& pane = window_->translationPane();
    // Edited through a cursor rather than fill(), which would clear the undo history and the
    // modified flag. The suggestion thus counts as a draft until it is stored.
    QTextCursor cursor(pane.document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(suggestionText(suggestions_->texts(),
                                     shownSuggestions_[static_cast<std::size_t>(suggestion)]));
    pane.setTextCursor(cursor);
    pane.setFocus();
}

void TextTranslator::showContext(int line) {
    QPlainTextEdit* pane = window_->contextPane();
    if (pane == nullptr) {
        return;
    }
    const TextEntry& entry = entries_[static_cast<std::size_t>(line)];
    QStringList facts;
    for (const ContextFact& fact : lineContext(state_, *names_, entry)) {
        facts << fromCp1252(contextFactText(fact));
    }
    // A journal's entries are told by their index; the lines of a topic by those around them.
    const Neighbours around = entry.kind->entries == TextEntries::Responses
                                  ? neighboursInTopic(entries_, line)
                                  : Neighbours{};
    // Each neighbour found adds a blank line, its label with the speaker's name if there is one,
    // and its text: the current one, or the original when the record has no such field.
    for (const auto& [label, at] :
         {std::pair{text::kLineBefore, around.before}, std::pair{text::kLineAfter, around.after}}) {
        if (at >= 0) {
            const TextEntry& other = entries_[static_cast<std::size_t>(at)];
            const std::string speaker = lineSpeaker(*names_, other);
            facts << QString()
                  << fromUtf8(label) + (speaker.empty() ? QString() : u' ' + fromCp1252(speaker))
                  << fromCp1252(entryText(state_, other).value_or(other.original));
        }
    }
    pane->setPlainText(facts.join(u'\n'));
}

void TextTranslator::showPreviews() {
    if (window_ == nullptr || window_->translationPreview() == nullptr) {
        return;
    }
    const std::string& original = window_->originalPane().filled();
    const std::optional<std::string> translation =
        window_->translationPane().bytes(window_->originalPane().filled());
    if (!translation) {
        // The preview keeps the last text that could be converted.
        return; // a character the game cannot show: said when it is stored
    }
    // An empty translation gives no warning, as it would lack every tag of the original.
    const std::string differences =
        translation->empty() ? std::string()
                             : tagDifferencesMessage(tagDifferences(original, *translation));
    // Escaped so that tags quoted in the message are shown as text instead of being taken as
    // markup.
    const std::string warning =
        differences.empty() ? std::string()
                            : "<p style=\"color:#b00000;font-weight:bold\">" +
                                  fromCp1252(differences).toHtmlEscaped().toStdString() + "</p>";
    window_->translationPreview()->setHtml(fromUtf8(warning + bookToHtml(*translation)));
}

// The new state depends on the present state of the buttons as well as on the two lengths, so the
// same lengths need not give the same buttons.
void TextTranslator::applyButtonRules() {
    const auto length = [](const TextPane& pane) {
        return static_cast<std::size_t>(pane.length());
    };
    setButtons(updateTextButtons(buttons(), length(window_->originalPane()),
                                 length(window_->translationPane())));
}

// Returns true when the caller may leave the line, whether the text was stored or there was
// nothing to store, and false when the text was refused or the user declined. The checks come
// before the store is touched: first conversion to Windows-1252, then, for marked-up books, the
// comparison of tags.
bool TextTranslator::storeTranslatedText() {
    TextPane& translation = window_->translationPane();
    if (translation.length() == 0 || rowIndex_ < 0 ||
        static_cast<std::size_t>(rowIndex_) >= entries_.size()) {
        return true;
    }
    const TextEntry& entry = entries_[static_cast<std::size_t>(rowIndex_)];
    // A record without the field has nowhere to put the text, which does not keep the user on the
    // line.
    if (!entryText(state_, entry)) {
        return true;
    }
    // A new line typed into an empty translation takes the form of the original's.
    const std::optional<std::string> text = translation.bytes(window_->originalPane().filled());
    if (!text) {
        asker().tell(message::kInformationTitle, message::kNotCp1252, MessageIcon::Stop);
        return false;
    }
    if (kind_->bookMarkup) {
        const std::string differences =
            tagDifferencesMessage(tagDifferences(window_->originalPane().filled(), *text));
        if (!differences.empty() &&
            !asker().ask(text::kWarningTitle,
                         cp1252ToUtf8(differences) + "\r" + std::string(text::kStoreDespiteTags),
                         MessageIcon::Warning)) {
            return false;
        }
    }
    // Copied before the write, for the comparison below and for undo.
    std::string before(state_.plugin.store.block(entry.record));
    if (const std::optional<Error> refusal = storeEntryText(state_, entry, *text)) {
        asker().tell(message::kInformationTitle, userMessage(*refusal), MessageIcon::Stop);
        return false;
    }
    translation.document()->setModified(false);
    const std::string_view after = state_.plugin.store.block(entry.record);
    // The same bytes were written: there is no change to undo and no label to refresh.
    if (after == before) {
        return true;
    }
    // The same English elsewhere, when the user wants it changed too.
    const std::vector<TextEntry> identical = identicalTextsLeft(state_, entry);
    // The first callback records the edited line, already stored by now; the second stores and
    // records the others. The first moves `before` away, so it must not run twice.
    pushWithIdentical(
        history_, prompter_, identical.size(),
        [&] {
            // QUndoStack::push calls the command's redo() at once, so redo() meets a block that
            // already holds the text.
            history_.push(
                new TextStoreCommand(state_, entry.record, std::move(before), std::string(after)));
        },
        [&] {
            for (const TextEntry& other : identical) {
                std::string was(state_.plugin.store.block(other.record));
                // An entry that refuses the text is skipped without a message, and the remaining
                // ones are still tried.
                if (!storeEntryText(state_, other, *text)) {
                    const std::string_view now = state_.plugin.store.block(other.record);
                    if (now != was) {
                        history_.push(new TextStoreCommand(state_, other.record, std::move(was),
                                                           std::string(now)));
                    }
                }
            }
        });
    refreshLabels();
    return true;
}

// A draft is a text that would be lost by leaving the line. Typing a letter and deleting it again
// sets the modified flag, but the bytes match the current text, so that is no draft. A text
// Windows-1252 cannot hold gives no bytes, differs from the current text and does count.
bool TextTranslator::hasDraft() const {
    if (window_ == nullptr || rowIndex_ < 0 ||
        static_cast<std::size_t>(rowIndex_) >= entries_.size()) {
        return false;
    }
    const TextPane& translation = window_->translationPane();
    if (!translation.document()->isModified() || translation.length() == 0) {
        return false; // as filled: the line's text, its offered translation or the original
    }
    const std::optional<std::string> current =
        entryText(state_, entries_[static_cast<std::size_t>(rowIndex_)]);
    // A record without the field cannot take the text: nothing is lost that could be stored.
    return current && translation.bytes(window_->originalPane().filled()) != current;
}

// Returns true when the line may be left. Storing can still fail, which keeps the user on the
// line. Dropping changes nothing here: the caller then refills the pane or closes the window.
bool TextTranslator::settleDraft() {
    if (!hasDraft()) {
        return true;
    }
    constexpr std::array<std::string_view, 3> kChoices{text::kDraftStore, text::kDraftDrop,
                                                       text::kDraftStay};
    switch (
        asker().choose(text::kWarningTitle, text::kDraftQuestion, MessageIcon::Warning, kChoices)) {
    case 0:
        return storeTranslatedText();
    case 1:
        return true;
    // Staying, and any answer other than the first two, keeps the draft.
    default:
        return false;
    }
}

void TextTranslator::closeAsking() {
    if (settleDraft()) {
        close();
    }
}

void TextTranslator::copyOriginalText() {
    const std::string& original = window_->originalPane().filled();
    if (original.empty()) {
        return;
    }
    // fill() keeps the exact bytes and leaves the modified flag clear, so a copied original is not
    // a draft: leaving the line does not ask about it.
    window_->translationPane().fill(original);
    // Comes after the fill, whose textChanged has already run the button rules; these states must
    // have the last word.
    setButtons({true, false});
}

// Closes without asking, so a draft must be settled beforehand, as closeAsking() does. A second
// call returns at once.
void TextTranslator::close() {
    if (window_ == nullptr) {
        return;
    }
    window_->hide();
    // Closing is reached from the window's own signals, so the window must survive until control
    // is back in the event loop.
    window_->deleteLater();
    window_ = nullptr;
    windowPrompter_.reset();
    dictionaries_.reset();
    suggestions_.reset();
    shownSuggestions_.clear();
    flags_.popupOpen = 0;
    // The window pointer is already null, so a slot that calls openKind() or selectedLine() gets
    // -1.
    emit closed();

    // The window changed no row: the category gets back the rows it had, in their order.
    if (const Category* category = categoryOfKind(*kind_)) {
        // kind_ and rows_ are still those of the window just closed; open() is what replaces them.
        // Kinds with their own entries took no rows and need neither branch.
        state_.plugin.lists[static_cast<std::size_t>(category->index)] = rows_;
        panel_.reload(category->index);
    } else if (!hasOwnEntries(*kind_)) {
        state_.plugin.skillList = std::move(skillRows_);
        skillRows_.clear();
    }
}

// The enabled flags of the two widgets are the only record of the button state, which is why the
// rules read them back from here.
TextButtons TextTranslator::buttons() const {
    return {window_->storeButton().isEnabled(), window_->copyButton().isEnabled()};
}

void TextTranslator::setButtons(TextButtons buttons) {
    window_->storeButton().setEnabled(buttons.store);
    window_->copyButton().setEnabled(buttons.copy);
}

} // namespace tradorel::ui
