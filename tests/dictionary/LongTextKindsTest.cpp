/*
 * Checks the table of long-text kinds against the category table and against itself. A kind is
 * found by name, and the category reached from it must carry the same record tag, though a kind
 * may also have no category at all.
 */
#include "dictionary/LongTextKinds.h"

#include <gtest/gtest.h>
#include <set>

namespace tradorel {
namespace {

TEST(LongTextKinds, ListTheirRecordsThroughTheCategoryOfTheirTag) {
    struct Case {
        std::string_view name;
        int category; // -1: no category (the skill list)
    } cases[] = {{"book", 6}, {"class", 22}, {"race", 21}, {"skill", -1}, {"birthsign", 23}};
    for (const Case& c : cases) {
        const LongTextKind* kind = findLongTextKind(c.name);
        ASSERT_NE(kind, nullptr) << c.name;
        const Category* category = categoryOfKind(*kind);
        EXPECT_EQ(category == nullptr ? -1 : category->index, c.category) << c.name;
        if (category != nullptr) {
            EXPECT_EQ(category->recordTag, kind->recordTag);
        }
    }
    // An unknown name gives null, not a fallback kind.
    EXPECT_EQ(findLongTextKind("Livre"), nullptr);
}

TEST(LongTextKinds, HaveOneNameAndOneAccessLetterEach) {
    std::set<std::string_view> names;
    std::set<char> letters;
    for (const LongTextKind& kind : longTextKinds()) {
        EXPECT_TRUE(names.insert(kind.name).second) << kind.name;
        const std::size_t amp = kind.menuItem.find('&');
        ASSERT_NE(amp, std::string_view::npos) << kind.name;
        // Setting bit 0x20 folds an ASCII capital to lower case, so "&B" and "&b" count as the
        // same access letter.
        const char letter = static_cast<char>(kind.menuItem[amp + 1] | 0x20);
        EXPECT_TRUE(letters.insert(letter).second) << kind.name;
        // Addresses are compared, so the lookup must return the table's own element.
        EXPECT_EQ(findLongTextKind(kind.name), &kind);
    }
    // "Appliquer les textes connus" shares the menu.
    EXPECT_FALSE(letters.contains('a'));
}

} // namespace
} // namespace tradorel
