#pragma once

#include "ui/Spelling.h"

#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextLayout>

namespace tradorel::ui {

class SpellHighlighter;

// Underlines in red the words of a text field that the spell checker does not know, as the text
// changes, and puts above the field's own right-click menu the checker's suggestions for the
// word clicked and "Ajouter au dictionnaire". Lives as long as its field (its child).
class SpellUnderline : public QObject {
    Q_OBJECT

  public:
    SpellUnderline(Spelling& spelling, QPlainTextEdit& pane);
    SpellUnderline(Spelling& spelling, QLineEdit& field);

    // The menu a right-click at `at` (the field's coordinates) opens; the caller deletes it.
    QMenu* contextMenu(const QPoint& at);
    // The words underlined now: their first character and their length.
    QList<QTextLayout::FormatRange> underlined() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Underlines the unknown words of the line field again.
    void underlineField();
    // Checks every word again, once the checker knows one more.
    void recheck();
    // The unknown word at character `position` of the text, as (first character, length).
    std::optional<std::pair<int, int>> unknownWordAt(int position) const;
    QString text() const;
    // Puts `replacement` in place of characters [first, first + length), undoably.
    void replace(int first, int length, const QString& replacement);

    Spelling& spelling_;
    SpellChecker& checker_;
    QPlainTextEdit* pane_ = nullptr;
    QLineEdit* field_ = nullptr;
    SpellHighlighter* highlighter_ = nullptr;
    QList<QTextLayout::FormatRange> fieldFormats_;
};

} // namespace tradorel::ui
