/*
 * Checks the text search over rows and the counts of rows by marker. Both the wanted text and the
 * row's fields are folded to plain small letters before they are compared, so accents and letter
 * case do not matter.
 */
#include "app/TextSearch.h"

#include "app/RowCounts.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

TEST(TextSearch, FoldingDropsAccentsAndLetterCaseAndSpellsOutLigatures) {
    // Folding can lengthen a text, as when one byte \xDF becomes "ss", so a position in the folded
    // text is not one in the original. Letters that are hex digits are escaped too when they
    // follow an escape.
    struct Case {
        std::string text; // Windows-1252
        std::string folded;
    } cases[] = {
        {"Iron Helm", "iron helm"},
        {"\xC9p\xE9\x65 de l'\xC2me", "epee de l'ame"},
        {"\x8C\x75\x66 \x9C\x75vre \xC6ther \xE6", "oeuf oeuvre aether ae"},
        {"Stra\xDF\x65", "strasse"},
        {"\xC7\xE0 \xD1\xF1 \xD8\xF8 \xDD\xFF\x9F \x8A\x9A \x8E\x9E \xDE\xFE",
         "ca nn oo yyy ss zz thth"},
        {"\xC0\xC1\xC2\xC3\xC4\xC5 \xC8\xCA\xCB \xCC\xCD\xCE\xCF \xD2\xD3\xD4\xD5\xD6 "
         "\xD9\xDA\xDB\xDC",
         "aaaaaa eee iiii ooooo uuuu"},
        {"42 \x80 \xAB_\xBB \xD7", "42 \x80 \xAB_\xBB \xD7"}, // not letters: unchanged
    };
    for (const Case& test : cases) {
        EXPECT_EQ(foldForSearch(test.text), test.folded) << test.text;
    }
}

TEST(TextSearch, ARowMatchesWhenItsIdOrEitherNameHoldsTheText) {
    // No field contains a "t" and the record number is 7, so the wanted texts "T" and "7" would
    // match only if the marker or the number were searched. An empty text matches nothing.
    const Row row{Marker::External, "misc_Epee_01", "Iron Sword", "\xC9p\xE9\x65 de fer", 7};
    struct Case {
        std::string wanted;
        bool matches;
    } cases[] = {
        {"epee", true},   {"\xC9P\xC9\x45", true},
        {"IRON", true},   {"sword", true},
        {"_01", true},    {"de fer", true},
        {"pee d", true},  {"", false},
        {"epees", false}, {"T", false}, // the marker is not searched
        {"7", false},     {"iron sword x", false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(RowSearch(test.wanted).matches(row), test.matches) << test.wanted;
    }
}

TEST(RowCounts, TranslatedRowsAreVTAndStarToDoRowsHaveNoMarker) {
    TranslationList rows;
    for (const Marker marker : {Marker::None, Marker::Dictionary, Marker::External, Marker::Edited,
                                Marker::Nameless, Marker::None, Marker::Dictionary}) {
        rows.push_back({marker, "id", "vo", "vf", 0});
    }
    // The order is all rows, translated rows, rows to do. The nameless row counts only in the
    // first: 7 rows, less 4 translated and 2 to do, leave 1.
    EXPECT_EQ(countRows(rows), (RowCounts{7, 4, 2}));
    RowCounts total = countRows(rows);
    // An empty list adds nothing, and the single unmarked row then raises the first and last
    // counts: 8, 4, 3.
    total += countRows({});
    total += countRows({{Marker::None, "a", "b", "b", 1}});
    EXPECT_EQ(total, (RowCounts{8, 4, 3}));
}

} // namespace
} // namespace tradorel
