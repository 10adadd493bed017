#include "WindowFixture.h"
#include "catalogue/Messages.h"
#include "format/RecordAccess.h"
#include "translation/UnsavedWork.h"
#include "ui/QtText.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

namespace tradorel::test {
namespace {

// The items of "Edition texte", in menu order.
constexpr int kBooks = 0;
constexpr int kSkills = 3;
// An index into state.plugin.lists, which is numbered differently from the menu positions above:
// the books are item 0 of the menu but list 6.
constexpr int kBookTab = 6;

struct Buttons {
    bool store; // "ENREGISTRER"
    bool copy;  // "COPIER"
    bool operator==(const Buttons&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when a comparison fails;
// without it a Buttons value would be printed as raw bytes.
void PrintTo(const Buttons& buttons, std::ostream* out) {
    *out << "{store " << buttons.store << ", copy " << buttons.copy << "}";
}

const std::string kKnownText = "<DIV ALIGN=\"CENTER\">The Known Book<BR>\r\n"
                               "The first line.\r\nThe second line.";
// The escapes are Windows-1252 bytes, one per character: \xE8 is è, \xE0 is à and \xE9 is é. A hex
// escape in C++ swallows the hex digits that follow it, so the next character must not be one, as
// with the m after \xE8.
const std::string kKnownTranslation =
    "<DIV ALIGN=\"CENTER\">Le livre connu<BR>\r\nDeuxi\xE8me ligne, "
    "\xE0 l'\xE9preuve.";
const std::string kNewText = "An unknown book.\r\nIt has two lines.";

// Four books: one with a stored translation, one without, one without a TEXT subrecord (a
// translation is stored for it all the same), and one whose translation is one character.
// Each TEXT but the last is followed by another subrecord.
PluginBuilder books(const std::string& newText = kNewText) {
    PluginBuilder plugin;
    plugin.object("BOOK", "bk_known", "Known Book").sub("TEXT", kKnownText).text("ITEX", "k.tga");
    plugin.object("BOOK", "bk_new", "New Book").sub("TEXT", newText).text("ITEX", "n.tga");
    plugin.object("BOOK", "bk_blank", "Blank Book").text("ITEX", "b.tga");
    // expectStored looks for an ITEX subrecord after the text, so it cannot be used on this book;
    // the test that stores here compares the last bytes of the record instead.
    plugin.object("BOOK", "bk_note", "Note").sub("TEXT", "A short note.");
    return plugin;
}

class TextWindowTest : public WindowTest {
  protected:
    // The dictionary is on disk before the window opens and the plugin is loaded. The prompter is
    // cleared last, so that a test may require an empty call list without counting what the
    // loading itself asked or reported.
    void SetUp() override {
        DatBuilder()
            .triple("bk_known", kKnownText, kKnownTranslation)
            .triple("bk_blank", "", "Livre sans texte")
            .triple("bk_note", "A short note.", "N")
            .writeTo(home.home / "data" / "Txtbookdata.dat");
        openWindow();
        load(writePlugin(books()));
        prompter.clearCalls();
    }

    // Goes through the menu action, as the user does, so a greyed item opens nothing and the
    // result is null. When a text window is already open the result is that window, whichever
    // configuration was asked for.
    ui::TextWindow* openTexts(int configuration = kBooks) {
        menus().textWindows[static_cast<std::size_t>(configuration)]->trigger();
        return window().textTranslator().window();
    }
    // The entries the text window lists, one per record holding a text.
    const TranslationList& textRows() { return window().textTranslator().rows(); }
    // Throws because a reference cannot stand for "no window"; GoogleTest reports the exception as
    // a failure of the test. The reference is good for the window now open, so a test that closes
    // and reopens it must call this again.
    ui::TextWindow& texts() {
        ui::TextWindow* shown = window().textTranslator().window();
        if (shown == nullptr) {
            throw std::logic_error("the text window is not open");
        }
        return *shown;
    }

    // Clicks the line of the ID list that shows `id` (after its marker, when it has one).
    void choose(const std::string& id) {
        QTableView& list = texts().idList();
        const QAbstractItemModel& model = *list.model();
        for (int line = 0; line < model.rowCount(); ++line) {
            const std::string label = model.index(line, 0).data().toString().toStdString();
            if (label == id || label.ends_with("] " + id)) {
                list.scrollTo(model.index(line, 0));
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                                  list.visualRect(model.index(line, 0)).center());
                return;
            }
        }
        ADD_FAILURE() << "no line " << id;
    }
    void click(QPushButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    Buttons buttons() {
        return {texts().storeButton().isEnabled(), texts().copyButton().isEnabled()};
    }
    // Types at the end of the translation, "\n" with the Enter key.
    void typeAtEnd(const QString& typed) {
        ui::TextPane& pane = texts().translationPane();
        pane.moveCursor(QTextCursor::End);
        const QStringList lines = typed.split(u'\n');
        for (qsizetype line = 0; line < lines.size(); ++line) {
            if (line > 0) {
                QTest::keyClick(&pane, Qt::Key_Return);
            }
            for (const QChar typedChar : lines[line]) {
                // A key with its text, as a keyboard layout with accents sends it.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typedChar);
                QCoreApplication::sendEvent(&pane, &press);
            }
        }
    }

    // Looks the ID up in the main window's book list, not in the text window, so it also works
    // when no text window is open. On an unknown ID the failure is recorded but the test goes on,
    // with record 0.
    std::int32_t recordOf(const std::string& id) {
        for (const Row& row : state.plugin.lists[kBookTab]) {
            if (row.id == id) {
                return row.recordNumber;
            }
        }
        ADD_FAILURE() << "no book " << id;
        return 0;
    }
    std::optional<std::string> bookText(const std::string& id) {
        // Reads the plugin held in memory. It shows a stored text at once, while the file on disk
        // stays as it was until a save.
        return longText(state.plugin.store, recordOf(id), "TEXT");
    }
    std::string block(const std::string& id) {
        return std::string(state.plugin.store.block(recordOf(id)));
    }

    // The record holds `text` in its TEXT subrecord, every size field agrees with the bytes, and
    // the subrecord after it is still found.
    void expectStored(const std::string& id, const std::string& text) {
        const std::int32_t record = recordOf(id);
        const std::string_view bytes = state.plugin.store.block(record);
        // The int32 at offset 4 of a record counts the bytes after the record header, so adding
        // the header's size must give the length of the whole block. A text stored with a new
        // length and an old record size fails here.
        EXPECT_EQ(readInt32(bytes, 4) + kRecordHeaderSize, static_cast<std::int64_t>(bytes.size()));
        const std::int32_t offset = findSubrecord(state.plugin.store, record, "TEXT");
        ASSERT_NE(offset, kNotFound);
        // A subrecord is a four-byte name, an int32 length and then its data, hence the length at
        // offset + 4 and the text at offset + 8. The length is in Windows-1252 bytes, which is
        // what text.size() counts.
        EXPECT_EQ(readInt32(bytes, offset + 4), static_cast<std::int32_t>(text.size()));
        EXPECT_EQ(bytes.substr(static_cast<std::size_t>(offset + 8), text.size()), text)
            << firstDifference(bytes.substr(static_cast<std::size_t>(offset + 8)), text);
        // The search for ITEX steps over TEXT by its length field, so a length that disagrees with
        // the bytes would lose it.
        EXPECT_NE(findSubrecord(state.plugin.store, record, "ITEX"), kNotFound);
    }
};

// What a pane shows, in UTF-8 with "\n" line breaks.
std::string seen(const ui::TextPane& pane) {
    return pane.toPlainText().toStdString();
}

// Gives the text a pane should show for the plugin's bytes, in the same form as seen. A CR before
// an LF is dropped and the LF kept, while a lone CR turns into LF: "a\r\nb\rc" becomes "a\nb\nc".
// Working byte by byte on UTF-8 is sound, as CR and LF do not occur inside a multi-byte character.
std::string shownAs(const std::string& cp1252) {
    std::string text = ui::fromCp1252(cp1252).toStdString();
    std::string shown;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            continue;
        }
        shown += text[at] == '\r' ? '\n' : text[at];
    }
    return shown;
}

TEST_F(TextWindowTest, OpensOverTheBooksInTheLayoutOfItsTable) {
    ui::TextWindow* shown = openTexts();
    ASSERT_NE(shown, nullptr);
    ui::TextWindow& window = *shown;
    EXPECT_EQ(window.windowTitle(), "Livre");
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.minimumSize(), window.size()); // it opens at its smallest

    const QAbstractItemModel& ids = *window.idList().model();
    EXPECT_EQ(ids.headerData(0, Qt::Horizontal).toString(), "Id Livre");
    ASSERT_EQ(ids.columnCount(), 1);
    QStringList lines;
    for (int line = 0; line < ids.rowCount(); ++line) {
        lines << ids.index(line, 0).data().toString();
    }
    EXPECT_EQ(lines, (QStringList{"bk_known", "bk_new", "bk_blank", "bk_note"}));
    EXPECT_EQ(textRows(), state.plugin.lists[kBookTab]);

    // The choice of the lines left above the list, "Enregistrer et suivant" under it.
    EXPECT_EQ(window.idList().geometry(), QRect(5, 26, 198, 418));
    ASSERT_NE(window.leftOnly(), nullptr);
    EXPECT_EQ(window.leftOnly()->geometry(), QRect(5, 0, 198, 24));
    EXPECT_EQ(window.leftOnly()->text(), "Seulement les textes \u00e0 traduire");
    ASSERT_NE(window.storeAndNextButton(), nullptr);
    EXPECT_EQ(window.storeAndNextButton()->geometry(), QRect(5, 448, 198, 24));
    EXPECT_EQ(window.storeAndNextButton()->text(), "Enregistrer et suivant");
    EXPECT_EQ(window.idList().columnWidth(0), 350);
    // The column is wider than the list: its end can be scrolled to.
    EXPECT_TRUE(waitUntil([&] { return window.idList().horizontalScrollBar()->maximum() > 0; }));
    EXPECT_EQ(window.idList().selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(window.idList().selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(window.idList().showGrid());
    const QPalette colours = window.idList().palette();
    EXPECT_EQ(colours.color(QPalette::Inactive, QPalette::Highlight),
              colours.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(window.originalPane().geometry(), QRect(205, 16, 485, 205));
    EXPECT_EQ(window.translationPane().geometry(), QRect(205, 239, 485, 205));
    EXPECT_EQ(window.storeButton().geometry(), QRect(210, 448, 90, 24));
    EXPECT_EQ(window.copyButton().geometry(), QRect(402, 448, 90, 24));
    EXPECT_EQ(window.cancelButton().geometry(), QRect(595, 448, 90, 24));
    EXPECT_EQ(window.storeButton().text(), "ENREGISTRER");
    EXPECT_EQ(window.copyButton().text(), "COPIER");
    EXPECT_EQ(window.cancelButton().text(), "ANNULER");
    std::vector<std::pair<QString, QPoint>> labels;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        labels.emplace_back(label->text(), label->pos());
    }
    EXPECT_EQ(labels,
              (std::vector<std::pair<QString, QPoint>>{
                  {"Texte original :", {205, 2}},
                  {"Traduction a effectuer :", {205, 225}},
                  {QString::fromUtf8("Suggestions (Ctrl+1 \xC3\xA0 Ctrl+5) :"), {205, 476}}}));
    // The suggestions lie under the buttons, across the panes' width.
    ASSERT_NE(window.suggestionsPane(), nullptr);
    EXPECT_EQ(window.suggestionsPane()->geometry(), QRect(205, 490, window.width() - 210, 130));
    for (ui::TextPane* pane : {&window.originalPane(), &window.translationPane()}) {
        EXPECT_EQ(pane->font().family(), "Arial");
        EXPECT_EQ(pane->font().pointSize(), 10);
        EXPECT_EQ(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(pane->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }
    EXPECT_TRUE(window.originalPane().isReadOnly());
    EXPECT_FALSE(window.translationPane().isReadOnly());

    // Centred on the main window, the first line shown, every task item greyed.
    const QPoint centre = this->window().frameGeometry().center();
    EXPECT_LE((window.frameGeometry().center() - centre).manhattanLength(), 30);
    EXPECT_EQ(window.selectedLine(), 0);
    EXPECT_EQ(seen(window.originalPane()), shownAs(kKnownText));
    EXPECT_EQ(seen(window.translationPane()), shownAs(kKnownTranslation));
    EXPECT_EQ(buttons(), (Buttons{true, false}));
    EXPECT_EQ(this->window().flags().popupOpen, 1);
    for (QAction* item : menus().taskItems()) {
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
    EXPECT_TRUE(prompter.calls().empty());
}

// What the window gains goes to the list's height and to the panes, half of the height each; the
// buttons stay under the panes.
TEST_F(TextWindowTest, ThePanesFollowTheWindowsSize) {
    ui::TextWindow* shown = openTexts();
    ASSERT_NE(shown, nullptr);
    const QSize first = shown->size();
    shown->resize(first + QSize(300, 201));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown->idList().geometry(), QRect(5, 26, 198, 619));
    EXPECT_EQ(shown->storeAndNextButton()->geometry(), QRect(5, 649, 198, 24));
    EXPECT_EQ(shown->originalPane().geometry(), QRect(205, 16, 785, 305));
    EXPECT_EQ(shown->translationPane().geometry(), QRect(205, 339, 785, 306));
    EXPECT_EQ(shown->storeButton().geometry(), QRect(210, 649, 90, 24));
    EXPECT_EQ(shown->copyButton().geometry(), QRect(552, 649, 90, 24));
    EXPECT_EQ(shown->cancelButton().geometry(), QRect(895, 649, 90, 24));

    shown->resize(first - QSize(100, 100)); // never smaller than it opened
    QCoreApplication::processEvents();
    EXPECT_EQ(shown->size(), first);
    EXPECT_EQ(shown->translationPane().geometry(), QRect(205, 239, 485, 205));
}

// The buttons after each line chosen in turn: the three cases in order, the others leaving the
// buttons as they were.
TEST_F(TextWindowTest, ChoosingALineShowsItsTextsAndSetsTheButtons) {
    struct Case {
        std::vector<std::string> chosen;
        std::string original;    // of the last line chosen
        std::string translation; // of the last line chosen
        Buttons after;
    };
    const Case cases[] = {
        {{"bk_known"}, kKnownText, kKnownTranslation, {true, false}},
        {{"bk_new"}, kNewText, "", {false, true}},
        // No TEXT subrecord: the stored translation still shows; original length 0, other case
        // (the buttons of the first line, shown at the opening).
        {{"bk_blank"}, "", "Livre sans texte", {true, false}},
        {{"bk_known", "bk_blank"}, "", "Livre sans texte", {true, false}},
        // A translation of one character is not more than one.
        {{"bk_note"}, "A short note.", "N", {true, false}},
        {{"bk_known", "bk_note"}, "A short note.", "N", {true, false}},
        {{"bk_new", "bk_note"}, "A short note.", "N", {false, true}},
        {{"bk_note", "bk_known", "bk_new"}, kNewText, "", {false, true}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.chosen.back() + " after " + std::to_string(test.chosen.size() - 1));
        ASSERT_NE(openTexts(), nullptr);
        for (const std::string& id : test.chosen) {
            choose(id);
        }
        EXPECT_EQ(seen(texts().originalPane()), shownAs(test.original));
        EXPECT_EQ(seen(texts().translationPane()), shownAs(test.translation));
        EXPECT_EQ(buttons(), test.after);
        click(texts().cancelButton());
    }
    EXPECT_TRUE(prompter.calls().empty());
}

// Every click shows its line once, even on the line already shown; so do the arrow keys.
TEST_F(TextWindowTest, ClicksAndKeysShowTheLine) {
    openTexts();
    // The spy counts how often a line is shown: 1 for the first click, 2 for the click on the same
    // line, 3 for the Down key. Showing a line on a change of selection alone would miss the
    // second.
    QSignalSpy shown(&texts(), &ui::TextWindow::lineEvent);
    choose("bk_known");
    EXPECT_EQ(shown.count(), 1);
    // A text set by the program is not a draft, so clicking the line again replaces it with the
    // stored translation, without a question. A text typed with keys is kept in the same
    // situation, which has its own test below.
    texts().translationPane().setPlainText(QStringLiteral("typed"));
    choose("bk_known");
    EXPECT_EQ(shown.count(), 2);
    EXPECT_EQ(seen(texts().translationPane()), shownAs(kKnownTranslation));
    QTest::keyClick(&texts().idList(), Qt::Key_Down);
    EXPECT_EQ(shown.count(), 3);
    EXPECT_EQ(texts().selectedLine(), 1);
    EXPECT_EQ(seen(texts().originalPane()), shownAs(kNewText));
    EXPECT_EQ(buttons(), (Buttons{false, true}));
}

TEST_F(TextWindowTest, StoringTheStoredTranslationWritesItIntoTheRecord) {
    openTexts();
    choose("bk_known");
    click(texts().storeButton());
    // This book starts with a stored translation, so "ENREGISTRER" is usable at once and its text
    // goes into the record with nothing typed.
    expectStored("bk_known", kKnownTranslation);
    // Both panes and the buttons stay; the line keeps its names; nothing is written.
    EXPECT_EQ(seen(texts().originalPane()), shownAs(kKnownText));
    EXPECT_EQ(seen(texts().translationPane()), shownAs(kKnownTranslation));
    EXPECT_EQ(buttons(), (Buttons{true, false}));
    EXPECT_EQ(textRows(), state.plugin.lists[kBookTab]);
    // Storing changes the record in memory; the file still holds the bytes the fixture wrote,
    // until a save.
    EXPECT_EQ(readFile(state.plugin.path), books().bytes());

    // A second "ENREGISTRER" changes nothing; choosing the line again shows the plugin's own text
    // above and the stored one below.
    const std::string stored(block("bk_known"));
    click(texts().storeButton());
    EXPECT_EQ(block("bk_known"), stored);
    choose("bk_new");
    choose("bk_known");
    EXPECT_EQ(seen(texts().originalPane()), shownAs(kKnownText));
    EXPECT_EQ(seen(texts().translationPane()), shownAs(kKnownTranslation));

    // "ANNULER" undoes nothing.
    click(texts().cancelButton());
    EXPECT_EQ(bookText("bk_known"), kKnownTranslation);
    EXPECT_TRUE(prompter.calls().empty());
}

TEST_F(TextWindowTest, ABookWithoutTranslationIsCopiedEditedAndStored) {
    openTexts();
    choose("bk_new");
    click(texts().copyButton());
    EXPECT_EQ(seen(texts().translationPane()), shownAs(kNewText));
    EXPECT_EQ(buttons(), (Buttons{true, false}));

    // The record gets the text with its CR LF and accents, its length in Windows-1252 bytes.
    typeAtEnd(QStringLiteral("\nD\u00E9j\u00E0 lu \u20AC"));
    EXPECT_EQ(buttons(), (Buttons{true, false}));
    click(texts().storeButton());
    // The original is 35 bytes and the typed part adds 11: CR LF for the Enter key and 9
    // characters of one byte each, so the length field must read 46. Counting UTF-8 bytes would
    // give 50, as é and à take two bytes there and the euro sign three.
    const std::string expected = kNewText + "\r\nD\xE9j\xE0 lu \x80";
    expectStored("bk_new", expected);

    const std::string stored(block("bk_new"));
    click(texts().storeButton());
    EXPECT_EQ(block("bk_new"), stored);

    // Closed and opened again, the window still shows the plugin's text above the stored one.
    click(texts().cancelButton());
    openTexts();
    choose("bk_new");
    EXPECT_EQ(seen(texts().originalPane()), shownAs(kNewText));
    EXPECT_EQ(seen(texts().translationPane()), shownAs(expected));
    // The book had no translation at first and opened with {false, true}. The stored text now
    // counts as its translation, so choosing the line enables "ENREGISTRER" and greys "COPIER".
    EXPECT_EQ(buttons(), (Buttons{true, false}));
    EXPECT_TRUE(prompter.calls().empty());
}

// Typing into the translation applies the rules of a chosen line: a text typed into an empty
// pane can be stored once it is more than one character long.
TEST_F(TextWindowTest, TypingAppliesTheButtonRulesSoATypedTextCanBeStored) {
    openTexts();
    choose("bk_new");
    ASSERT_EQ(buttons(), (Buttons{false, true}));
    struct Step {
        const char* typed; // typed at the end; "\b" is the backspace key
        Buttons after;
    };
    // The single character "U" appears twice with different results: typed into an empty pane it
    // keeps {false, true}, while reached by deleting from "Un" it keeps {true, false}. At one
    // character the buttons depend on what came before; at none or at two or more they do not.
    const Step steps[] = {
        {"U", {false, true}}, // one character: no rule applies, nothing changes
        {"n", {true, false}},
        {"\b", {true, false}},
        {"\b", {false, true}}, // empty again
        {"Un livre inconnu.", {true, false}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        // Compared as a string_view because == on two const char pointers would compare addresses
        // and not characters.
        if (std::string_view(step.typed) == "\b") {
            QTest::keyClick(&texts().translationPane(), Qt::Key_Backspace);
        } else {
            typeAtEnd(QString::fromUtf8(step.typed));
        }
        EXPECT_EQ(buttons(), step.after);
    }
    click(texts().storeButton());
    expectStored("bk_new", "Un livre inconnu.");
    EXPECT_EQ(seen(texts().originalPane()), shownAs(kNewText));
    EXPECT_TRUE(prompter.calls().empty());
}

TEST_F(TextWindowTest, EscapeClosesTheWindowAsAnnulerDoes) {
    for (const bool inPane : {false, true}) {
        SCOPED_TRACE(inPane ? "in the translation" : "in the list");
        ASSERT_NE(openTexts(), nullptr);
        choose("bk_new");
        QWidget* focus = &texts().idList();
        if (inPane) {
            focus = &texts().translationPane();
        }
        // A widget has the focus only while its window is the active one, and activation arrives
        // through the event loop. The test therefore waits for hasFocus before it sends the key.
        texts().activateWindow();
        focus->setFocus();
        ASSERT_TRUE(waitUntil([&] { return focus->hasFocus(); }));
        QTest::keyClick(focus, Qt::Key_Escape);
        // Beyond the window being gone, the flag must be back to 0 and the load item usable; a
        // flag left at 1 would keep the main window's tasks blocked.
        EXPECT_EQ(window().textTranslator().window(), nullptr);
        EXPECT_EQ(window().flags().popupOpen, 0);
        EXPECT_TRUE(menus().load->isEnabled());
    }
}

// A text typed and not stored is never lost without a question, whichever way the user
// leaves it: another line, "ANNULER", Escape or the close box; and each answer does what it says.
TEST_F(TextWindowTest, ATypedTextIsStoredDroppedOrKeptAsTheUserAnswers) {
    enum class Answer : std::size_t { Store = 0, Drop = 1, Stay = 2 };
    struct Way {
        const char* name;
        std::function<void()> leave;
        bool closes; // the window closes once the draft is settled
    };
    const std::vector<Way> ways = {
        {"another line", [this] { choose("bk_note"); }, false},
        {"ANNULER", [this] { click(texts().cancelButton()); }, true},
        {"Escape",
         [this] {
             texts().activateWindow();
             texts().translationPane().setFocus();
             ASSERT_TRUE(waitUntil([&] { return texts().translationPane().hasFocus(); }));
             QTest::keyClick(&texts().translationPane(), Qt::Key_Escape);
         },
         true},
        {"close box", [this] { texts().close(); }, true},
    };
    const std::string typed = kNewText + " Fin.";
    for (const Way& way : ways) {
        for (const Answer answer : {Answer::Store, Answer::Drop, Answer::Stay}) {
            SCOPED_TRACE(std::string(way.name) + ", answer " +
                         std::to_string(static_cast<std::size_t>(answer)));
            ASSERT_NE(openTexts(), nullptr);
            choose("bk_new");
            click(texts().copyButton());
            typeAtEnd(QStringLiteral(" Fin."));
            prompter.clearCalls();
            prompter.nextChoice(static_cast<std::size_t>(answer));
            way.leave();

            const auto calls = prompter.calls();
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].kind, ScriptedPrompter::Kind::Question);
            EXPECT_EQ(calls[0].title, "AVERTISSEMENT!");
            EXPECT_EQ(calls[0].text, "LE TEXTE SAISI N'A PAS ÉTÉ ENREGISTRÉ.");
            EXPECT_EQ(prompter.lastChoices(),
                      (std::vector<std::string>{"&Enregistrer", "A&bandonner", "Annuler"}));
            EXPECT_EQ(bookText("bk_new"), answer == Answer::Store ? typed : kNewText);

            ui::TextWindow* shown = window().textTranslator().window();
            if (answer == Answer::Stay) {
                // Nothing happened: the same line, the draft still in its pane.
                ASSERT_NE(shown, nullptr);
                EXPECT_EQ(textRows()[static_cast<std::size_t>(shown->selectedLine())].id, "bk_new");
                EXPECT_EQ(seen(shown->translationPane()), shownAs(typed));
                EXPECT_TRUE(window().textTranslator().hasDraft());
                prompter.nextChoice(static_cast<std::size_t>(Answer::Drop));
                click(texts().cancelButton());
            } else if (!way.closes) {
                ASSERT_NE(shown, nullptr);
                EXPECT_EQ(textRows()[static_cast<std::size_t>(shown->selectedLine())].id,
                          "bk_note");
                EXPECT_EQ(seen(shown->originalPane()), "A short note.");
                click(texts().cancelButton());
            }
            EXPECT_EQ(window().textTranslator().window(), nullptr);
            EXPECT_TRUE(prompter.scriptUsedUp());
            if (answer == Answer::Store) {
                window().history().undo(); // the next case starts from the English text
            }
        }
    }
}

TEST_F(TextWindowTest, NoQuestionWhenNothingTypedIsLeft) {
    openTexts();
    choose("bk_known"); // the dictionary's translation, not typed
    choose("bk_new");
    click(texts().copyButton()); // the original copied, not typed
    choose("bk_note");
    typeAtEnd(QStringLiteral(" Fin."));
    click(texts().storeButton()); // typed, then stored
    choose("bk_new");
    typeAtEnd(QStringLiteral("x"));
    QTest::keyClick(&texts().translationPane(), Qt::Key_Backspace); // typed, then taken back
    click(texts().cancelButton());
    EXPECT_EQ(window().textTranslator().window(), nullptr);
    EXPECT_TRUE(prompter.calls().empty());
}

TEST_F(TextWindowTest, ChoosingTheDraftsLineAgainKeepsTheDraft) {
    openTexts();
    choose("bk_new");
    click(texts().copyButton());
    typeAtEnd(QStringLiteral(" Fin."));
    // The click is on the line the draft belongs to, so nothing is being left: no question, and
    // the pane is not refilled from the dictionary, which has no text for this book and would
    // empty it.
    choose("bk_new");
    EXPECT_EQ(seen(texts().translationPane()), shownAs(kNewText + " Fin."));
    EXPECT_TRUE(prompter.calls().empty());
}

// The main window's question about unsaved work counts a draft, and quitting after it asks
// nothing more of the text window.
TEST_F(TextWindowTest, ADraftIsUnsavedWorkForTheMainWindow) {
    openTexts();
    choose("bk_new");
    click(texts().copyButton());
    typeAtEnd(QStringLiteral(" Fin."));
    ASSERT_FALSE(hasUnsavedWork(state));
    prompter.nextChoice(1); // "Non": keep the work (no save while the window is open)
    window().close();
    ASSERT_TRUE(window().isVisible());
    ASSERT_NE(window().textTranslator().window(), nullptr);
    auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, message::kUnsavedWork);

    prompter.clearCalls();
    prompter.nextChoice(0);    // drop it
    prompter.nextAnswer(true); // and quit
    window().close();
    EXPECT_FALSE(window().isVisible());
    calls = prompter.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, message::kUnsavedWork);
    EXPECT_EQ(calls[1].text, "QUITTER LE PROGRAMME?");
    EXPECT_EQ(window().textTranslator().window(), nullptr);
    EXPECT_EQ(bookText("bk_new"), kNewText);
}

// Beside each pane its text as the game shows it, following the typing; a translation whose
// tags differ says which, and storing it asks first.
TEST_F(TextWindowTest, ABookIsPreviewedAndItsTagsCompared) {
    openTexts();
    ui::TextWindow& window = texts();
    ASSERT_NE(window.originalPreview(), nullptr);
    ASSERT_NE(window.translationPreview(), nullptr);
    // The panes keep their place; the previews take the room added to the right.
    EXPECT_EQ(window.originalPane().geometry(), QRect(205, 16, 485, 205));
    EXPECT_GT(window.originalPreview()->x(), window.originalPane().geometry().right());
    choose("bk_known");
    EXPECT_EQ(window.originalPreview()->toPlainText().toStdString(),
              "The Known Book\nThe first line. The second line.");
    EXPECT_EQ(window.originalPreview()->document()->firstBlock().blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(window.translationPreview()->toPlainText().toStdString(),
              "Le livre connu\nDeuxième ligne, à l'épreuve.");

    // The DIV taken away: the preview says so as one types.
    window.translationPane().setPlainText(QStringLiteral("Le livre connu<BR>Deuxième ligne."));
    EXPECT_EQ(window.translationPreview()->toPlainText().toStdString(),
              "BALISES DIFFERENTES : <DIV ALIGN> manquant\nLe livre connu\nDeuxième ligne.");
    prompter.nextAnswer(false);
    click(window.storeButton());
    EXPECT_EQ(bookText("bk_known"), kKnownText);
    auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, ScriptedPrompter::Kind::Question);
    EXPECT_EQ(calls[0].text, "BALISES DIFFERENTES : <DIV ALIGN> manquant\rENREGISTRER QUAND MÊME?");
    prompter.nextAnswer(true);
    click(window.storeButton());
    EXPECT_EQ(bookText("bk_known"), "Le livre connu<BR>Deuxi\xE8me ligne.");
}

// A question of the text window is modal to it, and once answered the keyboard focus is back
// where it was in the text window, not in the main window.
TEST_F(TextWindowTest, ItsQuestionsAreItsOwnAndGiveTheFocusBack) {
    openTexts();
    ui::TextWindow& window = texts();
    choose("bk_known");
    window.activateWindow();
    window.translationPane().setFocus();
    window.translationPane().setPlainText(QStringLiteral("Le livre connu<BR>Deuxième ligne."));
    prompter.nextAnswer([this] {
        // As a message box does when it closes: the focus goes to the main window.
        this->window().activateWindow();
        this->window().setFocus();
        return false;
    });
    click(window.storeButton());
    const auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].parent, &window);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QWidget* focused = QApplication::focusWidget();
            return focused != nullptr && window.isAncestorOf(focused);
        },
        2000));
    // Questions of the main window stay the main window's.
    prompter.clearCalls();
    window.translationPane().document()->setModified(false);
    click(window.cancelButton());
    EXPECT_TRUE(prompter.calls().empty());
}

TEST_F(TextWindowTest, AOneCharacterTranslationIsStoredWhenTheButtonIsUsable) {
    openTexts();
    choose("bk_known");
    // One character does not enable "ENREGISTRER" by itself; bk_known is chosen first so that its
    // usable button carries over to bk_note.
    choose("bk_note");
    ASSERT_EQ(buttons(), (Buttons{true, false}));
    click(texts().storeButton());
    const std::int32_t record = recordOf("bk_note");
    EXPECT_EQ(longText(state.plugin.store, record, "TEXT"), "N");
    const std::string_view bytes = state.plugin.store.block(record);
    EXPECT_EQ(readInt32(bytes, 4) + kRecordHeaderSize, static_cast<std::int64_t>(bytes.size()));
    // TEXT is the last subrecord of this record, so the block must end with 4 bytes of name, 4
    // bytes of length holding 1, and the single "N": 9 bytes.
    EXPECT_EQ(bytes.substr(bytes.size() - 9), std::string("TEXT") + le32(1) + "N");
}

TEST_F(TextWindowTest, ARecordWithoutTheSubrecordIsNeverChanged) {
    openTexts();
    choose("bk_known");
    choose("bk_blank");
    ASSERT_EQ(buttons(), (Buttons{true, false}));
    const std::string before(block("bk_blank"));
    // "ENREGISTRER" is usable here, carried over from bk_known, but the record has no TEXT to
    // write into. The click must neither add a subrecord nor raise a message. "COPIER" is greyed,
    // so its click has no effect and the pane keeps its text.
    click(texts().storeButton());
    click(texts().copyButton());
    EXPECT_EQ(block("bk_blank"), before);
    EXPECT_EQ(seen(texts().translationPane()), "Livre sans texte");
    EXPECT_TRUE(prompter.calls().empty());
}

TEST_F(TextWindowTest, ACharacterWindows1252CannotHoldIsRefusedNeverReplaced) {
    openTexts();
    choose("bk_known");
    const std::string before(block("bk_known"));
    // U+0100 is one UTF-16 unit and U+1F4D6 a pair of them; neither exists in Windows-1252.
    // Refusing the whole text, with the record unchanged, is what keeps a "?" from being stored in
    // its place.
    for (const QString& typed : {QStringLiteral(" \u0100"), QStringLiteral(" \U0001F4D6")}) {
        SCOPED_TRACE(typed.toStdString());
        prompter.clearCalls();
        texts().translationPane().moveCursor(QTextCursor::End);
        texts().translationPane().insertPlainText(typed); // as pasted
        click(texts().storeButton());
        EXPECT_EQ(prompter.messages(), std::vector<std::string>{std::string(message::kNotCp1252)});
        EXPECT_EQ(prompter.calls().at(0).icon, ui::MessageIcon::Stop);
        EXPECT_EQ(block("bk_known"), before);
        choose("bk_known");
    }
}

// A text shown and stored again keeps every byte, whatever its line breaks; an edited text keeps
// the line breaks of the text it came from.
TEST_F(TextWindowTest, TextsKeepTheirLineBreaksAndCharacters) {
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
    }
    struct Case {
        const char* name;
        std::string text;
        std::string enterWrites; // the break a new line typed at the end gets
    };
    const Case cases[] = {
        {"CR LF", "one\r\ntwo\r\n\r\nthree\r\n", "\r\n"},
        {"lone CR", "one\rtwo\r\rthree\r", "\r"},
        {"lone LF", "one\ntwo\n\nthree\n", "\n"},
        {"mixed", "one\r\ntwo\nthree\rfour\n\rfive\r\n", "\r\n"},
        {"no break", "one line", "\r\n"},
        {"accents", "\xC9t\xE9 \xE0 l'\xEEle\xA0: \x80 \x85 \x9C\xAD\xFF.\t\x81\x8D\x8F\x90\x9D",
         "\r\n"},
        {"every byte", everyByte, "\n"}, // LF comes before CR
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (hasUnsavedWork(state)) {
            prompter.nextChoice(1); // the texts stored before may go
        }
        load(writePlugin(books(test.text), std::string("breaks.esp")));
        const std::string before(block("bk_new"));
        ASSERT_NE(openTexts(), nullptr);
        choose("bk_new");
        click(texts().copyButton());
        click(texts().storeButton());
        EXPECT_EQ(block("bk_new"), before) << firstDifference(block("bk_new"), before);

        // Edited: the pane's text goes back through its lines.
        typeAtEnd(QStringLiteral("!"));
        click(texts().storeButton());
        expectStored("bk_new", test.text + "!");
        QTest::keyClick(&texts().translationPane(), Qt::Key_Return);
        typeAtEnd(QStringLiteral("x"));
        click(texts().storeButton());
        expectStored("bk_new", test.text + "!" + test.enterWrites + "x");
        click(texts().cancelButton());
    }
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(TextWindowTest, TypingStopsAtTheLimitButLongerTextsShowWhole) {
    // The text is 100 characters over the limit. The limit applies to typing: loading, copying and
    // storing must keep the whole text, and the "b" typed at its end is refused, so the length
    // does not move.
    const std::string longText(ui::TextPane::kLimit + 100, 'a');
    load(writePlugin(books(longText), "long.esp"));
    openTexts();
    choose("bk_new");
    EXPECT_EQ(texts().originalPane().length(), ui::TextPane::kLimit + 100);
    click(texts().copyButton());
    typeAtEnd(QStringLiteral("b"));
    EXPECT_EQ(texts().translationPane().length(), ui::TextPane::kLimit + 100);
    click(texts().storeButton());
    expectStored("bk_new", longText);

    choose("bk_known");
    ui::TextPane& pane = texts().translationPane();
    // Filled to three characters below the limit, the pane takes d, e and f and drops g and h, so
    // it ends in "cccdef" at exactly the limit.
    pane.fill(std::string(ui::TextPane::kLimit - 3, 'c'));
    typeAtEnd(QStringLiteral("defgh"));
    EXPECT_EQ(pane.length(), ui::TextPane::kLimit);
    EXPECT_TRUE(pane.toPlainText().endsWith("cccdef"));
}

TEST_F(TextWindowTest, WhileOpenNoOtherWindowTaskOrSortStarts) {
    ui::TextWindow* first = openTexts();
    ASSERT_NE(first, nullptr);
    // Item 1 is asked for while the books are open. Getting the same window back, still titled
    // "Livre", shows that no second window was made and the first was not given other contents.
    EXPECT_EQ(openTexts(1), first);
    EXPECT_EQ(first->windowTitle(), "Livre");
    EXPECT_EQ(openEditor(kBookTab, 0), nullptr);
    const auto lines = shownLines(kBookTab);
    // A click on a column heading would sort the tab. The text window lists that tab's rows, so
    // the order must hold while it is open.
    clickColumn(kBookTab, 1);
    EXPECT_EQ(shownLines(kBookTab), lines);
    run(menus().load);
    // Starting a load would have led to the prompter, so an empty call list shows that the task
    // did not begin.
    EXPECT_TRUE(prompter.calls().empty());
}

TEST_F(TextWindowTest, AnnulerAndTheCloseBoxGiveTheRowsBack) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "ANNULER");
        // Taken as a copy, so the comparison after closing is with the rows as they were and not
        // with the list itself.
        const TranslationList before = state.plugin.lists[kBookTab];
        const auto lines = shownLines(kBookTab);
        ASSERT_NE(openTexts(), nullptr);
        choose("bk_new");
        if (closeBox) {
            texts().close();
        } else {
            click(texts().cancelButton());
        }
        EXPECT_EQ(window().textTranslator().window(), nullptr);
        EXPECT_EQ(window().flags().popupOpen, 0);
        for (QAction* item : menus().taskItems()) {
            EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
        }
        EXPECT_EQ(state.plugin.lists[kBookTab], before);
        EXPECT_EQ(shownLines(kBookTab), lines);
    }
    EXPECT_TRUE(prompter.calls().empty());
}

// The items are greyed for a master file, and the window still refuses one on its own.
TEST_F(TextWindowTest, AMasterFileIsRefused) {
    PluginBuilder master = books();
    master.master();
    load(writePlugin(master, "master.esm"));
    prompter.clearCalls();
    EXPECT_EQ(openTexts(), nullptr);
    EXPECT_TRUE(prompter.calls().empty());
    window().textTranslator().open(kBooks);
    EXPECT_EQ(window().textTranslator().window(), nullptr);
    const auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, "INFORMATION");
    EXPECT_EQ(calls[0].text,
              "    CECI EST UN FICHIER MASTER.\rVOUS NE POUVEZ PAS LE MODIFIER\rPOUR LE "
              "MODIFIER : Fichier > Autoriser la modification des masters");
    EXPECT_EQ(calls[0].icon, ui::MessageIcon::Stop);
    EXPECT_EQ(window().flags().popupOpen, 0);
    EXPECT_TRUE(menus().load->isEnabled());
}

TEST_F(TextWindowTest, TheNextSaveWritesTheStoredTexts) {
    openTexts();
    choose("bk_new");
    click(texts().copyButton());
    typeAtEnd(QStringLiteral(" Fin de l'\u00E9t\u00E9."));
    click(texts().storeButton());
    choose("bk_known");
    click(texts().storeButton());
    // The window is closed before the save, because task items such as "save as" are greyed while
    // it is open.
    click(texts().cancelButton());

    const auto target = home.home / "out.esp";
    prompter.nextFile(target);
    run(menus().saveAs);
    EXPECT_TRUE(prompter.messages().empty());
    // The expected plugin is built from nothing and compared whole, so the check covers the record
    // sizes and the two books that were not stored as well as the two that were.
    PluginBuilder expected;
    expected.object("BOOK", "bk_known", "Known Book")
        .sub("TEXT", kKnownTranslation)
        .text("ITEX", "k.tga");
    expected.object("BOOK", "bk_new", "New Book")
        .sub("TEXT", kNewText + " Fin de l'\xE9t\xE9.")
        .text("ITEX", "n.tga");
    expected.object("BOOK", "bk_blank", "Blank Book").text("ITEX", "b.tga");
    expected.object("BOOK", "bk_note", "Note").sub("TEXT", "A short note.");
    const std::string saved = readFile(target);
    EXPECT_EQ(saved, expected.bytes()) << firstDifference(saved, expected.bytes());
}

// Each item of "Edition texte" lists its own rows and reads its own text subrecord and text
// dictionary; closing gives each its rows back.
TEST_F(WindowTest, EveryTextItemShowsItsOwnRecordsAndTexts) {
    DatBuilder skills;
    skills.triple("Block", "Block", "Blocage").triple("Armorer", "Armorer", "Armurier");
    skills.writeTo(home.home / "data" / "Skildata.dat");
    struct Case {
        const char* file;
        const char* caption;
        const char* id;
        int tab; // -1: the skill list
    };
    // In menu order, because the loop uses the position in this table as the index of the menu
    // item. The dictionary entries written from it have "Texte " and the ID as their translation,
    // so a window reading another kind's dictionary would show the wrong text.
    const Case cases[] = {
        {"Txtbookdata.dat", "Livre", "bk", 6},
        {"Txtclasdata.dat", "Classe", "cl", 22},
        {"Txtracedata.dat", "Race", "ra", 21},
        {"Txtskildata.dat", "Compétence", "Armorer", -1},
        {"Txtbsgndata.dat", "Signe de naissance", "bs", 23},
    };
    for (const Case& test : cases) {
        DatBuilder()
            .triple(test.id, "", std::string("Texte ") + test.id)
            .writeTo(home.home / "data" / test.file);
    }
    PluginBuilder plugin;
    // The DESC comes first and is a decoy: the other four items read DESC, so a window that did
    // not tell the kinds apart would show "not a book's text".
    plugin.object("BOOK", "bk", "Book").sub("DESC", "not a book's text").sub("TEXT", "Text bk");
    plugin.object("CLAS", "cl", "Class").sub("DESC", "Text cl");
    plugin.object("RACE", "ra", "Race").sub("DESC", "Text ra");
    // A skill record carries an index and no ID: 1 is listed as Armorer and 0 as Block. The list's
    // names are therefore worked out from the index, and "Text Armorer" must appear under the
    // first line.
    plugin.record("SKIL").sub("INDX", le32(1)).sub("DESC", "Text Armorer");
    plugin.record("SKIL").sub("INDX", le32(0)).sub("DESC", "Text Block");
    plugin.object("BSGN", "bs", "Sign").sub("DESC", "Text bs");
    openWindow();
    load(writePlugin(plugin));
    prompter.clearCalls();
    // Copies taken before the windows open. After five rounds of storing texts and closing, the
    // lists must equal them, so storing a text leaves the rows of the tabs alone.
    const auto lists = state.plugin.lists;
    const auto skillList = state.plugin.skillList;

    for (std::size_t item = 0; item < std::size(cases); ++item) {
        const Case& test = cases[item];
        SCOPED_TRACE(test.caption);
        menus().textWindows[item]->trigger();
        ui::TextWindow* texts = window().textTranslator().window();
        ASSERT_NE(texts, nullptr);
        EXPECT_EQ(texts->windowTitle().toStdString(), test.caption);
        const QAbstractItemModel& ids = *texts->idList().model();
        EXPECT_EQ(ids.headerData(0, Qt::Horizontal).toString().toStdString(),
                  std::string("Id ") + test.caption);
        QStringList shown;
        for (int line = 0; line < ids.rowCount(); ++line) {
            shown << ids.index(line, 0).data().toString();
        }
        const QStringList expected =
            test.tab < 0 ? QStringList{"Armorer", "Block"} : QStringList{test.id};
        EXPECT_EQ(shown, expected);

        texts->selectLine(0);
        EXPECT_EQ(texts->originalPane().toPlainText().toStdString(),
                  std::string("Text ") + test.id);
        EXPECT_EQ(texts->translationPane().toPlainText().toStdString(),
                  std::string("Texte ") + test.id);
        QTest::mouseClick(&texts->storeButton(), Qt::LeftButton);
        const std::int32_t record = window().textTranslator().rows().at(0).recordNumber;
        // The record number is read while the window is open, as the rows belong to it. Only the
        // books, tab 6, keep their text in TEXT; for the others DESC must hold the stored
        // translation.
        EXPECT_EQ(longText(state.plugin.store, record, test.tab == 6 ? "TEXT" : "DESC"),
                  std::string("Texte ") + test.id);
        QTest::mouseClick(&texts->cancelButton(), Qt::LeftButton);
        EXPECT_EQ(window().textTranslator().window(), nullptr);
    }
    EXPECT_EQ(state.plugin.lists, lists);
    EXPECT_EQ(state.plugin.skillList, skillList);
    EXPECT_TRUE(prompter.calls().empty());
}

// The kinds with entries of their own: lines of dialogue listed with their topic and speaker,
// the translation a changed line is offered, ranks that refuse a name longer than their field.
class DialogueWindowTest : public TextWindowTest {
  protected:
    void SetUp() override {
        DatBuilder()
            .triple("dl_1", "Welcome.", "Bienvenue.")
            .triple("dl_2", "Old words.", "Vieux mots.")
            .writeTo(home.home / "data" / "Txtinfodata.dat");
        openWindow();
        PluginBuilder plugin;
        plugin.record("FACT")
            .text("NAME", "guild")
            .sub("RNAM", std::string("Novice") + std::string(26, '\0'));
        plugin.topic("harbour");
        plugin.record("INFO").text("INAM", "dl_1").text("ONAM", "sailor").sub("NAME", "Welcome.");
        plugin.record("INFO").text("INAM", "dl_2").text("ONAM", "sailor").sub("NAME", "New words.");
        load(writePlugin(plugin));
        prompter.clearCalls();
    }
    std::int32_t kDialogue = 5;
    std::int32_t kRanks = 7;
};

TEST_F(DialogueWindowTest, ListsLinesWithTheirTopicAndOffersTheTranslationOfAChangedLine) {
    openTexts(kDialogue);
    const QAbstractItemModel& model = *texts().idList().model();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("[V] harbour / sailor / dl_1"));
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("[M] harbour / sailor / dl_2"));
    choose("[V] harbour / sailor / dl_1");
    EXPECT_EQ(texts().originalPane().filled(), "Welcome.");
    EXPECT_EQ(texts().translationPane().filled(), "Bienvenue.");
    // The dictionary has this ID with "Old words." as its original, while the plugin says "New
    // words.". The entry no longer matches exactly, so the line is marked [M] and not [V], but its
    // old translation is still offered and can be stored.
    choose("[M] harbour / sailor / dl_2");
    EXPECT_EQ(texts().originalPane().filled(), "New words.");
    EXPECT_EQ(texts().translationPane().filled(), "Vieux mots.");
    click(texts().storeButton());
    EXPECT_NE(state.plugin.store.block(4).find("Vieux mots."), std::string::npos);
    EXPECT_TRUE(hasUnsavedWork(state));
}

TEST_F(DialogueWindowTest, FiltersTheLinesByTopic) {
    PluginBuilder plugin;
    plugin.topic("harbour");
    plugin.record("INFO").text("INAM", "dl_1").sub("NAME", "Welcome.");
    plugin.topic("boats");
    plugin.record("INFO").text("INAM", "dl_3").sub("NAME", "Boats.");
    load(writePlugin(plugin));
    openTexts(kDialogue);
    QComboBox* topics = texts().topicFilter();
    ASSERT_NE(topics, nullptr);
    ASSERT_EQ(topics->count(), 3);
    EXPECT_EQ(topics->itemText(0), QStringLiteral("Tous les sujets"));
    EXPECT_EQ(topics->itemText(1), QStringLiteral("boats"));
    topics->setCurrentIndex(1);
    EXPECT_TRUE(texts().idList().isRowHidden(0));
    EXPECT_FALSE(texts().idList().isRowHidden(1));
    topics->setCurrentIndex(0);
    EXPECT_FALSE(texts().idList().isRowHidden(0));
    // Books have no topics: no choice.
    texts().cancelButton().click();
    openTexts(kBooks);
    EXPECT_EQ(texts().topicFilter(), nullptr);
}

TEST_F(DialogueWindowTest, ARankNameLongerThanItsFieldIsRefused) {
    openTexts(kRanks);
    choose("guild#1");
    const std::string before(state.plugin.store.block(1));
    // A rank name has a field of 32 bytes, so 33 characters is the first length that does not fit.
    // It must be refused and not cut, and the record must keep its bytes.
    texts().translationPane().fill(std::string(33, 'x'));
    click(texts().storeButton());
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].find("NOM DE RANG TROP LONG (32"), std::string::npos);
    EXPECT_EQ(state.plugin.store.block(1), before);
    texts().translationPane().fill("Apprenti");
    click(texts().storeButton());
    // Offset 38 is the 16-byte record header, 8 bytes of NAME header, "guild" with its final zero
    // (6) and 8 bytes of RNAM header. The 8 letters of "Apprenti" are followed by 24 zeros, which
    // fills the 32 bytes and clears what was left of the old name.
    EXPECT_EQ(state.plugin.store.block(1).substr(38, 32), "Apprenti" + std::string(24, '\0'));
}

// The texts of scripts: each stored between its quotes, a quote refused; the description in
// its zero-padded field of the header.
TEST_F(DialogueWindowTest, StoresAScriptTextBetweenItsQuotesAndTheDescriptionInItsField) {
    PluginBuilder plugin;
    plugin.description("Nets.");
    plugin.record("SCPT")
        .sub("SCHD", scriptHeader("nets_script"))
        .sub("SCTX", "Begin nets_script\nMessageBox \"Mend it?\" \"Yes\" \"No\"\nEnd");
    load(writePlugin(plugin));
    const int scripts = 9;
    const int description = 11;
    openTexts(scripts);
    const QAbstractItemModel& model = *texts().idList().model();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("nets_script#2"));
    choose("nets_script#2");
    EXPECT_EQ(texts().originalPane().filled(), "Yes");
    texts().translationPane().fill("Oui \"ok\"");
    click(texts().storeButton());
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].find("TEXTE DE SCRIPT nets_script#2 : CARACTÈRE 5 REFUSÉ."),
              std::string::npos);
    texts().translationPane().fill("Oui");
    click(texts().storeButton());
    EXPECT_NE(state.plugin.store.block(1).find("MessageBox \"Mend it?\" \"Oui\" \"No\"\nEnd"),
              std::string::npos);
    click(texts().cancelButton());

    openTexts(description);
    choose("description");
    EXPECT_EQ(texts().originalPane().filled(), "Nets.");
    texts().translationPane().fill("Filets.");
    click(texts().storeButton());
    EXPECT_EQ(state.plugin.store.block(0).substr(16 + 8 + 40, 8), std::string("Filets.\0", 8));
}

// A message box whose translation drops its format code, or a line that drops a text define, is
// refused with what it lacks named, and the record stays as it was.
TEST_F(DialogueWindowTest, ATextThatLosesAFormatCodeOrADefineIsRefused) {
    PluginBuilder plugin;
    plugin.record("SCPT")
        .sub("SCHD", scriptHeader("gold_script"))
        .sub("SCTX", "Begin gold_script\nMessageBox \"%g Gold Added\" added\nEnd");
    plugin.topic("harbour");
    plugin.record("INFO").text("INAM", "dl_9").sub("NAME", "Hello, %PCName.");
    load(writePlugin(plugin));
    const int scripts = 9;
    openTexts(scripts);
    choose("gold_script#1");
    const std::string script(state.plugin.store.block(1));
    texts().translationPane().fill("Or ajout\xE9");
    click(texts().storeButton());
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].find(
                  "TEXTE gold_script#1 : LE CODE DE FORMAT %g DE L'ANGLAIS MANQUE"),
              std::string::npos)
        << prompter.messages()[0];
    EXPECT_EQ(state.plugin.store.block(1), script);
    texts().translationPane().fill("%g pi\xE8"
                                   "ces d'or ajout\xE9"
                                   "es");
    click(texts().storeButton());
    EXPECT_NE(state.plugin.store.block(1).find("\"%g pi\xE8"
                                               "ces d'or ajout\xE9"
                                               "es\" added"),
              std::string::npos);
    click(texts().cancelButton());

    openTexts(kDialogue);
    choose("harbour / dl_9");
    texts().translationPane().fill("Bonjour.");
    click(texts().storeButton());
    ASSERT_EQ(prompter.messages().size(), 2u);
    EXPECT_NE(prompter.messages()[1].find(
                  "TEXTE harbour/dl_9 : LA VARIABLE DE TEXTE %PCName DE L'ANGLAIS MANQUE"),
              std::string::npos)
        << prompter.messages()[1];
}

} // namespace
} // namespace tradorel::test

namespace tradorel::test {
namespace {

// A line's data: the disposition (a journal entry's index), then the speaker's rank, sex and the
// player's rank.
std::string lineData(std::int32_t disposition, std::int8_t rank, std::int8_t sex) {
    // Twelve bytes: two int32 values, then four single bytes. lineData(30, 2, 1) gives 0, 30, then
    // 02 01 FF 00. A rank or sex of -1 becomes the byte FF, the same value as the player's rank
    // written here, which the context pane of the test below does not mention.
    return le32(0) + le32(disposition) + std::string(1, static_cast<char>(rank)) +
           std::string(1, static_cast<char>(sex)) + std::string(1, '\xFF') + std::string(1, '\0');
}

// The context pane tells who says a line and when, in words, with the lines around it; a journal
// entry shows its quest and index.
TEST_F(WindowTest, TheContextOfALineIsShownBesideIt) {
    openWindow();
    PluginBuilder plugin;
    plugin.object("NPC_", "fargoth", "Fargoth");
    plugin.object("FACT", "hlaalu", "Great House Hlaalu");
    plugin.topic("ring");
    plugin.record("INFO")
        .text("INAM", "r_1")
        .sub("DATA", lineData(0, -1, -1))
        .sub("NAME", "First.");
    plugin.record("INFO")
        .text("INAM", "r_2")
        .sub("DATA", lineData(30, 2, 1))
        .text("ONAM", "fargoth")
        .text("FNAM", "hlaalu")
        .text("ANAM", "Seyda Neen")
        .sub("SCVR", "04JX3A1_Sleepers")
        .sub("INTV", le32(10))
        .sub("NAME", "My ring!");
    plugin.record("INFO").text("INAM", "r_3").sub("DATA", lineData(0, -1, -1)).sub("NAME", "Last.");
    plugin.topic("A1_Sleepers", '\x04');
    plugin.record("INFO")
        .text("INAM", "j_0")
        .sub("DATA", lineData(0, -1, -1))
        .sub("QSTN", std::string(1, '\x01'))
        .sub("NAME", "The Sleepers");
    plugin.record("INFO")
        .text("INAM", "j_1")
        .sub("DATA", lineData(10, -1, -1))
        .sub("NAME", "I met Caius.");
    load(writePlugin(plugin));

    menus().textWindows[5]->trigger(); // "Dialogues"
    ui::TextWindow* texts = window().textTranslator().window();
    ASSERT_NE(texts, nullptr);
    ASSERT_NE(texts->contextPane(), nullptr);
    const QAbstractItemModel& lines = *texts->idList().model();
    ASSERT_EQ(lines.rowCount(), 3);
    EXPECT_EQ(lines.index(1, 0).data().toString(), "ring / Fargoth / r_2"); // the name, not the ID
    // The list is wider, for the names, its column filling it; the panes keep their width; the
    // context takes the room added to the right.
    EXPECT_EQ(texts->idList().width(), 398);
    EXPECT_TRUE(waitUntil(
        [&] { return texts->idList().columnWidth(0) >= texts->idList().viewport()->width(); }));
    EXPECT_EQ(texts->originalPane().width(), 485);
    EXPECT_GT(texts->contextPane()->x(), texts->originalPane().geometry().right());
    texts->selectLine(1);
    EXPECT_EQ(texts->contextPane()->toPlainText().toStdString(),
              "Sujet : ring\nPNJ : Fargoth\nFaction : Great House Hlaalu, rang 2\n"
              "Cellule : Seyda Neen\nSexe : féminin\nDisposition >= 30\n"
              "Journal A1_Sleepers >= 10\n\nAvant :\nFirst.\n\nAprès :\nLast.");
    QTest::mouseClick(&texts->cancelButton(), Qt::LeftButton);

    menus().textWindows[6]->trigger(); // "Journal"
    texts = window().textTranslator().window();
    ASSERT_NE(texts, nullptr);
    // The entry that names the quest is told as its title.
    EXPECT_EQ(texts->idList().model()->index(0, 0).data().toString(),
              "A1_Sleepers / (titre) / j_0");
    EXPECT_EQ(texts->idList().model()->index(1, 0).data().toString(), "A1_Sleepers / j_1");
    texts->selectLine(1);
    EXPECT_EQ(texts->contextPane()->toPlainText().toStdString(),
              "Quête : The Sleepers (A1_Sleepers)\nIndice : 10");
    QTest::mouseClick(&texts->cancelButton(), Qt::LeftButton);
}

TEST_F(TextWindowTest, ALineLeftShowsTheClosestTranslationsAndCtrlNumberTakesOne) {
    // A new book that is the known one with a word changed.
    std::string changed = kKnownText;
    changed.replace(changed.find("second"), 6, "third");
    load(writePlugin(books(changed), "changed.esp"));
    openTexts();
    choose("bk_new");
    QTextBrowser* suggestions = texts().suggestionsPane();
    ASSERT_NE(suggestions, nullptr);
    const QString shown = suggestions->toPlainText();
    // One word of 24 apart: 95 %, from the text dictionary, "second" marked as differing.
    EXPECT_TRUE(shown.simplified().startsWith(u"Ctrl+1 95 % dictionnaire de textes"))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(ui::fromCp1252("Deuxi\xE8me ligne"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(u"Ctrl+2")) << shown.toStdString();
    QTextCursor marked = suggestions->document()->find(QStringLiteral("second"));
    ASSERT_FALSE(marked.isNull());
    EXPECT_EQ(marked.charFormat().background().color(), QColor(0xff, 0xd9, 0x66));
    QTextCursor same = suggestions->document()->find(QStringLiteral("first"));
    ASSERT_FALSE(same.isNull());
    EXPECT_NE(same.charFormat().background().color(), QColor(0xff, 0xd9, 0x66));

    // Ctrl+2 has none to take; Ctrl+1 puts the French in the translation, to be stored.
    ui::TextPane& translation = texts().translationPane();
    texts().activateWindow();
    translation.setFocus();
    ASSERT_TRUE(waitUntil([&] { return translation.hasFocus(); }));
    QTest::keyClick(&translation, Qt::Key_2, Qt::ControlModifier);
    EXPECT_TRUE(translation.toPlainText().isEmpty());
    QTest::keyClick(&translation, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(seen(translation), shownAs(kKnownTranslation));
    EXPECT_EQ(buttons(), (Buttons{true, false}));
    click(texts().storeButton());
    expectStored("bk_new", kKnownTranslation);

    // A translated line is offered nothing.
    choose("bk_known");
    choose("bk_new");
    EXPECT_EQ(texts().suggestionsPane()->toPlainText(), "Aucune traduction proche.");
    EXPECT_TRUE(prompter.messages().empty());
}

} // namespace
} // namespace tradorel::test

namespace tradorel::test {
namespace {

// The labels of the ID list, and which lines are shown.
struct ListSeen {
    QStringList labels;
    std::vector<int> shown;
};

ListSeen listOf(ui::TextWindow& window) {
    ListSeen seenList;
    const QAbstractItemModel& model = *window.idList().model();
    for (int line = 0; line < model.rowCount(); ++line) {
        seenList.labels << model.index(line, 0).data().toString();
        if (!window.idList().isRowHidden(line)) {
            seenList.shown.push_back(line);
        }
    }
    return seenList;
}

// The list shows each line's marker, filters to the lines left, and "Enregistrer et suivant"
// (its button and Ctrl+Entrée) goes to the next line left.
TEST_F(TextWindowTest, TheListShowsMarkersFiltersToWhatIsLeftAndStoresThenGoesOn) {
    // Two more books with kNewText: the same English as bk_new.
    PluginBuilder plugin = books();
    plugin.object("BOOK", "bk_copy", "Copy").sub("TEXT", kNewText).text("ITEX", "c.tga");
    plugin.object("BOOK", "bk_copy2", "Copy 2").sub("TEXT", kNewText);
    load(writePlugin(plugin));
    prompter.clearCalls();
    ui::TextWindow* shown = openTexts();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->selectedLine(), 0);
    EXPECT_EQ(listOf(*shown).labels,
              (QStringList{"bk_known", "bk_new", "bk_blank", "bk_note", "bk_copy", "bk_copy2"}));

    // Stored and on to the next line left.
    click(*shown->storeAndNextButton());
    EXPECT_EQ(listOf(*shown).labels[0], "[*] bk_known");
    EXPECT_EQ(shown->selectedLine(), 1);
    EXPECT_TRUE(prompter.calls().empty()) << "no other text has bk_known's English";

    shown->leftOnly()->setChecked(true);
    // bk_blank has no text; bk_note is left; the line shown stays.
    EXPECT_EQ(listOf(*shown).shown, (std::vector<int>{1, 3, 4, 5}));

    click(texts().copyButton());
    typeAtEnd(QStringLiteral(" FR"));
    prompter.nextAnswer(false);
    QTest::keyClick(&texts().translationPane(), Qt::Key_Return, Qt::ControlModifier);
    const auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, "QUESTION");
    EXPECT_EQ(calls[0].text, "APPLIQUER AUX 2 AUTRES TEXTES IDENTIQUES ?");
    EXPECT_EQ(shown->selectedLine(), 3);
    EXPECT_EQ(listOf(*shown).shown, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(listOf(*shown).labels[1], "[*] bk_new");
    EXPECT_EQ(listOf(*shown).labels[4], "bk_copy") << "answered No: left as it was";
}

TEST_F(TextWindowTest, IdenticalTextsTakeTheStoredTextWhenTheUserSaysSoInOneUndoStep) {
    PluginBuilder plugin = books();
    plugin.object("BOOK", "bk_copy", "Copy").sub("TEXT", kNewText).text("ITEX", "c.tga");
    load(writePlugin(plugin));
    prompter.clearCalls();
    openTexts();
    choose("bk_new");
    click(texts().copyButton());
    typeAtEnd(QStringLiteral(" FR"));
    prompter.nextAnswer(true);
    click(texts().storeButton());
    ASSERT_EQ(prompter.calls().size(), 1u);
    EXPECT_EQ(prompter.calls()[0].text, "APPLIQUER AUX 1 AUTRES TEXTES IDENTIQUES ?");
    expectStored("bk_new", kNewText + " FR");
    expectStored("bk_copy", kNewText + " FR");
    EXPECT_EQ(listOf(texts()).labels[4], "[*] bk_copy");
    click(texts().cancelButton());
    menus().undo->trigger();
    expectStored("bk_copy", kNewText);
    expectStored("bk_new", kNewText);
}

} // namespace
} // namespace tradorel::test
