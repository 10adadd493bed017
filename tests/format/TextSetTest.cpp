#include "format/TextSet.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tradorel {
namespace {

// Texts that differ only past their eighth byte, by a zero byte or by their length, the empty
// text, and enough of them that the table grows several times.
TEST(TextSet, HoldsEachTextOnceAndFindsNoOther) {
    std::vector<std::string> texts = {"",
                                      "a",
                                      "Balmora",
                                      "Balmora ",
                                      "balmora",
                                      "Vivec, Arena",
                                      "Vivec, Arene",
                                      std::string("x\0y", 3),
                                      std::string("x\0z", 3)};
    for (int i = 0; i < 500; ++i) {
        texts.push_back("Ald-ruhn, maison " + std::to_string(i));
    }
    TextSet set;
    for (const std::string& text : texts) {
        EXPECT_TRUE(set.insert(text)) << text;
    }
    const std::string again = "Balmora";
    EXPECT_FALSE(set.insert(again));
    EXPECT_EQ(set.size(), texts.size());
    for (const std::string& text : texts) {
        EXPECT_TRUE(set.contains(text)) << text;
    }
    for (const char* other : {"Balmor", "Balmora  ", "Ald-ruhn, maison 500", "x"}) {
        EXPECT_FALSE(set.contains(other)) << other;
    }
    EXPECT_FALSE(TextSet().contains(""));
    const TextSet listed = {"Cup", "Sh"};
    EXPECT_TRUE(listed.contains("Sh"));
    EXPECT_FALSE(listed.contains("Shield"));
}

} // namespace
} // namespace tradorel
