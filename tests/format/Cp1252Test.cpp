#include "format/Cp1252.h"

#include "format/Cp1252Letters.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const std::string utf8 = cp1252ToUtf8(all);
    EXPECT_EQ(utf8ToCp1252(utf8), all);
}

TEST(Cp1252, MapsTheCodePageBothWays) {
    struct Case {
        std::string cp1252, utf8;
    } cases[] = {
        {"R\xE9gion", "R\xC3\xA9gion"},
        {"\x80", "\xE2\x82\xAC"},                                             // euro sign
        {"\x9C", "\xC5\x93"},                                                 // oe ligature
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}, // undefined bytes
        {"\xA0", "\xC2\xA0"},                                                 // no-break space
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(Cp1252, RefusesWhatItCannotHold) {
    const std::string refused[] = {
        "\xE2\x80\x8B",     // zero-width space: not in the code page
        "\xC4\x80",         // A with macron
        "\xF0\x9F\x98\x80", // an emoji
        "\xC3",             // cut short
        "\xC0\xA9",         // overlong
        "\xFF",             // not UTF-8
        "\xED\xA0\x80",     // surrogate
    };
    for (const std::string& text : refused) {
        EXPECT_FALSE(utf8ToCp1252("ok " + text)) << text;
    }
}

// The letters beyond ASCII, byte by byte: the words' letters, and the four signs only Unicode
// counts among the letters.
TEST(Cp1252, LettersAreThoseOfUnicode) {
    std::string wordLetters;
    std::string signLetters;
    for (int b = 0x80; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (isCp1252WordLetter(byte)) {
            EXPECT_TRUE(isCp1252Letter(byte)) << b;
            wordLetters.push_back(static_cast<char>(byte));
        } else if (isCp1252Letter(byte)) {
            signLetters.push_back(static_cast<char>(byte));
        }
    }
    std::string expected = "\x8A\x8C\x8E\x9A\x9C\x9E\x9F";
    for (int b = 0xC0; b < 256; ++b) {
        if (b != 0xD7 && b != 0xF7) {
            expected.push_back(static_cast<char>(b));
        }
    }
    EXPECT_EQ(wordLetters, expected);
    EXPECT_EQ(signLetters, "\x83\xAA\xB5\xBA"); // f with hook, ordinals, micro
    for (int b = 0; b < 0x80; ++b) {
        const bool ascii = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        EXPECT_EQ(isCp1252WordLetter(static_cast<unsigned char>(b)), ascii) << b;
        EXPECT_EQ(isCp1252Letter(static_cast<unsigned char>(b)), ascii) << b;
    }
}

} // namespace
} // namespace tradorel
