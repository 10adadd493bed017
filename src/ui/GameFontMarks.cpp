/*
 * Finds the characters of an edit field that the game's fonts lack and shows them by colour and
 * tooltip. An object serves one field, a pane or a line: its constructor connects the field's
 * change signal to the matching mark method, then calls it once for the text already there. Both
 * methods work out the marks from the whole current text, so none is left from an earlier one.
 */
#include "ui/GameFontMarks.h"

#include "format/Cp1252.h"
#include "format/GameFont.h"
#include "ui/QtText.h"
#include "ui/UiTexts.h"

#include <QTextCursor>

namespace tradorel::ui {
namespace {

// The background of a character the fonts lack.
const QColor kMarkColour(255, 204, 128);

// True when the fonts lack `character`; the characters they lack are all beyond ASCII.
bool lacks(QChar character) {
    if (character.unicode() < 0x80) {
        return false;
    }
    // A character without a one-byte Windows-1252 form gives false and stays unmarked.
    const std::optional<std::string> byte = utf8ToCp1252(QString(character).toStdString());
    return byte && byte->size() == 1 && gameFontLacks(byte->front());
}

// The characters of `text` the fonts lack, each once, in order.
QString lackingOf(const QString& text) {
    QString lacking;
    for (const QChar character : text) {
        if (!lacking.contains(character) && lacks(character)) {
            lacking += character;
        }
    }
    return lacking;
}

QString tooltipFor(const QString& lacking) {
    if (lacking.isEmpty()) {
        return {};
    }
    QStringList listed;
    for (const QChar character : lacking) {
        listed << QString(character);
    }
    return fromUtf8(text::kGameFontMarks) + listed.join(' ');
}

} // namespace

GameFontMarks::GameFontMarks(QPlainTextEdit& pane) : QObject(&pane), pane_(&pane) {
    connect(&pane, &QPlainTextEdit::textChanged, this, &GameFontMarks::markPane);
    markPane();
}

// The palette is copied before the first marking, so that markField() can always start from the
// unmarked colours.
GameFontMarks::GameFontMarks(QLineEdit& field)
    : QObject(&field), field_(&field), plain_(field.palette()) {
    connect(&field, &QLineEdit::textChanged, this, &GameFontMarks::markField);
    markField();
}

void GameFontMarks::markPane() {
    // The raw text keeps one character per document position, so index i below is also a cursor
    // position.
    const QString text = pane_->document()->toRawText();
    marked_ = lackingOf(text);
    QList<QTextEdit::ExtraSelection> marks;
    for (int i = 0; !marked_.isEmpty() && i < text.size(); ++i) {
        if (marked_.contains(text[i])) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(pane_->document());
            mark.cursor.setPosition(i);
            mark.cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
            mark.format.setBackground(kMarkColour);
            marks.append(mark);
        }
    }
    // An empty list is set too: it removes the previous marks.
    pane_->setExtraSelections(marks);
    pane_->setToolTip(tooltipFor(marked_));
}

void GameFontMarks::markField() {
    marked_ = lackingOf(field_->text());
    QPalette palette = plain_;
    if (!marked_.isEmpty()) {
        palette.setColor(QPalette::Base, kMarkColour);
    }
    field_->setPalette(palette);
    field_->setToolTip(tooltipFor(marked_));
}

} // namespace tradorel::ui
