/*
 * Runs the two passes that translate texts in a RecordStore through a DictionaryIndex: game
 * settings, and references to cell names. Each test splits a built plugin, runs the pass with a
 * sink that collects the progress texts, and compares the blocks with those of a second plugin
 * built with the expected texts, so size fields are checked too. Both passes return how many texts
 * they changed, while progress also covers texts they left alone.
 */
#include "dictionary/DictionaryIndex.h"
#include "plugin/PluginReader.h"
#include "save/GameSettings.h"
#include "save/Propagation.h"
#include "support/DatBuilder.h"
#include "support/PluginBuilder.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

using test::PluginBuilder;

// Record 0 is the header the builder adds, so the records a test lists start at 1.
RecordStore storeOf(const PluginBuilder& plugin) {
    RecordStore store;
    EXPECT_FALSE(splitPlugin(plugin.bytes(), "t.esp", store));
    return store;
}

TEST(ConvertGameSettings, TranslatesWholeTextsAndReportsEverySettingWithAText) {
    PluginBuilder plugin;
    plugin.record("GMST").text("NAME", "sA").sub("STRV", "Yes");
    plugin.record("GMST").text("NAME", "iB").sub("INTV", test::le32(1)); // no text: no progress
    plugin.record("GMST").text("NAME", "sC").sub("STRV", "yes");  // case differs
    plugin.record("GMST").text("NAME", "sD").sub("STRV", "Yes ");  // trailing space
    plugin.record("MISC").text("NAME", "sA").sub("STRV", "Yes");   // not a game setting
    plugin.record("GMST");                                         // no data at all
    RecordStore store = storeOf(plugin);
    // For a source text given twice, the first translation wins: "Oui", not "Non".
    const auto dictionary = DictionaryIndex::fromBytes(
        test::DatBuilder().pair("Yes", "Oui").pair("Yes", "Non").bytes());
    std::vector<std::string> texts;
    EXPECT_EQ(convertGameSettings(store, dictionary, [&](int, std::string_view t) { texts.emplace_back(t); }), 1);
    // The first number is the record's and the second the last record number. Settings 3 and 4 are
    // reported though nothing matched them.
    EXPECT_EQ(texts, (std::vector<std::string>{"Conversion Game setting : 1 / 6", "Conversion Game setting : 3 / 6",
                                               "Conversion Game setting : 4 / 6"}));
    PluginBuilder expected;
    expected.record("GMST").text("NAME", "sA").sub("STRV", "Oui");
    RecordStore translated = storeOf(expected);
    // The header is not compared, as the two plugins hold different numbers of records.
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
    // In SCVR the name follows a 5-character prefix, which must survive the rewrite.
    plugin.record("INFO").sub("SCVR", "0BLX0Balmora Town").sub("SCVR", "0BLX0Balmora").text("ANAM", "Balmora");
    // A whole match, yet left alone and not reported: DNAM is not rewritten in a DOOR record.
    plugin.record("DOOR").text("NAME", "d").text("DNAM", "Balmora");
    RecordStore store = storeOf(plugin);
    // Both dictionaries translate "Balmora", and the one passed first prevails.
    const auto dictionary = DictionaryIndex::fromBytes(
        buildPropagationDictionary(test::DatBuilder().pair("Balmora", "Balmora (ville)").bytes(),
                                   test::DatBuilder().pair("Balmora", "Balmora FR").bytes(), "",
                                   test::DatBuilder().pair("FFFF", "FFFF").bytes()));
    std::vector<std::string> texts;
    // Both changes are in record 4, so the result counts texts, not records.
    EXPECT_EQ(propagateCellNames(store, dictionary, [&](int, std::string_view t) { texts.emplace_back(t); }), 2);
    EXPECT_EQ(texts.size(), 5u); // two DNAM, one ANAM, two SCVR
    PluginBuilder expected;
    expected.record("CELL");
    expected.record("INFO");
    expected.record("NPC_").text("NAME", "n").text("DNAM", "Balmora Town").text("DNAM", "balmora");
    expected.record("INFO").sub("SCVR", "0BLX0Balmora Town").sub("SCVR", "0BLX0Balmora (ville)").text("ANAM", "Balmora (ville)");
    expected.record("DOOR").text("NAME", "d").text("DNAM", "Balmora");
    const RecordStore want = storeOf(expected);
    // Here the header can be compared as well, since both plugins hold five records.
    for (std::int32_t i = 0; i <= want.lastRecordNumber(); ++i) {
        EXPECT_EQ(store.block(i), want.block(i)) << "record " << i;
    }
}

} // namespace
} // namespace tradorel
