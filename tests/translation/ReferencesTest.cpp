/*
 * Checks how game setting texts, and the cell names that other records and script sources hold,
 * are replaced by their translations. The tests on records build a plugin in memory, split it into
 * a RecordStore, run one conversion that edits that store in place, and compare the result with a
 * second plugin built with the expected names. Two lookups steer the propagation: a dictionary
 * merged from five sources, for subrecords that hold a name, and a RenameLookup made from the cell
 * part of the same sources, for names inside script text.
 */
#include "dictionary/DictionaryIndex.h"
#include "format/AsciiCase.h"
#include "format/PluginReader.h"
#include "support/DatBuilder.h"
#include "support/PluginBuilder.h"
#include "support/StatusTexts.h"
#include "translation/GameSettings.h"
#include "translation/Propagation.h"
#include "translation/ScriptArguments.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

using test::PluginBuilder;

RecordStore storeOf(const PluginBuilder& plugin) {
    RecordStore store;
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed split is only
    // recorded and the test goes on with whatever the store holds.
    EXPECT_FALSE(splitPlugin(plugin.bytes(), "t.esp", store));
    return store;
}

TEST(ConvertGameSettings, TranslatesWholeTextsAndReportsEverySettingWithAText) {
    PluginBuilder plugin;
    plugin.record("GMST").text("NAME", "sA").sub("STRV", "Yes");
    plugin.record("GMST").text("NAME", "iB").sub("INTV", test::le32(1)); // no text: no progress
    plugin.record("GMST").text("NAME", "sC").sub("STRV", "yes");         // case differs
    plugin.record("GMST").text("NAME", "sD").sub("STRV", "Yes ");        // trailing space
    plugin.record("MISC").text("NAME", "sA").sub("STRV", "Yes");         // not a game setting
    plugin.record("GMST");                                               // no data at all
    RecordStore store = storeOf(plugin);
    // The same source text has two translations here and the first pair decides, so record 1
    // becomes "Oui" and not "Non".
    const auto dictionary = DictionaryIndex::fromBytes(
        test::DatBuilder().pair("Yes", "Oui").pair("Yes", "Non").bytes());
    std::vector<std::string> texts;
    EXPECT_EQ(convertGameSettings(store, dictionary, test::shownAs([&](int, const std::string& t) {
                                      texts.emplace_back(t);
                                  })),
              1);
    // Progress is shown for a game setting that has a STRV, translated or not: 1 is translated, 3
    // and 4 find no exact match, and 2, 5 and 6 are passed over in silence. The number is the
    // record's own, hence the jump from 1 to 3, and the total counts the skipped records too.
    EXPECT_EQ(texts, (std::vector<std::string>{"Conversion Game setting : 1 / 6",
                                               "Conversion Game setting : 3 / 6",
                                               "Conversion Game setting : 4 / 6"}));
    PluginBuilder expected;
    expected.record("GMST").text("NAME", "sA").sub("STRV", "Oui");
    RecordStore translated = storeOf(expected);
    EXPECT_EQ(store.block(1), translated.block(1));
    for (std::int32_t i = 2; i <= 6; ++i) {
        EXPECT_EQ(store.block(i), storeOf(plugin).block(i));
    }
}

TEST(PropagateCellNames, RewritesOnlyWholeReferencesAndSurvivesEmptyRecords) {
    PluginBuilder plugin;
    plugin.record("CELL");
    plugin.record("INFO");
    plugin.record("NPC_").text("NAME", "n").text("DNAM", "Balmora Town").text("DNAM", "balmora");
    plugin.record("INFO")
        .sub("SCVR", "0BLX0Balmora Town")
        .sub("SCVR", "0BLX0Balmora")
        .text("ANAM", "Balmora");
    plugin.record("DOOR").text("NAME", "d").text("DNAM", "Balmora");
    RecordStore store = storeOf(plugin);
    // The same cell has a pair in two sources. The renames, in second place, decide over the cell
    // dictionary in third, so "Balmora FR" must not appear in the result.
    const std::string renames = test::DatBuilder().pair("Balmora", "Balmora (ville)").bytes();
    const std::string cells = test::DatBuilder().pair("Balmora", "Balmora FR").bytes();
    const std::string database = test::DatBuilder().pair("FFFF", "FFFF").bytes();
    const auto dictionary =
        DictionaryIndex::fromBytes(buildPropagationDictionary({"", renames, cells, "", database}));
    std::vector<std::string> texts;
    // The two rewrites are the SCVR whose name is exactly Balmora and the ANAM of the same INFO.
    // The longer "Balmora Town", the lower case "balmora" and the DNAM of a DOOR record do not
    // match.
    EXPECT_EQ(propagateRenames(store, dictionary, {}, test::shownAs([&](int, const std::string& t) {
                                   texts.emplace_back(t);
                               }),
                               WalkThreads::wholeFileOnly())
                  .referencesRewritten,
              2);
    EXPECT_EQ(texts.size(), store.recordCount()); // one step per record
    PluginBuilder expected;
    expected.record("CELL");
    expected.record("INFO");
    expected.record("NPC_").text("NAME", "n").text("DNAM", "Balmora Town").text("DNAM", "balmora");
    expected.record("INFO")
        .sub("SCVR", "0BLX0Balmora Town")
        .sub("SCVR", "0BLX0Balmora (ville)")
        .text("ANAM", "Balmora (ville)");
    expected.record("DOOR").text("NAME", "d").text("DNAM", "Balmora");
    const RecordStore want = storeOf(expected);
    for (std::int32_t i = 0; i <= want.lastRecordNumber(); ++i) {
        EXPECT_EQ(store.block(i), want.block(i)) << "record " << i;
    }
}

// Records to compare block by block.
void expectSameRecords(const RecordStore& store, const PluginBuilder& expected) {
    const RecordStore want = storeOf(expected);
    // The loop asks the store for blocks by the numbers of want, so the two ranges must agree
    // first. A fatal assertion leaves only this function, and the calling test still runs on.
    ASSERT_EQ(store.lastRecordNumber(), want.lastRecordNumber());
    for (std::int32_t i = 0; i <= want.lastRecordNumber(); ++i) {
        EXPECT_EQ(store.block(i), want.block(i)) << "record " << i;
    }
}

// A line's places are rewritten in one pass whatever order its subrecords come in: each
// rewrite resizes the record under the next, and only the first ANAM names the line's cell.
TEST(PropagateCellNames, EveryPlaceOfALineIsRewrittenWhateverItsOrder) {
    const auto line = [](const std::string& cell) {
        PluginBuilder plugin;
        plugin.record("INFO")
            .text("INAM", "1")
            .sub("BNAM", "PositionCell 0 0 0 0 \"" + cell + "\"")
            .sub("SCVR", "0BLX0" + cell)
            .text("ANAM", cell)
            .text("ANAM", "Seyda Neen")
            .sub("SCVR", "1BLX0" + cell);
        return plugin;
    };
    // The new name has 9 bytes where the old one has 10, so each rewrite shortens the record and
    // moves the subrecords after it.
    RecordStore store = storeOf(line("Seyda Neen"));
    const std::string cells = test::DatBuilder().pair("Seyda Neen", "Seyda N\xEEn").bytes();
    const PropagationSources sources{"", "", cells, "", ""};
    const auto dictionary = DictionaryIndex::fromBytes(buildPropagationDictionary(sources));
    // The four are the argument in BNAM, both SCVR conditions and the first ANAM. The second ANAM
    // also reads Seyda Neen, but line() keeps it fixed in the expected plugin, so a fifth rewrite
    // would fail both checks.
    EXPECT_EQ(
        propagateRenames(store, dictionary, RenameLookup::fromPairs(cellPartOfPropagation(sources)))
            .referencesRewritten,
        4);
    expectSameRecords(store, line("Seyda N\xEEn"));
}

TEST(PropagateCellNames, EveryCellConditionIsRewrittenWhateverItsComparison) {
    const std::string conditions[] = {"0BLX0", "2BLX1", "1BLX2", "3BLX5", "4BLX9"};
    PluginBuilder plugin;
    PluginBuilder expected;
    for (const std::string& prefix : conditions) {
        plugin.record("INFO").text("INAM", prefix).sub("SCVR", prefix + "Caldera, Governor's Hall");
        expected.record("INFO")
            .text("INAM", prefix)
            .sub("SCVR", prefix + "Caldera, Manoir du gouverneur");
    }
    // Not cell conditions, or not the whole name: they stay.
    for (std::string_view other : {"0sX00Caldera, Governor's Hall", "0blx1Caldera, Governor's Hall",
                                   "0BLX1Caldera", "0BLX", "0BLX1"}) {
        // These go into both plugins unchanged: a prefix without BLX, BLX in lower case, and a
        // name that is only the start of the known one. The last two are the length limits, four
        // characters and exactly five, where no name is left to look up.
        plugin.record("INFO").text("INAM", "x").sub("SCVR", other);
        expected.record("INFO").text("INAM", "x").sub("SCVR", other);
    }
    RecordStore store = storeOf(plugin);
    const std::string cells = test::DatBuilder()
                                  .pair("Caldera, Governor's Hall", "Caldera, Manoir du gouverneur")
                                  .bytes();
    const auto dictionary =
        DictionaryIndex::fromBytes(buildPropagationDictionary({"", "", cells, "", ""}));
    EXPECT_EQ(propagateRenames(store, dictionary, {}).referencesRewritten, 5);
    expectSameRecords(store, expected);
}

TEST(RewriteScriptStrings, ReplacesTheArgumentsOfTheCellFunctionsInTheCode) {
    // The lookup decides what counts as the same name, while rewriteScriptStrings decides which
    // strings are offered to it. The views returned point to string literals, so they stay valid
    // after the call.
    const auto lookup = [](std::string_view text) -> std::optional<std::string_view> {
        if (foldAsciiCase(text) == "balmora") {
            return "Balmora FR";
        }
        if (text == "Same") {
            return "Same";
        }
        return std::nullopt;
    };
    // An empty expected value means that the function reports no change, not that it hands back a
    // copy of the script. "Same" ends that way too, as the name found equals the one already
    // there. In a changed script, both strings after PlaceItemCell are replaced and the text
    // outside the quotes keeps its bytes.
    struct Case {
        std::string script;
        std::optional<std::string> expected; // nothing: unchanged
    } cases[] = {
        {"PositionCell 0 0 0 0 \"Balmora\"", "PositionCell 0 0 0 0 \"Balmora FR\""},
        {"player->positioncell, 0, 0, 0, 0, \"BALMORA\"",
         "player->positioncell, 0, 0, 0, 0, \"Balmora FR\""},
        {"PlaceItemCell \"balmora\" \"Balmora\" 0 0 0 0",
         "PlaceItemCell \"Balmora FR\" \"Balmora FR\" 0 0 0 0"},
        {"MessageBox \"Balmora\"", std::nullopt},            // no cell function
        {"PositionCellX 0 0 0 0 \"Balmora\"", std::nullopt}, // not a whole word
        {"my_COC \"Balmora\"", std::nullopt},                // '_' is part of a word
        {"COC2 \"Balmora\"", std::nullopt},
        {"COC \"Balmora", std::nullopt},        // a quote left open
        {"COC \"Balmora Town\"", std::nullopt}, // not the whole name
        {"COC \"Same\"", std::nullopt},         // the same bytes: no change
        {"COC \"\xC9glise\"", std::nullopt},    // only ASCII letters fold
        {"if ( x )\r\n\tCOC \"Balmora\"\r\n\tMessageBox \"Balmora\"\r\nendif",
         "if ( x )\r\n\tCOC \"Balmora FR\"\r\n\tMessageBox \"Balmora\"\r\nendif"},
        {"MessageBox \"COC\"\n\"Balmora\"", std::nullopt}, // the word and the string on two lines
        // A commented-out call names no cell.
        {"; COC \"Balmora\"", std::nullopt},
        {"ShowMap \"Balmora\" ; COC \"Balmora\"", "ShowMap \"Balmora FR\" ; COC \"Balmora\""},
        // Neither does who runs the function, nor a string before the function.
        {"\"Balmora\"->PositionCell 0 0 0 0 \"Balmora\"",
         "\"Balmora\"->PositionCell 0 0 0 0 \"Balmora FR\""},
        {"Journal \"Balmora\" 10 COC", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rewriteScriptStrings(c.script, ScriptStringKind::CellName, lookup), c.expected)
            << c.script;
    }
}

TEST(PropagateCellNames, RewritesCellArgumentsOfScriptsAndResultsAndListsTheScripts) {
    const auto script = [](const std::string& cell, const std::string& map) {
        return "Begin gotoTown\r\nplayer->PositionCell 10 20 30 0 \"" + cell + "\"\r\nShowMap \"" +
               map + "\"\r\nMessageBox \"Welcome to Vivec\"\r\nEnd\r\n";
    };
    // The name's 8 bytes and 24 zeros make 32, and 20 more bytes follow. The header must come
    // through the rewrite of the source text unchanged.
    const std::string header =
        std::string("gotoTown") + std::string(24, '\0') + std::string(20, '\x01');
    PluginBuilder plugin;
    plugin.record("SCPT")
        .sub("SCHD", header)
        .sub("SCTX", script("Vivec", "vivec"))
        .sub("SCDT", "compiled");
    plugin.record("SCPT").sub("SCHD", header).sub("SCTX", script("Nowhere", "Nowhere"));
    plugin.record("INFO").text("INAM", "7").sub("BNAM", "coc \"Vivec\"");
    plugin.record("DIAL").sub("BNAM", "coc \"Vivec\""); // not a place that names cells
    RecordStore store = storeOf(plugin);
    const std::string cells = test::DatBuilder().pair("Vivec", "Vivec FR").bytes();
    const std::string regions = test::DatBuilder().pair("Nowhere", "Nulle part").bytes();
    const PropagationSources sources{"", "", cells, regions, ""};
    // Both lookups come from the same sources, but the cell part leaves the regions out. That is
    // why the second script keeps Nowhere although the region source has a pair for it.
    const PropagationResult result =
        propagateRenames(store, DictionaryIndex::fromBytes(buildPropagationDictionary(sources)),
                         RenameLookup::fromPairs(cellPartOfPropagation(sources)));
    // Strings are counted, not subrecords: the first script gives two, for PositionCell and for
    // ShowMap, whose lower case "vivec" also matches, and the INFO result gives one.
    EXPECT_EQ(result.referencesRewritten, 3);
    PluginBuilder expected;
    expected.record("SCPT")
        .sub("SCHD", header)
        .sub("SCTX", script("Vivec FR", "Vivec FR"))
        .sub("SCDT", "compiled");
    expected.record("SCPT")
        .sub("SCHD", header)
        .sub("SCTX", script("Nowhere", "Nowhere")); // regions are not cells
    expected.record("INFO").text("INAM", "7").sub("BNAM", "coc \"Vivec FR\"");
    expected.record("DIAL").sub("BNAM", "coc \"Vivec\"");
    expectSameRecords(store, expected);
}

// A walk in two shares at once rewrites what one walk does.
TEST(PropagateCellNames, TwoSharesDoWhatOneWalkDoes) {
    PluginBuilder plugin;
    for (int i = 0; i < 60; ++i) {
        const std::string n = std::to_string(i);
        plugin.record("SCPT")
            .sub("SCHD", test::scriptHeader("script" + n))
            .sub("SCTX",
                 "Begin script" + n + "\r\nCOC \"Town " + std::to_string(i % 7) + "\"\r\nEnd\r\n");
        plugin.record("CELL")
            .text("NAME", "Town " + n)
            .text("DNAM", "Town " + std::to_string(i % 5));
        plugin.record("INFO").sub("SCVR", "0BLX0Town " + std::to_string(i % 3));
    }
    test::DatBuilder cells;
    // Only towns 0 to 3 are renamed. Of the 60 turns above, 36 scripts name one of them (i % 7
    // below 4), 48 cell doors do (i % 5 below 4), and so do all 60 conditions, as i % 3 never
    // passes 2. That makes 144 references.
    for (int i = 0; i < 4; ++i) {
        cells.pair("Town " + std::to_string(i), "Ville " + std::to_string(i));
    }
    const std::string cellBytes = cells.bytes();
    const PropagationSources sources{"", "", cellBytes, "", ""};
    const auto dictionary = DictionaryIndex::fromBytes(buildPropagationDictionary(sources));
    const auto cellNames = RenameLookup::fromPairs(cellPartOfPropagation(sources));
    std::vector<std::vector<std::string>> records;
    std::vector<PropagationResult> results;
    for (const WalkThreads threads : {WalkThreads::wholeFileOnly(), WalkThreads{2, false}}) {
        // Propagation edits the store in place, so each run needs its own split of the plugin;
        // otherwise the second would find the names already changed.
        RecordStore store = storeOf(plugin);
        results.push_back(propagateRenames(store, dictionary, cellNames, {}, threads));
        records.push_back(store.copyBlocks());
    }
    EXPECT_EQ(records[0], records[1]);
    EXPECT_EQ(results[0].referencesRewritten, results[1].referencesRewritten);
    // Without this floor, two runs that rewrote nothing would compare equal and pass.
    EXPECT_GT(results[1].referencesRewritten, 100);
}

} // namespace
} // namespace tradorel
