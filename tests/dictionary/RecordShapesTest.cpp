/*
 * Checks the keys built for dialogue lines, and the table of record shapes against the lookups
 * that take a record tag. The second test walks the whole table, then asks about single tags,
 * among them one with neither entries nor a script.
 */
#include "dictionary/RecordShapes.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

TEST(RecordShapes, KeyALineByItsTopicsEnglishNameAndItsInam) {
    const LineKeys underTopic = lineKeys("fishing nets", "1234567");
    EXPECT_EQ(underTopic.key, "fishing nets/1234567");
    EXPECT_EQ(underTopic.legacy, "1234567");
    // Under a topic the bare INAM is the legacy key; without a topic it is already the key, so
    // legacy is empty.
    const LineKeys alone = lineKeys(std::nullopt, "1234567");
    EXPECT_EQ(alone.key, "1234567");
    EXPECT_EQ(alone.legacy, "");
    EXPECT_EQ(lineTexts(DialogueType::Journal), TextEntries::JournalEntries);
    EXPECT_EQ(lineTexts(DialogueType::Greeting), TextEntries::Responses);
    EXPECT_EQ(lineTexts(std::nullopt), TextEntries::Responses);
}

// The entries a shape makes at load are read through their kind, so both tables name the same
// records.
TEST(RecordShapes, AgreeWithTheKindsOfTheirTexts) {
    for (const RecordShape& shape : recordShapes()) {
        // Pointers are compared: the lookup must give the table's own element, so of two shapes
        // with one tag, one would fail.
        EXPECT_EQ(findRecordShape(tagCode(shape.recordTag)), &shape) << shape.recordTag;
        if (shape.texts != nullptr) {
            EXPECT_EQ(shape.texts->recordTag, shape.recordTag);
            EXPECT_GT(shape.texts->perRecord, 0) << shape.recordTag;
        }
    }
    EXPECT_EQ(entriesAtMost(tagCode("FACT")), std::size_t{kRankCount});
    EXPECT_EQ(entriesAtMost(tagCode("BOOK")), 0u);
    EXPECT_EQ(scriptSourceOf(tagCode("INFO")), "BNAM");
    EXPECT_EQ(scriptSourceOf(tagCode("SCPT")), "SCTX");
    EXPECT_EQ(scriptSourceOf(tagCode("BOOK")), std::nullopt);
    EXPECT_EQ(longTextKind(TextEntries::ScriptTexts).textSubrecord,
              *scriptSourceOf(tagCode("SCPT")));
}

} // namespace
} // namespace tradorel
