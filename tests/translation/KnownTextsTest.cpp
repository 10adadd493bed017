/*
 * Loads a plugin whose records carry long texts, applies the text dictionaries with
 * applyKnownTexts, and checks which records change. The fixture gives each record a different
 * relation to its dictionary entry: matching, differing, already translated, absent, blank, or
 * refused. The test copies the record blocks first, then compares them with the store and with the
 * reported outcome. A second run on the same state shows that applying is repeatable.
 */
#include "translation/KnownTexts.h"

#include "support/HomeFixture.h"
#include "translation/LoadPlugin.h"
#include "translation/LongText.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

using test::DatBuilder;
using test::PluginBuilder;

// Books, a class and a skill, each with what its text dictionary says of it.
class KnownTextsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PluginBuilder plugin;
        plugin.object("BOOK", "bk_known", "Known").sub("TEXT", "Old text.").text("ITEX", "k.tga");
        plugin.object("BOOK", "bk_changed", "Changed").sub("TEXT", "A text the mod changed.");
        plugin.object("BOOK", "bk_done", "Done").sub("TEXT", "D\xE9j\xE0 traduit.");
        plugin.object("BOOK", "bk_unknown", "Unknown").sub("TEXT", "Nobody knows me.");
        plugin.object("BOOK", "bk_blank", "Blank").sub("TEXT", "Blank translation.");
        plugin.object("BOOK", "bk_notext", "No text").text("ITEX", "n.tga");
        plugin.object("BOOK", "bk_define", "Define").sub("TEXT", "Well met, %PCName.");
        plugin.object("CLAS", "cl_smith", "Smith").sub("DESC", "Makes things.");
        plugin.record("SKIL").sub("INDX", test::le32(0)).sub("DESC", "Blocking blows.");

        // A triple is the id, the original text and its translation. Of the two "bk_known" entries
        // the first wins. "bk_notext" has an entry but no TEXT in the plugin, so it must not be
        // given one.
        DatBuilder()
            .triple("bk_known", "Old text.", "Texte ancien.")
            .triple("bk_known", "Old text.", "a later entry, never used")
            .triple("bk_changed", "The text before the mod.", "Le texte d'avant.")
            .triple("bk_done", "Already done.", "D\xE9j\xE0 traduit.")
            .triple("bk_blank", "Blank translation.", "")
            .triple("bk_notext", "", "Livre sans texte")
            .triple("bk_define", "Well met, %PCName.", "Bien le bonjour.")
            .writeTo(fixture.home / "data" / "Txtbookdata.dat");
        DatBuilder()
            .triple("cl_smith", "Makes things.", "Fabrique des choses.")
            .writeTo(fixture.home / "data" / "Txtclasdata.dat");
        // The skill record has only an index, no id of its own; both skill dictionaries refer to
        // it as "Block".
        DatBuilder()
            .triple("Block", "Block", "Blocage")
            .writeTo(fixture.home / "data" / "Skildata.dat");
        DatBuilder()
            .triple("Block", "Blocking blows.", "Parer les coups.")
            .writeTo(fixture.home / "data" / "Txtskildata.dat");
        // A failed load here is fatal to SetUp, so the test body does not run on a half-filled
        // state.
        ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));
    }

    // Finds the record by the id of its row. An id that no row carries ends at the first skill,
    // which is how "Block" is reached, so other ids passed here must exist in the lists.
    std::int32_t record(const std::string& id) const {
        for (const TranslationList& list : state.plugin.lists) {
            for (const Row& row : list) {
                if (row.id == id) {
                    return row.recordNumber;
                }
            }
        }
        return state.plugin.skillList.at(0).recordNumber; // the skill
    }

    // Must be declared before state, whose initialiser calls it.
    test::HomeFixture fixture;
    AppState state = fixture.state();
};

TEST_F(KnownTextsTest, StoresEveryTextWhoseEntryHasTheRecordsIdAndText) {
    // Indexed by record number, hence the loop up to and including the last one. The blocks are
    // copied into strings because applying changes the store.
    std::vector<std::string> before;
    for (std::int32_t number = 0; number <= state.plugin.store.lastRecordNumber(); ++number) {
        before.emplace_back(state.plugin.store.block(number));
    }
    const KnownTextsOutcome outcome = applyKnownTexts(state);

    struct Case {
        const char* id;
        const char* tag;
        std::string text; // afterwards
        bool applied;
    } cases[] = {
        {"bk_known", "TEXT", "Texte ancien.", true},
        {"bk_changed", "TEXT", "A text the mod changed.", false},
        {"bk_done", "TEXT", "D\xE9j\xE0 traduit.", false},
        {"bk_unknown", "TEXT", "Nobody knows me.", false},
        {"bk_blank", "TEXT", "Blank translation.", false},
        {"bk_define", "TEXT", "Well met, %PCName.", false},
        {"cl_smith", "DESC", "Fabrique des choses.", true},
        {"Block", "DESC", "Parer les coups.", true},
    };
    std::vector<std::int32_t> applied;
    for (const AppliedText& text : outcome.applied) {
        applied.push_back(text.record);
        // The outcome keeps the whole record as it stood before the change, not just its text.
        EXPECT_EQ(text.recordBefore, before.at(static_cast<std::size_t>(text.record)));
    }
    std::vector<std::int32_t> expected;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.id);
        const std::int32_t number = record(test.id);
        EXPECT_EQ(longText(state.plugin.store, number, test.tag), test.text);
        if (test.applied) {
            expected.push_back(number);
            // Stored as the text window stores: the plugin's own text stays the original.
            const std::string original(before[static_cast<std::size_t>(number)]);
            // loadedLongText still returns the text found in the plugin at loading, while longText
            // above returns the stored translation.
            EXPECT_NE(original.find(*loadedLongText(state, number, test.tag)), std::string::npos);
            EXPECT_NE(loadedLongText(state, number, test.tag), test.text);
        } else {
            // A text that is not applied must leave its record identical byte for byte.
            EXPECT_EQ(state.plugin.store.block(number),
                      before.at(static_cast<std::size_t>(number)));
        }
    }
    // Order counts as well: the applied records come as books, then the class, then the skill,
    // which is the order of the cases.
    EXPECT_EQ(applied, expected);
    // Only "bk_changed" counts, having an entry for another original. "bk_done" already equals its
    // translation, and "bk_unknown" has no entry.
    EXPECT_EQ(outcome.differing, 1);
    // The translation that loses the text define is refused by storing, and told.
    ASSERT_EQ(outcome.refused.size(), 1U);
    EXPECT_EQ(outcome.refused[0].kind, NoticeKind::CodesLostTranslation);
    EXPECT_EQ(outcome.refused[0].subject, "bk_define");
    EXPECT_TRUE(longTextsChangedSinceSave(state));

    // Applied again, the same dictionaries find nothing more to do.
    const KnownTextsOutcome again = applyKnownTexts(state);
    // The three applied texts now equal their translations, like "bk_done", so they are neither
    // applied again nor counted as differing.
    EXPECT_TRUE(again.applied.empty());
    EXPECT_EQ(again.differing, 1);
    EXPECT_EQ(again.refused.size(), 1U);
}

} // namespace
} // namespace tradorel
