/*
 * Runs tables of book texts through bookToHtml and tagDifferences. The first table fixes the exact
 * HTML for each markup, damaged markup included; the second fixes which tags a translation lacks
 * or adds.
 */
#include "translation/BookMarkup.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

TEST(BookMarkupTest, RendersTheGamesTagsAndEscapesTheRest) {
    struct Case {
        const char* markup;
        const char* html;
    };
    // Tags left open are closed at the end, and closing tags without an opening one vanish. In the
    // last case </B> also closes the inner <I>, so the later </I> has nothing to close. The colour
    // loses its punctuation and so stays one CSS value. Byte E9 becomes the UTF-8 pair C3 A9, and
    // CR and LF turn into one space each.
    const Case cases[] = {
        {"<DIV ALIGN=\"CENTER\">Title<BR>line",
         "<div style=\"text-align:center\">Title<br>line</div>"},
        {"<div align=left>a</div>b", "<div style=\"text-align:left\">a</div>b"},
        {"<FONT COLOR=\"000000\" SIZE=\"3\" FACE=\"Magic Cards\">x</FONT>",
         "<span style=\"color:#000000;font-family:'Magic Cards';font-size:12pt;\">x</span>"},
        {"<B>bold</B> <I>it</I><P>next", "<b>bold</b> <i>it</i><br><br>next"},
        {"<IMG SRC=\"bookart\\a.dds\" WIDTH=\"10\">", "<span class=\"img\" style=\"border:1px "
                                                      "solid #888;padding:2px 6px;color:#666\">"
                                                      "[bookart\\a.dds]</span>"},
        {"</DIV>stray</FONT> & <SCRIPT>alert(1)</SCRIPT>", "stray &amp; alert(1)"},
        {"<FONT COLOR=\"red;background:url(x)\">x",
         "<span style=\"color:redbackgroundurlx;\">x</span>"},
        {"caf\xE9\r\nthe end <", "caf\xC3\xA9  the end &lt;"},
        {"<B><I>x</B>y</I>", "<b><i>x</i></b>y"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.markup);
        EXPECT_EQ(bookToHtml(test.markup), test.html);
    }
}

TEST(BookMarkupTest, SaysHowTheTagsOfATranslationDiffer) {
    struct Case {
        const char* original;
        const char* translation;
        std::vector<TagDifference> differences;
    };
    // The number is the original's count less the translation's: one <BR> against three gives -2.
    // Letter case and attribute values do not matter, but attribute names do. The same tags in
    // another order give a single entry with an empty tag and 0.
    const Case cases[] = {
        {"<DIV ALIGN=\"CENTER\">A<BR>B", "<DIV ALIGN=\"LEFT\">Un<BR>Deux", {}},
        {"<div align=\"center\">A", "<DIV ALIGN=\"CENTER\">A", {}},
        {"<DIV ALIGN=\"CENTER\">A<BR>B", "Un<BR>Deux", {{"<DIV ALIGN>", 1}}},
        {"A<BR>B", "Un<BR>Deux<BR><BR>", {{"<BR>", -2}}},
        {"<B>A</B><I>B</I>", "<I>Un</I><B>Deux</B>", {{"", 0}}},
        {"<FONT COLOR=\"1\">A", "<FONT SIZE=\"1\">A", {{"<FONT COLOR>", 1}, {"<FONT SIZE>", -1}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.original) + " / " + test.translation);
        const std::vector<TagDifference> found = tagDifferences(test.original, test.translation);
        // Must stop here on a mismatch, since the loop indexes both lists.
        ASSERT_EQ(found.size(), test.differences.size());
        for (std::size_t at = 0; at < found.size(); ++at) {
            EXPECT_EQ(found[at].tag, test.differences[at].tag);
            EXPECT_EQ(found[at].missing, test.differences[at].missing);
        }
    }
}

} // namespace
} // namespace tradorel
