/*
 * Checks that the in-memory indexes over dictionary files answer exactly as reading the file from
 * its start would, with the first fitting entry winning. DatBuilder produces the bytes, the index
 * is built from them or loaded from a path, and answers are compared by position in the file.
 * Fixed cases pin down the individual rules, while random dictionaries compare the index with a
 * plain scan. The remaining tests cover missing files, copies and moves, and triples looked up by
 * key or by position.
 */
#include "dictionary/DictionaryIndex.h"

#include "support/DatBuilder.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tradorel {
namespace {

using test::DatBuilder;
using test::TempDir;

// What a lookup should report: the position of the deciding entry and the way it matched.
struct Expected {
    std::size_t position;
    bool matchedSecond;
    bool operator==(const Expected&) const = default;
};

// The match points into the index's own entry array, so subtracting the start of that array gives
// its position. The index passed must therefore be the one that produced the match.
std::optional<Expected> describe(const DictionaryIndex& index,
                                 const std::optional<EitherWayMatch>& match) {
    if (!match) {
        return std::nullopt;
    }
    return Expected{static_cast<std::size_t>(match->entry - index.entries().data()),
                    match->matchedSecond};
}

// The lookup's own rule, entry by entry in file order: the first entry that holds the name on
// either side decides, and a match on the second string wins within that entry.
std::optional<Expected> scanEitherWay(const std::vector<PairEntry>& entries,
                                      const std::string& name) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The second string is tested before the first, which matters when both are equal: for the
        // pair Balmora, Balmora the answer is position 0 with matchedSecond true.
        if (entries[i].second == name) {
            return Expected{i, true};
        }
        if (entries[i].first == name) {
            return Expected{i, false};
        }
    }
    return std::nullopt;
}

TEST(DictionaryIndex, EitherWayTakesTheFirstEntryMatchingOnAnySide) {
    struct Case {
        const char* name;
        DatBuilder file;
        std::string wanted;
        std::optional<Expected> expected;
    };
    // For "Name" in Old/Name, x/y, Name/Nom, entry 0 wins through its second string although entry
    // 2 has it as first string. In the cut-short case the last string announces 5 bytes and has 1,
    // so "Tail" has no complete entry and is not found.
    const std::vector<Case> cases = {
        {"empty dictionary, empty name", DatBuilder(), "", std::nullopt},
        {"not listed", DatBuilder().pair("Sword", "Ep\351e"), "Axe", std::nullopt},
        {"case differs", DatBuilder().pair("Sword", "Ep\351e"), "sword", std::nullopt},
        {"trailing space", DatBuilder().pair("Sword", "Ep\351e"), "Ep\351e ", std::nullopt},
        {"English name", DatBuilder().pair("a", "x").pair("Sword", "Ep\351e"), "Sword",
         Expected{1, false}},
        {"French name", DatBuilder().pair("a", "x").pair("Sword", "Ep\351e"), "Ep\351e",
         Expected{1, true}},
        {"both strings equal", DatBuilder().pair("Balmora", "Balmora"), "Balmora",
         Expected{0, true}},
        {"placeholder pair", DatBuilder().pair("FFFF", "FFFF").pair("FFFF", "x"), "FFFF",
         Expected{0, true}},
        {"second string earlier than a first string",
         DatBuilder().pair("Old", "Name").pair("x", "y").pair("Name", "Nom"), "Name",
         Expected{0, true}},
        {"first string earlier than a second string",
         DatBuilder().pair("Name", "Nom").pair("Other", "Name"), "Name", Expected{0, false}},
        {"cut-short entry ignored", DatBuilder().pair("a", "b").text("Tail").count(5).raw("T"),
         "Tail", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto index = DictionaryIndex::fromBytes(c.file.bytes());
        EXPECT_EQ(describe(index, index.findEitherWay(c.wanted)), c.expected);
    }
}

// Small dictionaries drawn from a handful of texts that collide in every way (equal, differing in
// case or by a space, empty) must give the answers of a scan of the file, for every text.
TEST(DictionaryIndex, AgreesWithAFileScanOnRandomDictionaries) {
    const std::array<std::string, 9> texts = {"",     "a",  "A",         "a ",    "b",
                                              "FFFF", "ab", "\xE9p\xE9", "absent"};
    // A fixed seed repeats the same dictionaries on each run with a given standard library, so a
    // reported round number can be reproduced.
    std::mt19937 random(20240611);
    // Both bounds are included: with 9 texts the upper one is 7, which leaves out index 8.
    std::uniform_int_distribution<std::size_t> pickText(0, texts.size() - 2); // "absent" never used
    std::uniform_int_distribution<std::size_t> pickSize(0, 12);
    std::bernoulli_distribution damagedTail(0.3);

    TempDir folder;
    const auto path = folder / "Testdata.dat";
    for (int round = 0; round < 300; ++round) {
        std::vector<PairEntry> entries(pickSize(random));
        DatBuilder file;
        for (auto& entry : entries) {
            entry = {texts[pickText(random)], texts[pickText(random)]};
            file.pair(entry.first, entry.second);
        }
        if (damagedTail(random)) {
            // The first string is whole, but the second announces 7 bytes and has 2. The entry is
            // not added to the expected list, so the index must drop it.
            file.text(texts[pickText(random)]).count(7).raw("ab");
        }
        file.writeTo(path);

        const auto index = DictionaryIndex::load(path);
        // With four iterators std::equal also compares the lengths. It is an assertion because the
        // checks below use positions from the index to read the expected entries.
        ASSERT_TRUE(std::equal(index.entries().begin(), index.entries().end(), entries.begin(),
                               entries.end()))
            << "round " << round;
        for (const auto& text : texts) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", text \"" << text << '"');
            EXPECT_EQ(describe(index, index.findEitherWay(text)), scanEitherWay(entries, text));

            const PairView* byFirst = index.findByFirst(text);
            const auto scanned = findPair(path, text);
            // A null pointer becomes an empty optional and a found view is turned into an owned
            // pair, so both lookups can be compared by content.
            EXPECT_EQ(byFirst ? std::optional(byFirst->owned()) : std::nullopt, scanned);
            if (byFirst) {
                const auto position = static_cast<std::size_t>(byFirst - index.entries().data());
                // Equal content would not reveal a later duplicate being returned, so no earlier
                // entry may have the same first string.
                for (std::size_t earlier = 0; earlier < position; ++earlier) {
                    EXPECT_NE(entries[earlier].first, text);
                }
            }
        }
    }
}

// A missing file is created empty when its folder exists. When the folder is missing too, the
// index is simply empty and nothing is created.
TEST(DictionaryIndex, LoadCreatesAMissingFileEmpty) {
    TempDir folder;
    const auto path = folder / "Extradata.dat";
    const auto index = DictionaryIndex::load(path);
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.findByFirst(""), nullptr);
    EXPECT_EQ(index.findEitherWay(""), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);

    EXPECT_EQ(DictionaryIndex::load(folder / "missing" / "Celldata.dat").size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

// The lookup tables refer to the entries' own bytes; copies and moves must keep them right.
TEST(DictionaryIndex, CopiesAndMovesKeepAnswering) {
    // One entry has short strings and the other a first string of 26 characters. std::string
    // commonly keeps short text inside the object and longer text on the heap, and the two behave
    // differently when moved.
    const auto bytes = DatBuilder().pair("a", "b").pair("Longer than a small string", "c").bytes();
    auto check = [](const DictionaryIndex& index) {
        ASSERT_NE(index.findByFirst("Longer than a small string"), nullptr);
        // Comparing addresses with the index's own entries catches a copy whose tables still point
        // into the index it came from.
        EXPECT_EQ(index.findByFirst("Longer than a small string"), &index.entries()[1]);
        const auto match = index.findEitherWay("b");
        ASSERT_TRUE(match);
        EXPECT_EQ(match->entry, &index.entries()[0]);
    };

    // Held in an optional so that it can be destroyed before the checks, when a leftover reference
    // to its storage would no longer be valid.
    std::optional<DictionaryIndex> original = DictionaryIndex::fromBytes(bytes);
    DictionaryIndex copied(*original);
    DictionaryIndex assigned;
    assigned = *original;
    DictionaryIndex moved(std::move(*original));
    // A moved-from index has to answer as an empty one, rather than through tables that outlived
    // their entries.
    EXPECT_EQ(original->findByFirst("a"), nullptr);
    EXPECT_EQ(original->findEitherWay("b"), std::nullopt);
    original.reset();

    check(copied);
    check(assigned);
    check(moved);
    DictionaryIndex moveAssigned;
    // moved is checked before this line because it gives up its content here.
    moveAssigned = std::move(moved);
    check(moveAssigned);
}

// The repeated bk_a is kept as an entry, so the size is 3 and position 2 still reaches it, but a
// key lookup returns the first. The lone bk_c is an incomplete triple and counts for nothing. Keys
// are case-sensitive, and the English text is not a key.
TEST(TripleIndex, FirstKeyWinsAndPositionsFollowTheFile) {
    TempDir folder;
    const auto path = folder / "Txtbookdata.dat";
    DatBuilder()
        .triple("bk_a", "English A", "Fran\347ais A")
        .triple("bk_b", "English B", "Fran\347ais B")
        .triple("bk_a", "Again", "Never used")
        .text("bk_c")
        .writeTo(path);
    const auto index = TripleIndex::load(path);

    ASSERT_EQ(index.size(), 3u);
    struct Case {
        std::string key;
        const TripleView* expected;
    };
    const std::vector<Case> cases = {{"bk_a", index.findByPosition(0)},
                                     {"bk_b", index.findByPosition(1)},
                                     {"BK_A", nullptr},
                                     {"English B", nullptr},
                                     {"bk_c", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(index.findByKey(c.key), c.expected);
    }
    EXPECT_EQ(index.findByPosition(2)->translation, "Never used");
    EXPECT_EQ(index.findByPosition(3), nullptr);

    const TripleIndex copied(index);
    // Both pointers come from the copy, so they agree only if its key table refers to its own
    // entries.
    EXPECT_EQ(copied.findByKey("bk_b"), copied.findByPosition(1));
}

} // namespace
} // namespace tradorel
