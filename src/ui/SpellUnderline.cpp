/*
 * Finds the unknown words of a field, underlines them and offers corrections in its context menu.
 * A multi-line pane is underlined block by block through a syntax highlighter, a line field
 * through a synthetic input method event sent at each text change. Both go through alignedCp1252,
 * which keeps byte offsets equal to character positions, so a word's span can be used directly for
 * formats, cursors and selections. A right-click reaches eventFilter, which runs the menu from
 * contextMenu; its actions call replace, or extend the personal list and then recheck.
 */
#include "ui/SpellUnderline.h"

#include "format/Cp1252.h"
#include "ui/QtText.h"
#include "ui/UiTexts.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>

namespace tradorel::ui {
namespace {

// Enough to choose from without a menu taller than the field's window.
constexpr std::size_t kMostSuggestions = 8;

// The format of an unknown word: a red wavy underline.
QTextCharFormat unknownWordFormat() {
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

// Windows-1252 bytes of `text`, one byte a character, a character the code page cannot hold
// written as a space: the words of the bytes are at the characters' places.
std::string alignedCp1252(const QString& text) {
    // The whole text is converted at once when that gives exactly one byte per QChar. Otherwise
    // each character is converted alone, so that "a→b" becomes "a b" and the b stays at offset 2.
    if (std::optional<std::string> bytes = utf8ToCp1252(text.toStdString());
        bytes && bytes->size() == static_cast<std::size_t>(text.size())) {
        return std::move(*bytes);
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar character : text) {
        const std::optional<std::string> one = utf8ToCp1252(QString(character).toStdString());
        bytes += one && one->size() == 1 ? one->front() : ' ';
    }
    return bytes;
}

} // namespace

// The pane's underlines: each block's unknown words, checked again as the block changes.
class SpellHighlighter : public QSyntaxHighlighter {
  public:
    SpellHighlighter(SpellChecker& checker, QTextDocument& document)
        : QSyntaxHighlighter(&document), checker_(checker) {}

  protected:
    void highlightBlock(const QString& text) override {
        const QTextCharFormat format = unknownWordFormat();
        // The offsets count from the start of this block, which is what setFormat expects.
        for (const WordSpan& word : checker_.unknownWords(alignedCp1252(text))) {
            setFormat(static_cast<int>(word.offset), static_cast<int>(word.length), format);
        }
    }

  private:
    SpellChecker& checker_;
};

SpellUnderline::SpellUnderline(Spelling& spelling, QPlainTextEdit& pane)
    : QObject(&pane), spelling_(spelling), checker_(spelling.prepared()), pane_(&pane) {
    if (checker_.available()) {
        // The document becomes the highlighter's parent and deletes it, so this class only keeps a
        // plain pointer.
        highlighter_ = new SpellHighlighter(checker_, *pane.document());
    }
    // The context menu goes to the viewport, in its coordinates.
    pane.viewport()->installEventFilter(this);
}

SpellUnderline::SpellUnderline(Spelling& spelling, QLineEdit& field)
    : QObject(&field), spelling_(spelling), checker_(spelling.prepared()), field_(&field) {
    // Without a dictionary the text is never checked as it changes, but the event filter below is
    // still installed.
    if (checker_.available()) {
        connect(&field, &QLineEdit::textChanged, this, &SpellUnderline::underlineField);
        underlineField();
    }
    field.installEventFilter(this);
}

void SpellUnderline::underlineField() {
    const QString shown = field_->text();
    fieldFormats_.clear();
    QList<QInputMethodEvent::Attribute> attributes;
    const QTextCharFormat format = unknownWordFormat();
    for (const WordSpan& word : checker_.unknownWords(alignedCp1252(shown))) {
        const int first = static_cast<int>(word.offset);
        const int length = static_cast<int>(word.length);
        // This copy counts from the start of the text, for underlined(). The attribute below
        // counts from the cursor: a word at 5 with the cursor at 8 starts at -3.
        fieldFormats_.append({first, length, format});
        // A line field draws formats only as an input method's, placed from its cursor.
        attributes.append(
            {QInputMethodEvent::TextFormat, first - field_->cursorPosition(), length, format});
    }
    // The event has no preedit or commit text, so it changes only the formats. It is sent even
    // when the list is empty, since that is what removes the underline of a word just corrected.
    QInputMethodEvent formats(QString(), attributes);
    QCoreApplication::sendEvent(field_, &formats);
}

void SpellUnderline::recheck() {
    if (highlighter_ != nullptr) {
        highlighter_->rehighlight();
    }
    if (field_ != nullptr && checker_.available()) {
        underlineField();
    }
}

QList<QTextLayout::FormatRange> SpellUnderline::underlined() const {
    // A line field's formats were kept by underlineField; a pane's are read back from the layouts
    // the highlighter wrote to.
    if (field_ != nullptr) {
        return fieldFormats_;
    }
    QList<QTextLayout::FormatRange> ranges;
    for (QTextBlock block = pane_->document()->begin(); block.isValid(); block = block.next()) {
        for (QTextLayout::FormatRange range : block.layout()->formats()) {
            // Layout ranges count from their block. After a first block of 7 characters and its
            // separator, the second block is at position 8, so a range at 2 becomes 10.
            range.start += block.position();
            ranges.append(range);
        }
    }
    return ranges;
}

QString SpellUnderline::text() const {
    // The raw text has one character for each document position, block separators included, so an
    // offset in it is also a cursor position.
    return pane_ != nullptr ? pane_->document()->toRawText() : field_->text();
}

std::optional<std::pair<int, int>> SpellUnderline::unknownWordAt(int position) const {
    // Only the words at the position are checked, not the whole text.
    const std::string bytes = alignedCp1252(text());
    for (const WordSpan& word : wordsOf(bytes)) {
        const int first = static_cast<int>(word.offset);
        const int length = static_cast<int>(word.length);
        // Both ends count, so a click just behind the last letter still finds the word: one at 4
        // with length 3 matches positions 4 to 7.
        if (position >= first && position <= first + length &&
            !checker_.isKnown(std::string_view(bytes).substr(word.offset, word.length))) {
            return std::pair{first, length};
        }
    }
    return std::nullopt;
}

void SpellUnderline::replace(int first, int length, const QString& replacement) {
    if (pane_ != nullptr) {
        QTextCursor cursor(pane_->document());
        cursor.setPosition(first);
        // Keeping the anchor selects the old word, and insertText then replaces the selection as
        // one undo step.
        cursor.setPosition(first + length, QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
        // The pane's own cursor moves to the end of the replacement.
        pane_->setTextCursor(cursor);
    } else {
        field_->setSelection(first, length);
        // insert replaces the selection and emits textChanged, through which the underlines are
        // computed again.
        field_->insert(replacement);
    }
}

QMenu* SpellUnderline::contextMenu(const QPoint& at) {
    QMenu* menu = pane_ != nullptr ? pane_->createStandardContextMenu(at)
                                   : field_->createStandardContextMenu();
    // The pane needs a document position, the line field a character index; both fit the offsets
    // unknownWordAt compares with.
    const int position =
        pane_ != nullptr ? pane_->cursorForPosition(at).position() : field_->cursorPositionAt(at);
    const std::optional<std::pair<int, int>> word = unknownWordAt(position);
    if (!word) {
        return menu;
    }
    const auto [first, length] = *word;
    const std::string bytes = alignedCp1252(text().mid(first, length));
    // The new entries go in front of the first standard action. If there is none, this is null and
    // insertAction appends instead.
    QAction* before = menu->actions().value(0);

    std::vector<std::string> offered = checker_.suggestions(bytes);
    // Twelve suggestions are cut to the first 8, while three stay three.
    offered.resize(std::min(offered.size(), kMostSuggestions));
    for (const std::string& suggestion : offered) {
        auto* choice = new QAction(fromCp1252(suggestion), menu);
        QFont bold = choice->font();
        bold.setBold(true);
        choice->setFont(bold);
        // The word's place is copied into the action, so it is right only for the text as it was
        // when the menu was built.
        connect(choice, &QAction::triggered, this,
                [this, first, length, replacement = choice->text()] {
                    replace(first, length, replacement);
                });
        menu->insertAction(before, choice);
    }
    if (offered.empty()) {
        auto* none = new QAction(fromUtf8(text::kNoSuggestion), menu);
        none->setEnabled(false);
        menu->insertAction(before, none);
    }
    auto* add = new QAction(fromUtf8(text::kAddToDictionary), menu);
    // The bytes are captured by copy because the action fires after this method has returned.
    connect(add, &QAction::triggered, this, [this, bytes] {
        spelling_.addToPersonalList(bytes);
        recheck();
    });
    menu->insertAction(before, add);
    menu->insertSeparator(before);
    return menu;
}

bool SpellUnderline::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) {
        return QObject::eventFilter(watched, event);
    }
    const auto* request = static_cast<QContextMenuEvent*>(event);
    // The position is relative to the watched widget, the pane's viewport or the line field, as
    // contextMenu expects.
    QMenu* menu = contextMenu(request->pos());
    menu->exec(request->globalPos());
    // exec returns only once the menu has closed, so a chosen action has already run by now.
    delete menu;
    // Handled here, so the field does not open its own standard menu too.
    return true;
}

} // namespace tradorel::ui
