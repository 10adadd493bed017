#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QPlainTextEdit>
#include <QString>

namespace tradorel::ui {

// Marks, as the text changes, the characters of a text field that the game's fonts have no
// glyph for (GameFont.h): in a pane, each on an orange background; in a line field, the field's
// background; and a tooltip on the field that names them. Lives as long as its field (its child).
class GameFontMarks : public QObject {
    Q_OBJECT

  public:
    explicit GameFontMarks(QPlainTextEdit& pane);
    explicit GameFontMarks(QLineEdit& field);

    // The characters marked now, each once, in order; empty when none.
    QString marked() const { return marked_; }

  private:
    void markPane();
    void markField();

    QPlainTextEdit* pane_ = nullptr;
    QLineEdit* field_ = nullptr;
    QPalette plain_;
    QString marked_;
};

} // namespace tradorel::ui
