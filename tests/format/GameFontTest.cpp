#include "format/GameFont.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

// \x9C oe, \x8C OE, \x92 \x91 single quotes, \x93 \x94 \x84 double quotes, \x82 low comma quote,
// \x85 ellipsis, \x96 \x97 dashes, \x99 trade mark.
constexpr std::string_view kLacking = "\x9C\x8C\x92\x91\x93\x94\x84\x82\x85\x96\x97\x99";

TEST(GameFont, WritesWhatTheFontsDrawAndKeepsAccentsAndGuillemets) {
    EXPECT_EQ(withGameFontCharacters(kLacking), "oeOE''\"\"\",...--TM");
    EXPECT_EQ(withGameFontCharacters("C\x9Cur d\x92\xE9t\xE9 \xAB oui \xBB\x85"),
              "Coeur d'\xE9t\xE9 \xAB oui \xBB...");
    constexpr std::string_view kDrawn = "\xE9\xE8\xEA\xE0\xE7\xF4\xEE\xFB\xC9\xAB\xBB\x80\xA0";
    EXPECT_EQ(withGameFontCharacters(kDrawn), kDrawn);
    EXPECT_EQ(charactersGameFontLacks(kDrawn), "");
}

TEST(GameFont, ListsEachLackingCharacterOnceInOrder) {
    EXPECT_EQ(charactersGameFontLacks("l\x92\x9C"
                                      "uvre \x85 l\x92"
                                      "abri"),
              "\x92\x9C\x85");
    EXPECT_EQ(charactersGameFontLacks(kLacking), kLacking);
    for (const char c : kLacking) {
        EXPECT_TRUE(gameFontLacks(c));
    }
}

} // namespace
} // namespace tradorel
