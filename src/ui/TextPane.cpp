/*
 * Shows Windows-1252 bytes in a text pane and gives bytes back. Filling records both the bytes and
 * the raw text they became, so that an untouched text later returns those very bytes without
 * conversion. Keys, input methods and pasting pass through one wrapper that cuts off what exceeds
 * the limit; filling does not.
 */
#include "ui/TextPane.h"

#include "ui/PaneLineBreaks.h"
#include "ui/QtText.h"

#include <QScrollBar>
#include <algorithm>

namespace tradorel::ui {

TextPane::TextPane(bool readOnly, QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(readOnly);
    setFont(QFont(QStringLiteral("Arial"), 10));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setTabChangesFocus(false);
    setUndoRedoEnabled(true);
}

void TextPane::fill(std::string bytes) {
    setPlainText(fromCp1252(bytes));
    filled_ = std::move(bytes);
    // toRawText keeps no-break spaces, which toPlainText would turn into plain ones.
    filledText_ = document()->toRawText();
    document()->setModified(false); // only the user's typing makes a draft
    verticalScrollBar()->setValue(0);
}

int TextPane::length() const {
    return document()->characterCount() - 1; // less the document's closing separator
}

std::optional<std::string> TextPane::bytes(std::string_view otherForm) const {
    const QString text = document()->toRawText();
    if (text == filledText_) {
        return filled_;
    }
    const bool filledHasBreaks = !lineBreaks(filled_).empty();
    return bytesOfPaneText(text, filledHasBreaks ? std::string_view(filled_) : otherForm);
}

template <class Edit> void TextPane::withinLimit(Edit edit) {
    const int before = length();
    edit();
    // With 65530 characters, pasting 10 gives over = 4. A pane filled with 70000 may shrink but
    // not grow: one more character gives 70001 - 70000 = 1.
    const int over = length() - std::max(before, kLimit);
    if (over <= 0) {
        return;
    }
    // The edit leaves the cursor after what it inserted: the last characters inserted go.
    QTextCursor cursor = textCursor();
    // Joined to the edit just made, so that one undo takes back the insertion and its cut
    // together.
    cursor.joinPreviousEditBlock();
    const int end = cursor.position();
    cursor.setPosition(end - std::min(over, end), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void TextPane::keyPressEvent(QKeyEvent* event) {
    withinLimit([&] { QPlainTextEdit::keyPressEvent(event); });
}

void TextPane::inputMethodEvent(QInputMethodEvent* event) {
    withinLimit([&] { QPlainTextEdit::inputMethodEvent(event); });
}

void TextPane::insertFromMimeData(const QMimeData* source) {
    withinLimit([&] { QPlainTextEdit::insertFromMimeData(source); });
}

} // namespace tradorel::ui
