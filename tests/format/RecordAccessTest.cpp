/*
 * Reads and edits subrecords inside the blocks of a RecordStore. findSubrecord turns a tag into an
 * offset from the start of the block, subrecordAt decodes the header there, and nameText gives the
 * span of its text, which peekRecordString reads and rewriteSubrecordText replaces. A record
 * header takes 16 bytes and a subrecord header 8, and the expected offsets are built from these
 * two sizes. Stores are filled with bare records, without a plugin header, so the record under
 * test is usually number 0.
 */
#include "format/RecordAccess.h"

#include "support/PluginBuilder.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

using test::RecordBuilder;

// The bytes are stored as given, without being parsed, so a test can pass damaged records or plain
// text such as "abcdef". Numbers follow the argument order from 0.
RecordStore storeOf(std::initializer_list<std::string> records) {
    RecordStore store;
    for (const std::string& record : records) {
        store.appendRecord(record);
    }
    return store;
}

// Every size field of a record agrees with its bytes.
void expectConsistent(const RecordStore& store, std::int32_t record) {
    const std::string_view block = store.block(record);
    // A failed assertion leaves this helper only; the calling test goes on.
    ASSERT_EQ(readInt32(block, 4), static_cast<std::int32_t>(block.size()) - 16);
    std::int32_t offset = 16;
    while (offset < static_cast<std::int32_t>(block.size())) {
        const auto sub = subrecordAt(block, offset);
        ASSERT_TRUE(sub) << "subrecord at " << offset << " does not fit";
        offset = sub->next();
    }
    EXPECT_EQ(offset, static_cast<std::int32_t>(block.size()));
}

TEST(PeekRecordString, LeavesZeroBytesOutAndStaysInsideTheBlock) {
    const RecordStore store =
        storeOf({RecordBuilder("MISC").sub("DATA", std::string("ab\0c", 4)).bytes()});
    // The data starts at 16 + 8 = 24 and fills 24 to 27, the end of the block. A length of 1000 is
    // therefore cut to 4, while offset 0 reads the record's own tag.
    struct Case {
        std::int64_t offset, length;
        std::string expected;
    } cases[] = {
        {24, 4, "abc"}, // a zero byte neither ends the text nor shows in it
        {26, 1, ""},    // only a zero byte
        {24, 0, ""},    {24, -3, ""},  {24, 1000, "abc"}, // the part outside the block is ignored
        {-8, 4, ""},    {5000, 4, ""}, {0, 4, "MISC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(peekRecordString(store, 0, c.offset, c.length), c.expected)
            << "offset " << c.offset << " length " << c.length;
    }
}

TEST(FindSubrecord, ExaminesTheFirstHundredSubrecordsOnly) {
    // Each filler takes 8 + 1 = 9 bytes, so FNAM starts at 16 + 9 * fillers: 907 for 99 of them.
    // The second FNAM shows that the first match wins.
    auto withFillers = [](int fillers) {
        RecordBuilder record("NPC_");
        for (int i = 0; i < fillers; ++i) {
            record.sub("XXXX", "1");
        }
        return record.text("FNAM", "Name").text("FNAM", "Second").bytes();
    };
    const RecordStore store =
        storeOf({withFillers(99), withFillers(100), RecordBuilder("NPC_").bytes()});
    EXPECT_EQ(findSubrecord(store, 0, "FNAM"), 16 + 99 * 9); // the 100th, and the first FNAM
    EXPECT_EQ(findSubrecord(store, 1, "FNAM"), kNotFound);   // the 101st
    EXPECT_EQ(findSubrecord(store, 2, "FNAM"), kNotFound);   // no data at all
    EXPECT_EQ(findSubrecord(store, 0, "fnam"), kNotFound);   // tags are case-sensitive
}

TEST(FindSubrecord, StopsAtASubrecordThatDoesNotFit) {
    // Each tail follows a sound NAME subrecord that ends at 27. The first claims 50 bytes where 2
    // remain, the second a size below zero, and the third has 5 of the 8 header bytes.
    struct Case {
        const char* what;
        std::string tail;
    } cases[] = {
        {"size past the record", std::string("FNAM") + test::le32(50) + "ab"},
        {"negative size", std::string("FNAM") + test::le32(-2) + "ab"},
        {"header cut short", "FNAM\x02"},
    };
    for (const Case& c : cases) {
        RecordBuilder record("ACTI");
        record.text("NAME", "id").raw(c.tail);
        RecordStore store = storeOf({record.bytes()});
        // Copied, so that the last check compares the block with its earlier bytes and not with
        // itself.
        const std::string before(store.block(0));
        EXPECT_EQ(findSubrecord(store, 0, "FNAM"), kNotFound) << c.what;
        EXPECT_EQ(findSubrecord(store, 0, "NAME"), 16) << c.what;
        EXPECT_EQ(store.block(0), before) << c.what;
    }
}

TEST(ReplaceSubrecordData, ShiftsTheBytesAroundTheSpan) {
    // Offsets count from the start of the block, and no size field is adjusted: the bytes outside
    // the span come out as they went in. Keeping the sizes right is left to rewriteSubrecordText,
    // tested below.
    struct Case {
        std::int64_t offset, oldLength;
        std::string replacement, expected;
    } cases[] = {
        {2, 2, "XYZW", "abXYZWef"}, // longer
        {2, 2, "X", "abXef"},       // shorter
        {2, 2, "XY", "abXYef"},     // same length
        {4, 2, "XYZ", "abcdXYZ"},   // the span reaches the end of the block
        {0, 0, "X", "Xabcdef"},
    };
    for (const Case& c : cases) {
        RecordStore store = storeOf({"abcdef"});
        replaceSubrecordData(store, 0, c.offset, c.oldLength, c.replacement);
        EXPECT_EQ(store.block(0), c.expected);
        EXPECT_EQ(store.recordSize(0), static_cast<std::int32_t>(c.expected.size()));
    }
}

TEST(RewriteSubrecordText, KeepsSizeFieldsRightAndLaterSubrecordsFound) {
    // The replaced span runs from the first non-zero byte to the last. In "\0Iron\0\0" that is the
    // 4 bytes at 1, so 7 bytes become 6; data made of zero bytes has no text, and the new one goes
    // in front of them.
    struct Case {
        std::string oldData, newText, expectedData;
    } cases[] = {
        {test::z("Iron Dagger"), "Dague de fer", test::z("Dague de fer")},
        {test::z("Iron Dagger"), "Dague", test::z("Dague")},
        {test::z("Iron"), "Fer!", test::z("Fer!")},
        {test::z("x"), "", test::z("")},
        // Zero bytes inside the old text go with it; those around it stay.
        {std::string("Ir\0on\0", 6), "Fer", test::z("Fer")},
        {std::string("\0Iron\0\0", 7), "Fer", std::string("\0Fer\0\0", 6)},
        {std::string("\0\0", 2), "Fer", std::string("Fer\0\0", 5)},
        {test::z("R\xE9gion"), "R\xE9gion d'\xC9t\xE9", test::z("R\xE9gion d'\xC9t\xE9")},
    };
    for (const Case& c : cases) {
        RecordStore store = storeOf({RecordBuilder("WEAP")
                                         .text("NAME", "id")
                                         .sub("FNAM", c.oldData)
                                         .text("ITEX", "icon.dds")
                                         .bytes()});
        // This offset stays valid after the rewrite, because only bytes behind the subrecord's
        // start move.
        const std::int32_t p = findSubrecord(store, 0, "FNAM");
        const auto fnam = subrecordAt(store.block(0), p);
        ASSERT_TRUE(fnam);
        rewriteSubrecordText(store, 0, p, fnam->nameText(), c.newText);
        expectConsistent(store, 0);
        // Decoded again, since fnam still holds the size from before the rewrite.
        const auto after = subrecordAt(store.block(0), p);
        ASSERT_TRUE(after);
        EXPECT_EQ(store.block(0).substr(static_cast<std::size_t>(p + 8),
                                        static_cast<std::size_t>(after->size)),
                  c.expectedData);
        // The search steps over FNAM by its size field, so a stale size would miss ITEX or read it
        // from the wrong place.
        const std::int32_t itex = findSubrecord(store, 0, "ITEX");
        ASSERT_NE(itex, kNotFound);
        EXPECT_EQ(peekRecordString(store, 0, subrecordAt(store.block(0), itex)->nameText()),
                  "icon.dds");
    }
}

} // namespace
} // namespace tradorel
