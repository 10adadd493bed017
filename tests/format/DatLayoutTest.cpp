/*
 * Checks the exact view of these files: the file name selects pairs or triples, and decoding then
 * keeps every byte of each text, zero bytes included. Where whole entries stop, the result records
 * the cut; without a cut, encoding the entries again must give back the same bytes. Reading here
 * never creates a missing file.
 */
#include "format/DatLayout.h"

#include "format/WholeFile.h"
#include "support/DatBuilder.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using test::DatBuilder;

// Letter case and the folder play no part. "Txtbookdata" means triples, but "Txtdata", with
// nothing between the two parts, and "Txtbook", without the ending, mean pairs.
TEST(DatLayout, TheNameTellsTheShape) {
    const struct {
        const char* name;
        EntryShape shape;
    } cases[] = {
        {"Celldata.dat", EntryShape::Pairs},      {"Gmstdata.dat", EntryShape::Pairs},
        {"Extradata.dat", EntryShape::Pairs},     {"Skildata.dat", EntryShape::Triples},
        {"skildata.DAT", EntryShape::Triples},    {"Txtbookdata.dat", EntryShape::Triples},
        {"TXTBSGNDATA.dat", EntryShape::Triples}, {"Txtdata.dat", EntryShape::Pairs},
        {"Txtbook.dat", EntryShape::Pairs},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shapeForFileName(std::filesystem::path("some/where") / c.name), c.shape)
            << c.name;
    }
}

TEST(DatLayout, KeepsEveryByteAndTellsWhereWholeEntriesStop) {
    const struct {
        const char* name;
        DatBuilder data;
        EntryShape shape;
        std::vector<DatTexts> entries;
        std::optional<std::int64_t> cutAt;
    } cases[] = {
        {"empty file", DatBuilder(), EntryShape::Pairs, {}, std::nullopt},
        {"zero bytes and empty texts kept",
         DatBuilder().pair("ab\0cd"sv, "").pair("\0"sv, "x"),
         EntryShape::Pairs,
         {{"ab\0cd"s, ""}, {"\0"s, "x"}},
         std::nullopt},
        {"triples",
         DatBuilder().triple("k", "Day", "Jour"),
         EntryShape::Triples,
         {{"k", "Day", "Jour"}},
         std::nullopt},
        {"a string missing",
         DatBuilder().pair("a", "b").text("c"),
         EntryShape::Pairs,
         {{"a", "b"}},
         10},
        {"a count past the end",
         DatBuilder().triple("k", "o", "t").text("k").count(5).raw("abcd"),
         EntryShape::Triples,
         {{"k", "o", "t"}},
         15},
        {"a count cut short", DatBuilder().raw("\x01\x00"sv), EntryShape::Pairs, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DatContent content = decodeExactly(c.data.bytes(), c.shape);
        EXPECT_EQ(content.entries, c.entries);
        ASSERT_EQ(content.cut.has_value(), c.cutAt.has_value());
        if (c.cutAt) {
            // The cut is placed where the incomplete entry starts, not at the damaged count. After
            // the pair "a", "b" that is 2 * (4 + 1) = 10, and after a triple of one-letter texts
            // it is 15.
            EXPECT_EQ(content.cut->offset, *c.cutAt);
            // Entries are numbered from zero, so the cut entry's number equals the number of whole
            // ones before it.
            EXPECT_EQ(content.cut->entry, c.entries.size());
            EXPECT_EQ(content.cut->fileSize, static_cast<std::int64_t>(c.data.bytes().size()));
        } else {
            EXPECT_EQ(encodeEntries(content.entries), c.data.bytes());
        }
    }
}

TEST(DatLayout, ReadingAMissingFileCreatesNothing) {
    test::TempDir dir;
    EXPECT_FALSE(readExistingFile(dir / "Celldata.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Celldata.dat"));
    // A folder gives no content either, just like a missing file.
    EXPECT_FALSE(readExistingFile(dir.path()));
    DatBuilder().pair("a", "b").writeTo(dir / "Celldata.dat");
    EXPECT_EQ(readExistingFile(dir / "Celldata.dat"), DatBuilder().pair("a", "b").bytes());
}

} // namespace
} // namespace tradorel
