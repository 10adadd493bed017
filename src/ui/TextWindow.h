#pragma once

#include "ui/TextPane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTextBrowser>
#include <QWidget>
#include <array>
#include <vector>

namespace tradorel::ui {

// The text window: a tool window titled with the category's caption, the list of the IDs on the
// left, the original text above the translation on the right, and the buttons "ENREGISTRER",
// "COPIER" and "ANNULER". It decides nothing: it reports what the user does, and the text
// translator fills it and closes it.
class TextWindow : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 500; // the whole window, its small title bar included
    // The window opens at that size, its smallest; the panes follow when it grows.

    TextWindow(const QString& caption, const QStringList& ids, QWidget* parent);

    QTableView& idList() { return *ids_; }
    TextPane& originalPane() { return *original_; }
    TextPane& translationPane() { return *translation_; }
    QPushButton& storeButton() { return *store_; }
    QPushButton& copyButton() { return *copy_; }
    QPushButton& cancelButton() { return *cancel_; }

    // Adds, above the ID list, a choice of the topics: "Tous les sujets" then `topics`. Choosing
    // one emits topicChosen (0 for all); the lines stay, hidden or shown by showOnly.
    void offerTopics(const QStringList& topics);
    QComboBox* topicFilter() { return topics_; }
    // Adds, above the ID list, the choice "Seulement les textes à traduire" (leftOnlyChosen),
    // and under it the button "Enregistrer et suivant" (also Ctrl+Entrée, storeAndNextWanted).
    void offerWorkLeft();
    QCheckBox* leftOnly() { return leftOnly_; }
    QPushButton* storeAndNextButton() { return storeNext_; }
    // Shows `text` as line `line`'s label.
    void setLineLabel(int line, const QString& text);
    // Adds, right of the panes, a read-only pane "Contexte :" (the window grows by its width).
    void offerContext();
    // Adds, right of each pane, a preview of its text rendered (the window grows by its width).
    void offerPreviews();
    QTextBrowser* originalPreview() { return previews_[0]; }
    QTextBrowser* translationPreview() { return previews_[1]; }
    QPlainTextEdit* contextPane() { return context_; }
    // Adds, under the panes and the buttons, a read-only pane "Suggestions" (the window grows
    // by its height); Ctrl+1 to Ctrl+5 then emit suggestionChosen(0 to 4).
    void offerSuggestions();
    QTextBrowser* suggestionsPane() { return suggestions_; }
    // Shows only the lines whose flag is set.
    void showOnly(const std::vector<bool>& shown);

    // The selected line of the ID list, or -1 when none.
    int selectedLine() const;
    // Makes `line` the selected and current line and shows it.
    void selectLine(int line);

  signals:
    // A click or a double click on a line, or the selection moving (mouse or keyboard).
    void lineEvent();
    void storeClicked();
    void copyClicked();
    void cancelClicked(); // "ANNULER" or the Escape key
    void topicChosen(int topic);
    void leftOnlyChosen(bool leftOnly);
    void storeAndNextWanted();             // "Enregistrer et suivant", Ctrl+Entrée
    void nextLeftWanted();                 // Ctrl+J
    void suggestionChosen(int suggestion); // Ctrl+1 to Ctrl+5, from 0
    void closeRequested();                 // the close box

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void placeControls();

    QTableView* ids_;
    QComboBox* topics_ = nullptr;
    QCheckBox* leftOnly_ = nullptr;
    QPushButton* storeNext_ = nullptr;
    QLabel* contextLabel_ = nullptr;
    QPlainTextEdit* context_ = nullptr;
    std::array<QTextBrowser*, 2> previews_{};
    QLabel* suggestionsLabel_ = nullptr;
    QTextBrowser* suggestions_ = nullptr;
    QLabel* originalLabel_;
    QLabel* translationLabel_;
    TextPane* original_;
    TextPane* translation_;
    QPushButton* store_;
    QPushButton* copy_;
    QPushButton* cancel_;
    bool movedSincePress_ = false;
};

} // namespace tradorel::ui
