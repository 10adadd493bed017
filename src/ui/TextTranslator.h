#pragma once

#include "app/AppState.h"
#include "app/PluginSuggestions.h"
#include "translation/LineContext.h"
#include "translation/LongText.h"
#include "translation/TextEntries.h"
#include "ui/CategoryPanel.h"
#include "ui/ModalPrompter.h"
#include "ui/Prompter.h"
#include "ui/Spelling.h"
#include "ui/TaskFlags.h"
#include "ui/TextWindow.h"

#include <QObject>
#include <QPointer>
#include <QUndoStack>
#include <optional>
#include <vector>

namespace tradorel::ui {

// The text window's rules: when it may open, what a line shows, what "ENREGISTRER" and "COPIER"
// do, and how it closes. Runs on the window thread; while the window is open `popupOpen` is
// set. A stored text stays in its record until the next save writes it, and goes into the undo
// history. The translation pane underlines the words French spelling does not know.
class TextTranslator : public QObject {
    Q_OBJECT

  public:
    TextTranslator(AppState& state, TaskFlags& flags, Prompter& prompter, CategoryPanel& panel,
                   QUndoStack& history, Spelling& spelling, QWidget& window);

    // Opens the window for the long-text kind `kind` (menu order) over a copy of its rows. Refused
    // with a message while a task runs and for a master file; nothing happens while a popup window
    // is open.
    void open(int kind);

    // The window, while it is open.
    TextWindow* window() const { return window_; }
    // The kind the window shows (menu order) and its selected line, -1 when none; -1 for the
    // kind when the window is closed.
    int openKind() const;
    int selectedLine() const;
    // Chooses `line` as a click would (a typed translation is asked about first).
    void chooseLine(int line);

    // Closes the window and gives the category its rows back; a translation typed and not
    // stored is dropped (the caller has asked).
    void close();
    // "ANNULER", Escape or the close box: closes the window unless a typed translation is left
    // in it, which the user then stores, drops or keeps in the window.
    void closeAsking();

    // True while the translation pane holds a text the user typed that its line does not hold.
    bool hasDraft() const;

    // The rows the window lists, for the kinds that list the rows of their records.
    const TranslationList& rows() const { return rows_; }
    // The window's lines.
    const std::vector<TextEntry>& entries() const { return entries_; }

  signals:
    void nextLeftWanted(); // Ctrl+J in the window
    void opened();
    void closed();

  private:
    // The topic choice of a window whose lines have topics.
    void offerTopics();
    // A line's label in the ID list: its marker, then what names it.
    QString lineLabel(const TextEntry& entry) const;
    void refreshLabels();
    bool isLineLeft(int line) const;
    // Shows the lines of the topic chosen, and only those left when so chosen.
    void applyFilters();
    // "Enregistrer et suivant": stores, then shows the next line left.
    void storeAndNext();
    void showEntryText();
    // The suggestion pane: for a line left, the known translations closest to its English.
    void showSuggestions(const TextEntry& entry, const std::string& english);
    // Ctrl+1 to Ctrl+5: the translation pane takes the suggestion's French.
    void takeSuggestion(int suggestion);
    // The context pane: the line's facts, and the lines around it in its topic.
    void showContext(int line);
    // The previews of a book's two texts, and how the translation's tags differ.
    void showPreviews();
    // The buttons from the lengths of the two panes' texts.
    void applyButtonRules();
    // True when the text was stored (or there was nothing to store).
    bool storeTranslatedText();
    // Asks what becomes of a typed translation before it would be lost; true to go on.
    bool settleDraft();
    void copyOriginalText();
    TextButtons buttons() const;
    void setButtons(TextButtons buttons);
    // The prompter of the open window's questions.
    Prompter& asker() { return windowPrompter_ ? *windowPrompter_ : prompter_; }

    AppState& state_;
    TaskFlags& flags_;
    Prompter& prompter_;
    // The questions asked while the window is open: modal to it, the focus given back to it.
    std::optional<ModalPrompter> windowPrompter_;
    CategoryPanel& panel_;
    QUndoStack& history_;
    Spelling& spelling_;
    QWidget& mainWindow_;
    QPointer<TextWindow> window_;
    const LongTextKind* kind_ = nullptr;
    // The dictionaries the lines' offered translations come from, read once while the window is
    // open.
    std::optional<DictionarySet> dictionaries_;
    // What the lines left are suggested from, made once while the window is open, and the
    // suggestions of the line shown.
    std::optional<PluginSuggestions> suggestions_;
    std::vector<Suggestion> shownSuggestions_;
    // The names the lines' speakers and context are told by, made once while the window is open.
    std::optional<PluginNames> names_;
    TranslationList rows_;           // the rows of the kinds that list rows, given back at closing
    std::vector<TextEntry> entries_; // the window's lines
    int rowIndex_ = -1;              // the line last selected: the row "ENREGISTRER" stores into
    std::vector<bool> topicShown_;   // per line: in the topic chosen
    bool leftOnly_ = false;          // only the lines left are shown
    bool restoringLine_ = false;     // the list goes back to rowIndex_: not a choice of the user's
    // The skill rows as they were: a text row has no room for a skill's index.
    std::vector<SkillRow> skillRows_;
};

} // namespace tradorel::ui
