/*
 * Checks how text edited in a pane, which knows only its own separators, gets back the line breaks
 * of the text it was filled with. One test covers splitting a text into its breaks, the other the
 * rebuilt Windows-1252 bytes, including text that cannot be encoded.
 */
#include "ui/PaneLineBreaks.h"

#include "support/PluginBuilder.h"

#include <gtest/gtest.h>

namespace tradorel::test {
namespace {

// The pane's text in a readable form: "|" stands for the pane's paragraph separator.
QString pane(const char* utf8) {
    return QString::fromUtf8(utf8).replace(u'|', QChar::ParagraphSeparator);
}

TEST(PaneLineBreaks, LineBreaksAreSplitAsThePaneSplitsThem) {
    // CR LF counts as one break, but LF CR as two, and CR CR LF as a CR followed by a CR LF.
    const std::string text = "a\r\nb\rc\nd\n\re\r\r\nf";
    const std::vector<std::string_view> expected{"\r\n", "\r", "\n", "\n", "\r", "\r", "\r\n"};
    EXPECT_EQ(ui::lineBreaks(text), expected);
    EXPECT_TRUE(ui::lineBreaks("no break").empty());
}

TEST(PaneLineBreaks, TheBreaksOfTheShownTextComeBack) {
    struct Case {
        const char* name;
        std::string form; // the text the pane was filled with, Windows-1252
        QString paneText;
        std::optional<std::string> expected;
    };
    // An added line at the start takes the commonest break: CR, LF, LF gives LF. With two LF and
    // two CR LF, LF wins as the first seen. Text that cannot be encoded gives no value, whereas an
    // emptied pane gives an empty string.
    const Case cases[] = {
        {"as many lines, in order", "a\r\nb\nc\rd", pane("A|B|C|D"), "A\r\nB\nC\rD"},
        {"lines added at the end", "a\rb\r\nc\r", pane("a|b|c|d|e"), "a\rb\r\nc\rd\re"},
        {"a line added at the start", "a\rb\nc\n", pane("x|a|b|c|"), "x\na\rb\nc\n"},
        {"a line added inside", "a\r\nb\nc\rd", pane("a|b|new|c|d"), "a\r\nb\nnew\nc\rd"},
        {"a line taken away", "a\r\nb\nc\rd\re", pane("a|b|d|e"), "a\r\nb\nd\re"},
        {"of equal counts the first seen", "a\nb\r\nc\r\nd\ne", pane("a|b|c|d|e|f"),
         "a\nb\r\nc\r\nd\ne\nf"},
        {"none shown: CR LF", "one line", pane("one|two"), "one\r\ntwo"},
        {"line separators too", "a\nb", QStringLiteral("a\u2028b\u2029c"), "a\nb\nc"},
        {"accents and code page 1252 only", "",
         QStringLiteral("\u00E9t\u00E9\u00A0\u20AC\u0081\u00FF"), "\xE9t\xE9\xA0\x80\x81\xFF"},
        {"a character it cannot hold", "", QStringLiteral("x\u0100"), std::nullopt},
        {"half a surrogate pair", "", QString(QChar(0xD83D)), std::nullopt},
        {"empty", "a\r\nb", QString(), ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ui::bytesOfPaneText(test.paneText, test.form), test.expected);
    }
}

} // namespace
} // namespace tradorel::test
