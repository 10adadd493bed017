/*
 * Checks the text memory, a list of entries with a kind, a key, an English and a French text, from
 * its bytes to its file. Most tests build the bytes in memory, read them and look entries up. The
 * others cover reading past damage, merging new entries into held ones, and reading, replacing and
 * resetting the file in a temporary home.
 */
#include "dictionary/TextMemory.h"

#include "support/DatBuilder.h"
#include "support/PluginBuilder.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

using test::DatBuilder;
using test::TempDir;

// One entry as the file stores it; the order of the four texts is the format's, and joining such
// strings makes a whole file.
std::string quadruple(std::string_view kind, std::string_view key, std::string_view english,
                      std::string_view french) {
    return DatBuilder().text(kind).text(key).text(english).text(french).bytes();
}

TEST(TextMemoryTest, EntriesAreFoundByKindAndKeyTheFirstOneWinning) {
    const std::string bytes = quadruple("book", "bk_a", "Hello", "Bonjour") +
                              quadruple("journal", "bk_a", "Quest", "Quete") +
                              quadruple("book", "bk_a", "Later", "Plus tard");
    const TextMemory memory = TextMemory::fromBytes(bytes);
    // The later entry with a repeated kind and key stays in the list, although find gives the
    // first; that is why encoding gives back the very same bytes.
    ASSERT_EQ(memory.entries().size(), 3u);
    ASSERT_NE(memory.find("book", "bk_a"), nullptr);
    EXPECT_EQ(memory.find("book", "bk_a")->french, "Bonjour");
    EXPECT_EQ(memory.find("journal", "bk_a")->english, "Quest");
    EXPECT_EQ(memory.find("book", "bk_b"), nullptr);
    EXPECT_EQ(memory.find("effect", "bk_a"), nullptr);
    EXPECT_FALSE(memory.damage());
    EXPECT_EQ(encodeMemory(memory.entries()), bytes);
}

TEST(TextMemoryTest, ADamagedFileIsReadPastItsDamage) {
    const std::string first = quadruple("book", "a", "One", "Un");
    const std::string last = quadruple("book", "c", "Three", "Trois");
    // A length field that runs past the end of the file hides the entry after it.
    const std::string bytes = first + DatBuilder().count(4000).raw("xx").bytes() + last;
    const TextMemory memory = TextMemory::fromBytes(bytes, "Txtmemodata.dat");
    ASSERT_TRUE(memory.damage());
    EXPECT_EQ(memory.damage()->shape, EntryShape::Quadruples);
    // The damage is reported where the broken entry starts, right after the first whole one.
    EXPECT_EQ(memory.damage()->cut.offset, static_cast<std::int64_t>(first.size()));
    EXPECT_EQ(memory.entriesAfterDamage(), 1u);
    ASSERT_NE(memory.find("book", "a"), nullptr);
    ASSERT_NE(memory.find("book", "c"), nullptr);
    EXPECT_EQ(memory.find("book", "c")->french, "Trois");
}

TEST(TextMemoryTest, RecordedEntriesReplaceTheSameKindAndKeyOthersAreKept) {
    const TextMemory held = TextMemory::fromBytes(
        quadruple("book", "a", "One", "Un") + quadruple("book", "b", "Two", "Deux") +
        quadruple("book", "b", "Two again", "Deux encore"));
    // Recorded entries come first, in their own order, then the held ones whose kind and key were
    // not recorded. Both held entries for "b" go, the repeated one included.
    const std::vector<MemoryEntry> merged =
        mergeMemory({{"book", "b", "Two", "Deux!"}, {"rank", "f#1", "Novice", "Novice"}}, held);
    const std::vector<MemoryEntry> expected{{"book", "b", "Two", "Deux!"},
                                            {"rank", "f#1", "Novice", "Novice"},
                                            {"book", "a", "One", "Un"}};
    EXPECT_EQ(merged, expected);
}

TEST(TextMemoryTest, AMissingFileReadsEmptyAndStaysMissingAResetEmptiesIt) {
    TempDir home;
    const HomePaths paths{home.path()};
    const TextMemory missing = TextMemory::read(paths);
    EXPECT_TRUE(missing.empty());
    EXPECT_FALSE(missing.existed());
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(std::filesystem::exists(textMemoryPath(paths)));

    ASSERT_FALSE(replaceTextMemory(paths, quadruple("book", "a", "One", "Un")));
    EXPECT_EQ(TextMemory::read(paths).entries().size(), 1u);
    // A reset leaves a file of zero bytes in place, which reads as an empty memory without being
    // missing.
    ASSERT_FALSE(resetTextMemory(paths));
    EXPECT_TRUE(std::filesystem::exists(textMemoryPath(paths)));
    EXPECT_EQ(std::filesystem::file_size(textMemoryPath(paths)), 0u);
    EXPECT_TRUE(TextMemory::read(paths).empty());
}

} // namespace
} // namespace tradorel
