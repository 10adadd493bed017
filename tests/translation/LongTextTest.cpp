/*
 * Tests reading and storing the long texts of records, together with the translation offered from
 * a dictionary, the state of the two text buttons and the rows listed for each kind of text. The
 * storing tests split a small plugin into a RecordStore, store a text in record 1 and read back
 * both the text and the raw bytes. Storing can change the length of a subrecord in the middle of a
 * record, so they also check the size fields and that the subrecord behind it is still found.
 */
#include "translation/LongText.h"

#include "format/PluginReader.h"
#include "format/RecordAccess.h"
#include "support/HomeFixture.h"
#include "translation/TextEntries.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tradorel {
namespace {

using test::PluginBuilder;

// Record 1 is bk_a, with ITEX behind its TEXT; record 2 is bk_b, which has no TEXT. The split is
// checked with EXPECT because googletest's ASSERT macros cannot be used in a function that returns
// a value.
RecordStore bookStore(std::string_view text) {
    PluginBuilder plugin;
    plugin.record("BOOK")
        .text("NAME", "bk_a")
        .text("FNAM", "A Book")
        .sub("TEXT", text)
        .text("ITEX", "i.dds");
    plugin.record("BOOK").text("NAME", "bk_b").text("FNAM", "Empty");
    RecordStore store;
    EXPECT_FALSE(splitPlugin(plugin.bytes(), "b.esp", store));
    return store;
}

TEST(LongText, StoresTextsExactlyAndKeepsLaterSubrecords) {
    const std::string original = "Line one\r\nLine two\rthree\nfour \xE9t\xE9";
    // The original has 33 bytes. The cases shrink it to 20, grow it to 3000, cut it to 1 and store
    // it unchanged.
    struct Case {
        std::string stored;
    } cases[] = {{"Ligne un\r\nLigne deux"}, {std::string(3000, 'x')}, {"A"}, {original}};
    for (const Case& c : cases) {
        RecordStore store = bookStore(original);
        const std::string before(store.block(1));
        EXPECT_EQ(longText(store, 1, "TEXT"), original);
        ASSERT_TRUE(storeLongText(store, 1, "TEXT", c.stored));
        EXPECT_EQ(longText(store, 1, "TEXT"), c.stored);
        const auto text = subrecordAt(store.block(1), findSubrecord(store, 1, "TEXT"));
        EXPECT_EQ(text->size, static_cast<std::int32_t>(c.stored.size()));
        // The size at offset 4 leaves out the 16 bytes of the record header, hence the sum.
        EXPECT_EQ(readInt32(store.block(1), 4) + 16, store.recordSize(1));
        EXPECT_NE(findSubrecord(store, 1, "ITEX"), kNotFound);
        if (c.stored == original) {
            EXPECT_EQ(store.block(1), before); // shown and stored again: byte for byte
        }
        ASSERT_TRUE(
            storeLongText(store, 1, "TEXT", c.stored)); // storing twice changes nothing more
        EXPECT_EQ(longText(store, 1, "TEXT"), c.stored);
    }
    RecordStore store = bookStore(original);
    EXPECT_EQ(longText(store, 2, "TEXT"), std::nullopt);
    EXPECT_FALSE(storeLongText(store, 2, "TEXT", "x"));
}

TEST(LongText, AChangedTextReplacesTheWholeDataAndKeepsTheZeroBytesThatEndedIt) {
    using namespace std::string_literals;
    struct Case {
        // The s suffix keeps zero bytes that a plain literal would end at. Old\0\0 passes two
        // zeros on to Nouveau, O\0ld\0 keeps the last zero and loses the inner one, and \0Old
        // passes on none because its zero stands in front.
        std::string original, stored, data;
    } cases[] = {
        {"Old text\0"s, "Nouveau", "Nouveau\0"s}, {"Old text"s, "Nouveau", "Nouveau"},
        {"Old\0\0"s, "Nouveau", "Nouveau\0\0"s},  {"\0Old"s, "Nouveau", "Nouveau"},
        {"O\0ld\0"s, "Nouveau", "Nouveau\0"s},    {"\0"s, "Nouveau", "Nouveau\0"s},
        {"Ol\0d\0\0"s, "Old", "Ol\0d\0\0"s}, // shown as "Old": stored unchanged
    };
    for (const Case& c : cases) {
        RecordStore store = bookStore(c.original);
        ASSERT_TRUE(storeLongText(store, 1, "TEXT", c.stored));
        const auto text = subrecordAt(store.block(1), findSubrecord(store, 1, "TEXT"));
        EXPECT_EQ(store.block(1).substr(static_cast<std::size_t>(text->data().offset),
                                        static_cast<std::size_t>(text->size)),
                  c.data);
        EXPECT_EQ(readInt32(store.block(1), 4) + 16, store.recordSize(1));
        EXPECT_NE(findSubrecord(store, 1, "ITEX"), kNotFound);
    }
}

TEST(LongText, OfferedTranslationsComeFromTheTextDictionaryByKey) {
    test::HomeFixture fixture;
    // The word is split into two literals because the a after \xE7 would be read as a further
    // hexadecimal digit. Of the two entries for bk_a, the first is the one offered.
    test::DatBuilder()
        .triple("bk_a", "English",
                "Fran\xE7"
                "ais")
        .triple("bk_a", "x", "second")
        .writeTo(fixture.home / "data" / "Txtbookdata.dat");
    DictionarySet dictionaries(HomePaths{fixture.home.path()});
    // The kind is a pointer into longTextKinds(), taken without a check, so kindName must be one
    // of the names listed there.
    const auto entry = [](std::string_view kindName, std::string key) {
        TextEntry made;
        made.kind = &*std::ranges::find(longTextKinds(), kindName, &LongTextKind::name);
        made.key = std::move(key);
        return made;
    };
    EXPECT_EQ(offeredTranslation(entry("book", "bk_a"), dictionaries), "Fran\xE7"
                                                                       "ais");
    // Letter case counts in keys.
    EXPECT_EQ(offeredTranslation(entry("book", "BK_A"), dictionaries), std::nullopt);
    EXPECT_EQ(offeredTranslation(entry("class", "bk_a"), dictionaries), std::nullopt);
    // The class lookup goes to a dictionary of its own, which this test does not write itself.
    EXPECT_TRUE(std::filesystem::exists(fixture.home / "data" / "Txtclasdata.dat"));
}

TEST(LongText, ButtonsFollowTheLengthsOfThePanes) {
    const TextButtons kept{true, true};
    // With lengths 0 and 0 neither button is on, with 5 and 0 only copy, with 5 and 5 only store.
    // For the other pairs, such as 5 and 1, the buttons passed in are expected back.
    struct Case {
        std::size_t original, translation;
        TextButtons expected;
    } cases[] = {
        {0, 0, {false, false}}, {5, 0, {false, true}}, {5, 5, {true, false}},
        {5, 1, kept},           {1, 5, kept},          {0, 5, kept},
    };
    for (const Case& c : cases) {
        const TextButtons buttons = updateTextButtons(kept, c.original, c.translation);
        EXPECT_EQ(buttons.store, c.expected.store) << c.original << "/" << c.translation;
        EXPECT_EQ(buttons.copy, c.expected.copy) << c.original << "/" << c.translation;
    }
}

TEST(LongText, SkillsAreListedOnlyUnderTheirOwnKind) {
    Workspace state;
    // The ordinary lists stay empty, so the one row found under skill can only come from
    // skillList.
    state.plugin.skillList.push_back({0, "block", "Block", "Parade", 1});
    for (const LongTextKind& kind : longTextKinds()) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(textRowsOf(state, kind).size(), kind.name == "skill" ? 1u : 0u);
    }
}

} // namespace
} // namespace tradorel
