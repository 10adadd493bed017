/*
 * Runs whole saves: a fixture home holds the dictionaries, loadAndConvert reads a built plugin
 * into an AppState, confirmEdit changes rows, and savePlugin writes a file whose bytes are
 * compared with the same plugin built with the translated names. The load must come first, since
 * it fills the rows that edits change and that the save carries to the places referring to them.
 * The save also records translated rows in the external database, Extradata.dat. Both that file
 * and the store in the AppState outlive a save, so several tests load or save again to check what
 * was left behind.
 */
#include "translation/SavePlugin.h"

#include "catalogue/Messages.h"
#include "dictionary/ExternalDatabase.h"
#include "format/AtomicFile.h"
#include "format/DatFile.h"
#include "format/PluginReader.h"
#include "support/HomeFixture.h"
#include "support/StatusTexts.h"
#include "translation/LoadPlugin.h"
#include "translation/RowState.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tradorel {
namespace {

using test::HomeFixture;
using test::Pairs;
using test::PluginBuilder;

// The plugin of the cycle, with its cell, NPC and dialogue names given.
PluginBuilder cyclePlugin(const std::string& cell, const std::string& npc, const std::string& door,
                          const std::string& anam, const std::string& condition,
                          const std::string& setting) {
    // The parameters are the places a translation may change; what is spelled out here must come
    // through a save unchanged, such as the door to Nowhere, the second ANAM and the 0sX00
    // condition. The last two say Balmora, a name the cell dictionary knows, so a save that
    // touched them would show. The same function builds both the source and the expected file.
    PluginBuilder plugin;
    plugin.record("CELL").text("NAME", cell).sub("DATA", std::string(12, '\x01'));
    plugin.record("CELL")
        .text("NAME", "")
        .sub("DATA", std::string(12, '\0'))
        .text("DNAM", door)
        .text("DNAM", "Nowhere");
    plugin.record("NPC_").text("NAME", "guard").text("FNAM", npc).text("DNAM", door);
    plugin.record("INFO")
        .text("INAM", "1")
        .text("ANAM", anam)
        .text("ANAM", "Balmora")
        .sub("SCVR", "0BLX0" + condition)
        .sub("SCVR", "0sX00Balmora");
    plugin.record("GMST").text("NAME", "sYes").sub("STRV", setting);
    plugin.record("GMST").text("NAME", "iLevel").sub("INTV", test::le32(3));
    return plugin;
}

struct Cycle : HomeFixture {
    Cycle() {
        dictionary("Celldata.dat", {{"Balmora", "Balmora FR"}, {"Vivec", "Vivec FR"}});
        dictionary("Npc_data.dat", {{"Guard", "Garde"}});
        // Yes has two pairs, and the expected files hold "Oui", so the first one decides.
        dictionary("Gmstdata.dat", {{"Yes", "Oui"}, {"Yes", "Non"}});
    }
};

TEST(SavePlugin, LoadEditSaveWritesExactlyTheExpectedBytes) {
    Cycle fixture;
    const auto source =
        fixture.plugin(cyclePlugin("Ald-ruhn", "Guard", "Ald-ruhn", "Ald-ruhn", "Ald-ruhn", "Yes"));
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, source));
    // A row is its marker, its identifier, the English name, the translated name and the number of
    // its record. A cell is identified by its name, so the three texts start out equal.
    ASSERT_EQ(state.plugin.lists[0][0], (Row{Marker::None, "Ald-ruhn", "Ald-ruhn", "Ald-ruhn", 1}));
    ASSERT_EQ(confirmEdit(state, 0, 0, "Ald'ruhn", "Ald-ruhn").verdict, EditVerdict::Stored);
    ASSERT_EQ(state.plugin.lists[20][0].marker, Marker::Dictionary);

    SaveSummary summary;
    std::vector<std::string> saving;
    const auto target = fixture.home / "out.esp";
    ASSERT_FALSE(savePlugin(state, target, test::shownAs([&](int field, const std::string& text) {
                                // Other messages reach field 1 too, such as the list of scripts to
                                // recompile, so only those starting with Sauvegarde are kept.
                                if (field == 1 && text.rfind("Sauvegarde", 0) == 0) {
                                    saving.emplace_back(text);
                                }
                            }),
                            &summary));

    // The rename reaches every place the cell is named; the second ANAM and the non-BLX0
    // condition stay.
    const std::string expected =
        cyclePlugin("Ald'ruhn", "Garde", "Ald'ruhn", "Ald'ruhn", "Ald'ruhn", "Oui").bytes();
    const std::string written = test::readFile(target);
    EXPECT_TRUE(written == expected) << test::firstDifference(written, expected);
    EXPECT_EQ(saving.size(), 7u);
    EXPECT_EQ(saving.back(), "Sauvegarde Bloc : 6 / 6");
    EXPECT_EQ(state.plugin.lists[0][0].marker, Marker::External);
    EXPECT_EQ(summary.editedRows, 1);
    EXPECT_EQ(summary.gameSettingsTranslated, 1);
    // The four are the door of the second cell, the guard's DNAM, the first ANAM and the 0BLX0
    // condition. The name of the cell itself is the edited row, counted by editedRows instead.
    EXPECT_EQ(summary.referencesRewritten, 4);

    // The external database holds the placeholder and the user's row; no scratch file is left.
    EXPECT_EQ(test::readFile(fixture.home / "dataextra" / "Extradata.dat"),
              test::DatBuilder().pair("FFFF", "FFFF").pair("Ald-ruhn", "Ald'ruhn").bytes());
    EXPECT_FALSE(std::filesystem::exists(fixture.home / "data" / "Vfvfdata.dat"));
    EXPECT_FALSE(std::filesystem::exists(fixture.home / "data" / "Concat.dat"));

    // A second load of the untranslated plugin finds the user's name in the external database.
    AppState again = fixture.state();
    ASSERT_FALSE(loadAndConvert(again, source));
    EXPECT_EQ(again.plugin.lists[0][0],
              (Row{Marker::External, "Ald-ruhn", "Ald-ruhn", "Ald'ruhn", 1}));
    // The save went to another path, so the file the plugin was loaded from must still be the
    // untranslated one.
    EXPECT_TRUE(test::readFile(source) != expected);
    // And the saved plugin shows its English names back.
    ASSERT_FALSE(loadAndConvert(again, target));
    // The record now holds Ald'ruhn, and the load follows the external pair backwards to fill in
    // the English name. The marker tells that the database, not a dictionary, knew it.
    EXPECT_EQ(again.plugin.lists[0][0],
              (Row{Marker::External, "Ald-ruhn", "Ald-ruhn", "Ald'ruhn", 1}));
    EXPECT_EQ(again.plugin.lists[20][0], (Row{Marker::Dictionary, "guard", "Guard", "Garde", 3}));
}

TEST(SavePlugin, ADoorToACellTranslatedOnLoadFollowsTheNameTheUserGaveTheCell) {
    // The record already held the dictionary's name, so the rename pair starts from it; the
    // door still naming the English cell follows the cell's row, not the cell dictionary.
    Cycle fixture;
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(cyclePlugin("Balmora", "Guard", "Balmora",
                                                                  "Balmora", "Balmora", "Yes"))));
    // Clearing the marker by hand puts the row in the same unmarked state as in the test above,
    // where confirmEdit stores the edit at once.
    state.plugin.lists[0][0].marker = Marker::None;
    ASSERT_EQ(confirmEdit(state, 0, 0, "Balmora (ville)", "Balmora").verdict, EditVerdict::Stored);
    ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp"));
    // cyclePlugin keeps its second ANAM and its 0sX00 condition as Balmora whatever it is given,
    // so equality also shows that neither of them took the new name.
    EXPECT_EQ(test::readFile(fixture.home / "out.esp"),
              cyclePlugin("Balmora (ville)", "Garde", "Balmora (ville)", "Balmora (ville)",
                          "Balmora (ville)", "Oui")
                  .bytes());
}

// Two cells and every kind of place that names them, the mine by `mine` and the hut by `hut`.
PluginBuilder namingPlugin(const std::string& mine, const std::string& hut) {
    // Ten letters and 22 zeros fill the 32 bytes of the name, and 20 bytes follow. A name of
    // another length needs its padding changed with it.
    const std::string header =
        std::string("mineScript") + std::string(22, '\0') + std::string(20, '\x02');
    PluginBuilder plugin;
    plugin.record("CELL").text("NAME", mine).sub("DATA", std::string(12, '\x01'));
    plugin.record("CELL").text("NAME", hut).sub("DATA", std::string(12, '\x01')).text("DNAM", mine);
    plugin.record("NPC_").text("NAME", "guide").text("FNAM", "Guide").text("DNAM", mine);
    plugin.record("INFO")
        .text("INAM", "1")
        .text("ANAM", mine)
        .sub("SCVR", "2BLX1" + mine)
        .sub("BNAM", "ShowMap \"" + hut + "\"");
    // The script holds three quoted strings and only the PositionCell argument follows the
    // parameter. "guide" stands before the function, and the MessageBox text is spelled out, so it
    // must keep the English name.
    plugin.record("SCPT")
        .sub("SCHD", header)
        .sub("SCTX", "Begin mineScript\r\n\"guide\"->PositionCell 0 0 0 0 \"" + mine +
                         "\"\r\nMessageBox \"Vereis Egg Mine\"\r\nEnd")
        .sub("SCDT", "compiled");
    return plugin;
}

TEST(SavePlugin, EveryPlaceNamingACellFollowsTheNameTheCellHas) {
    // The mine takes its name from the external database although the cell dictionary names it
    // otherwise; the hut is renamed now. The message naming the mine is no cell argument.
    HomeFixture fixture;
    fixture.dictionary("Celldata.dat", {{"Vereis Egg Mine", "Mine d'\x9Cufs de Vereis"}});
    fixture.externalDatabase({{"FFFF", "FFFF"}, {"Vereis Egg Mine", "Mine aux oeufs de Vereis"}});
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(namingPlugin("Vereis Egg Mine", "Old Hut"))));
    // The pair in the external database wins over the cell dictionary's for the same name, and the
    // places naming the mine must follow this row, not the dictionary.
    ASSERT_EQ(state.plugin.lists[0][0], (Row{Marker::External, "Vereis Egg Mine", "Vereis Egg Mine",
                                             "Mine aux oeufs de Vereis", 1}));
    ASSERT_EQ(confirmEdit(state, 0, 1, "Vieille hutte", "Old Hut").verdict, EditVerdict::Stored);

    SaveSummary summary;
    std::string lastStatus;
    ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp",
                            test::shownAs([&](int field, const std::string& text) {
                                if (field == 1) {
                                    // Each message overwrites the one before, so the list of
                                    // scripts checked below has to be the last text shown in this
                                    // field.
                                    lastStatus = text;
                                }
                            }),
                            &summary));
    const std::string expected = namingPlugin("Mine aux oeufs de Vereis", "Vieille hutte").bytes();
    const std::string written = test::readFile(fixture.home / "out.esp");
    EXPECT_TRUE(written == expected) << test::firstDifference(written, expected);
    // The mine is named by the hut's door, the guide's DNAM, the ANAM, the condition and the
    // script; the sixth is the hut in the ShowMap of the dialogue result.
    EXPECT_EQ(summary.referencesRewritten, 6);
    // Its compiled data holds none of its strings.
    EXPECT_EQ(summary.scriptsToRecompile,
              (std::vector<ScriptToRecompile>{{"mineScript", UnfollowedReason::OlderThanSource}}));
    // The literal is cut after each \xA9 because the next letter, e, is a hexadecimal digit and
    // would be taken into the escape. Messages are UTF-8, with two bytes for é, while the names in
    // plugins and dictionaries have one byte for an accented letter, such as \xE8.
    EXPECT_EQ(lastStatus, "Scripts à recompiler : 1 : mineScript "
                          "(donn\xC3\xA9"
                          "es compil\xC3\xA9"
                          "es plus anciennes que la source)");
}

// Scripts naming the hut by `hut` and the topic by `topic`: the first script gives the topic
// only, the second and a dialogue result also send someone to the hut.
PluginBuilder topicAndCellPlugin(const std::string& hut, const std::string& topic) {
    const auto header = [](const std::string& name) {
        // The zeros pad the name to 32 bytes: topicScript has 11 letters and gets 21. The name
        // must not be longer than 32, because the subtraction is unsigned and would wrap round to
        // a huge count.
        return name + std::string(32 - name.size(), '\0') + std::string(20, '\x02');
    };
    PluginBuilder plugin;
    plugin.record("CELL").text("NAME", hut).sub("DATA", std::string(12, '\x01'));
    plugin.topic(topic);
    plugin.record("INFO")
        .text("INAM", "1")
        .sub("BNAM", "ShowMap \"" + hut + "\"\r\nAddTopic \"" + topic + "\"");
    plugin.record("SCPT")
        .sub("SCHD", header("topicScript"))
        .sub("SCTX", "Begin topicScript\r\nAddTopic \"" + topic + "\"\r\nEnd");
    plugin.record("SCPT")
        .sub("SCHD", header("bothScript"))
        .sub("SCTX", "Begin bothScript\r\n\"guide\"->PositionCell 0 0 0 0 \"" + hut +
                         "\"\r\nAddTopic \"" + topic + "\"\r\nEnd");
    return plugin;
}

TEST(SavePlugin, CellsAndTopicsOfOneScriptAreRenamedInOneSaveAndTheScriptListedOnce) {
    // Each script once, in record order, whether its cells or its topics changed.
    HomeFixture fixture;
    fixture.dictionary("Celldata.dat", {{"Old Hut", "Vieille hutte"}});
    fixture.dictionary("Dialdata.dat", {{"nets", "filets"}});
    AppState state = fixture.state();
    // No row is edited here: the load converts the cell and the topic from the dictionaries, and
    // the save must still carry both new names into the scripts and the dialogue result.
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(topicAndCellPlugin("Old Hut", "nets"))));
    SaveSummary summary;
    ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp", {}, &summary));
    const std::string expected = topicAndCellPlugin("Vieille hutte", "filets").bytes();
    const std::string written = test::readFile(fixture.home / "out.esp");
    EXPECT_TRUE(written == expected) << test::firstDifference(written, expected);
    // Two strings in the dialogue result, one in topicScript and two in bothScript make five.
    // bothScript has two changes but must be listed once.
    EXPECT_EQ(summary.referencesRewritten, 5);
    EXPECT_EQ(summary.scriptsToRecompile,
              (std::vector<ScriptToRecompile>{{"topicScript", UnfollowedReason::OlderThanSource},
                                              {"bothScript", UnfollowedReason::OlderThanSource}}));
}

// A topic of a master (not in the plugin, known to the topic dictionary) is renamed in AddTopic
// too; so is a topic the plugin holds, from its row.
TEST(SavePlugin, AddTopicFollowsTheTopicsOfTheMastersThroughTheTopicDictionary) {
    HomeFixture fixture;
    fixture.dictionary("Dialdata.dat", {{"latest rumors", "derni\xE8res rumeurs"}});
    const auto plugin = [](const std::string& topic) {
        PluginBuilder built;
        built.record("SCPT")
            .sub("SCHD", test::scriptHeader("rumorScript"))
            .sub("SCTX", "Begin rumorScript\r\nAddTopic \"" + topic + "\"\r\nEnd");
        return built;
    };
    // The plugin has no topic record, so there is no row for latest rumors, and the new name has
    // to come from Dialdata.dat.
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin("latest rumors"))));
    SaveSummary summary;
    ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp", {}, &summary));
    EXPECT_EQ(test::readFile(fixture.home / "out.esp"), plugin("derni\xE8res rumeurs").bytes());
    EXPECT_EQ(summary.scriptsToRecompile,
              (std::vector<ScriptToRecompile>{{"rumorScript", UnfollowedReason::OlderThanSource}}));
}

// The save and the next load take the dictionaries the load read, unless a file changed on disk
// since: then its new entries count.
TEST(SavePlugin, ADictionaryChangedSinceTheLoadIsReadAgain) {
    HomeFixture fixture;
    fixture.dictionary("Dialdata.dat", {{"latest rumors", "derni\xE8res rumeurs"}});
    fixture.dictionary("Miscdata.dat", {{"Bowl", "Bol"}});
    PluginBuilder plugin;
    plugin.object("MISC", "bowl", "Bowl");
    plugin.record("SCPT")
        .sub("SCHD", test::scriptHeader("rumorScript"))
        .sub("SCTX", "Begin rumorScript\r\nAddTopic \"latest rumors\"\r\nEnd");
    const auto source = fixture.plugin(plugin);
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, source));
    // The plugin file stays the same and only the dictionary on disk changes, so a second load
    // still showing "Bol" would mean that an old copy was used.
    fixture.dictionary("Miscdata.dat", {{"Bowl", "Coupe"}});
    ASSERT_FALSE(loadAndConvert(state, source));
    const Category& misc = *findCategoryByTag("MISC");
    EXPECT_EQ(state.plugin.lists[static_cast<std::size_t>(misc.index)][0].nomVf, "Coupe");

    const auto written = [&fixture] { return test::readFile(fixture.home / "out.esp"); };
    ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp"));
    EXPECT_NE(written().find("AddTopic \"derni\xE8res rumeurs\""), std::string::npos);
    // The save left the French topic in the store's script. Without this load AddTopic would no
    // longer name latest rumors, and the pair written next could not match it.
    ASSERT_FALSE(loadAndConvert(state, source)); // the script in English again
    fixture.dictionary("Dialdata.dat", {{"latest rumors", "rumeurs"}});
    ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp"));
    EXPECT_NE(written().find("AddTopic \"rumeurs\""), std::string::npos);
}

// The sources of a cell's name are searched in a fixed order, the first holding it deciding: the
// region dictionary comes before the external database.
TEST(SavePlugin, ADoorTakesTheRegionDictionarysNameBeforeTheDatabases) {
    HomeFixture fixture;
    fixture.dictionary("Regndata.dat", {{"Ascadian Isles", "\xCEles Ascadiennes"}});
    // Both sources know the name, and no cell of the plugin has it, which leaves the order of
    // these two to decide what the door says.
    fixture.externalDatabase({{"FFFF", "FFFF"}, {"Ascadian Isles", "Isles de la base"}});
    const auto plugin = [](const std::string& door) {
        PluginBuilder built;
        built.record("CELL")
            .text("NAME", "Hut")
            .sub("DATA", std::string(12, '\x01'))
            .text("DNAM", door);
        return built;
    };
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin("Ascadian Isles"))));
    ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp"));
    EXPECT_EQ(test::readFile(fixture.home / "out.esp"), plugin("\xCEles Ascadiennes").bytes());
}

TEST(SavePlugin, SavingTwiceChangesNothingMore) {
    Cycle fixture;
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(
        state, fixture.plugin(cyclePlugin("Vivec", "Guard", "Vivec", "Vivec", "Vivec", "Yes"))));
    ASSERT_FALSE(savePlugin(state, fixture.home / "a.esp"));
    // The store already holds Vivec FR at this point; the second save must neither translate the
    // translated names again nor undo them.
    ASSERT_FALSE(savePlugin(state, fixture.home / "b.esp"));
    EXPECT_EQ(test::readFile(fixture.home / "a.esp"), test::readFile(fixture.home / "b.esp"));
    // Equal files alone would also pass if both were wrong in the same way, so the first is
    // checked against the expected bytes too.
    EXPECT_EQ(test::readFile(fixture.home / "a.esp"),
              cyclePlugin("Vivec FR", "Garde", "Vivec FR", "Vivec FR", "Vivec FR", "Oui").bytes());
}

TEST(SavePlugin, RecordsStarAndTRowsInTheOrderTheTabsShow) {
    HomeFixture fixture;
    fixture.externalDatabase({{"FFFF", "FFFF"}, {"Cup", "Tasse"}, {"Bowl", "Bol"}});
    PluginBuilder plugin;
    plugin.object("MISC", "a", "Bowl");
    plugin.object("MISC", "b", "Cup");
    plugin.object("MISC", "c", "Spoon");
    plugin.object("MISC", "d", "Fork");
    plugin.object("WEAP", "e", "Axe");
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));
    // After the load the list starts with Bowl, Cup; swapped, it starts with Cup, Bowl, and the
    // index 2 used below still means Spoon.
    std::swap(state.plugin.lists[16][0], state.plugin.lists[16][1]); // as a sort would
    ASSERT_EQ(confirmEdit(state, 19, 0, "Hache", "Axe").verdict, EditVerdict::Stored);
    ASSERT_EQ(confirmEdit(state, 16, 2, "Cuiller", "Spoon").verdict, EditVerdict::Stored);
    ASSERT_EQ(confirmEdit(state, 16, 2, "Cuill\xE8re", "Spoon").verdict, EditVerdict::Stored);
    ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp"));
    // List 16 comes before list 19, so Spoon is written ahead of Axe although Axe was edited
    // first. Spoon was edited twice and has one entry, with the last text. Fork has no translation
    // and gets none.
    EXPECT_EQ(test::readFile(fixture.home / "dataextra" / "Extradata.dat"),
              test::DatBuilder()
                  .pair("FFFF", "FFFF")
                  .pair("Cup", "Tasse")
                  .pair("Bowl", "Bol")
                  .pair("Spoon", "Cuill\xE8re")
                  .pair("Axe", "Hache")
                  .bytes());
    for (const auto& list : state.plugin.lists) {
        for (const Row& row : list) {
            EXPECT_NE(row.marker, Marker::Edited);
        }
    }
}

// The database keeps what was saved for other plugins: a save rewrites the entries of the
// names the loaded plugin holds and carries the others after them. A door of the second
// plugin to a cell the first one renamed follows the rename through the carried entry.
TEST(SavePlugin, TheExternalDatabaseIsCarriedAcrossPlugins) {
    HomeFixture fixture;
    PluginBuilder first;
    first.record("CELL").text("NAME", "Old Mine").sub("DATA", std::string(12, '\0'));
    first.object("MISC", "cup", "Cup");
    first.object("MISC", "bowl", "Bowl");
    PluginBuilder second;
    second.object("MISC", "spoon", "Spoon");
    second.object("MISC", "cup", "Cup");
    second.record("NPC_").text("NAME", "guide").text("FNAM", "Guide").text("DNAM", "Old Mine");
    const auto firstFile = fixture.plugin(first, "first.esp");
    const auto secondFile = fixture.plugin(second, "second.esp");
    const auto database = fixture.home / "dataextra" / "Extradata.dat";

    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, firstFile));
    ASSERT_EQ(confirmEdit(state, 0, 0, "Vieille mine", "Old Mine").verdict, EditVerdict::Stored);
    ASSERT_EQ(confirmEdit(state, 16, 0, "Tasse", "Cup").verdict, EditVerdict::Stored);
    ASSERT_FALSE(savePlugin(state, fixture.home / "first-fr.esp"));

    ASSERT_FALSE(loadAndConvert(state, secondFile));
    ASSERT_EQ(state.plugin.lists[16][1], (Row{Marker::External, "cup", "Cup", "Tasse", 2}));
    ASSERT_EQ(confirmEdit(state, 16, 0, "Cuill\xE8re", "Spoon").verdict, EditVerdict::Stored);
    ASSERT_EQ(confirmEdit(state, 16, 1, "Gobelet", "Cup").verdict, EditVerdict::Stored);
    ASSERT_FALSE(savePlugin(state, fixture.home / "second-fr.esp"));
    // Spoon and Cup are names of the loaded plugin, so they are written from its rows, Cup with
    // its new text in place of "Tasse". Old Mine has no row here, only a door that names it, and
    // so is carried over after them.
    EXPECT_EQ(test::readFile(database), test::DatBuilder()
                                            .pair("FFFF", "FFFF")
                                            .pair("Spoon", "Cuill\xE8re")
                                            .pair("Cup", "Gobelet")
                                            .pair("Old Mine", "Vieille mine")
                                            .bytes());
    PluginBuilder expected;
    expected.object("MISC", "spoon", "Cuill\xE8re");
    expected.object("MISC", "cup", "Gobelet");
    expected.record("NPC_")
        .text("NAME", "guide")
        .text("FNAM", "Guide")
        .text("DNAM", "Vieille mine");
    EXPECT_EQ(test::readFile(fixture.home / "second-fr.esp"), expected.bytes());

    // The first plugin, loaded again untranslated, still finds its cell's name.
    ASSERT_FALSE(loadAndConvert(state, firstFile));
    EXPECT_EQ(state.plugin.lists[0][0],
              (Row{Marker::External, "Old Mine", "Old Mine", "Vieille mine", 1}));
    // Cup was "Tasse" when this plugin was saved. The database is shared, so the later "Gobelet"
    // shows up here too.
    EXPECT_EQ(state.plugin.lists[16][0], (Row{Marker::External, "cup", "Cup", "Gobelet", 2}));

    // A reset is the user's choice: what it dropped does not come back.
    ASSERT_FALSE(resetExternalDatabase(HomePaths{fixture.home.path()}));
    ASSERT_FALSE(loadAndConvert(state, secondFile));
    ASSERT_FALSE(savePlugin(state, fixture.home / "second-fr.esp"));
    // The AppState is the one used before the reset, so this also checks that no earlier entry
    // survives in memory and gets written again.
    EXPECT_EQ(test::readFile(database), std::string(placeholderPair()));
}

// Earlier entries are carried byte for byte and in order, repeated names and zero bytes
// included; the placeholder pair is not repeated and a cut last entry is dropped.
TEST(CarriedEntries, KeepsEveryWholeEntryOfANameTheSaveDoesNotRewrite) {
    // The last part announces 40 bytes and gives 3, so it is an entry cut short. The length 7 is
    // passed because a plain literal would end at the zero byte.
    const std::string previous = test::DatBuilder()
                                     .pair("FFFF", "FFFF")
                                     .pair("Sword", "Epee")
                                     .pair("Cup", "Tasse")
                                     .pair(std::string("Sh\0ield", 7), "Bouclier")
                                     .pair("Sword", "Glaive")
                                     .pair("FFFF", "Autre")
                                     .count(40)
                                     .raw("cut")
                                     .bytes();
    // Names are compared up to their first zero byte, so "Sh" also takes out the entry with "ield"
    // after the zero. Both Sword pairs stay in order, and FFFF with "Autre" stays because only the
    // pair FFFF, FFFF is the placeholder.
    const std::string carried = carriedEntries(previous, {"Cup", "Sh"});
    EXPECT_EQ(carried, test::DatBuilder()
                           .pair("Sword", "Epee")
                           .pair("Sword", "Glaive")
                           .pair("FFFF", "Autre")
                           .bytes());
    EXPECT_EQ(carriedEntries(previous, {"Sword", "FFFF"}),
              test::DatBuilder()
                  .pair("Cup", "Tasse")
                  .pair(std::string("Sh\0ield", 7), "Bouclier")
                  .bytes());
    EXPECT_EQ(carriedEntries("", {}), "");
}

TEST(SavePlugin, AFailedWriteLeavesTheTargetAndReportsIt) {
    HomeFixture fixture;
    PluginBuilder plugin;
    plugin.object("MISC", "a", "Bowl");
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));
    std::filesystem::create_directories(fixture.home / "folder.esp");
    // One target cannot be replaced because it is a folder, the other cannot be created because
    // its folder does not exist. Both saves use the same state, so the first failure must leave it
    // fit for another save.
    const std::filesystem::path targets[] = {fixture.home / "folder.esp",
                                             fixture.home / "missing" / "out.esp"};
    for (const auto& target : targets) {
        const auto error = savePlugin(state, target);
        ASSERT_TRUE(error) << target;
        EXPECT_EQ(error->kind, ErrorKind::CannotWrite);
        EXPECT_EQ(
            userMessage(*error).rfind("ÉCHEC DE L'ÉCRITURE DU FICHIER :\r" + target.string(), 0),
            0u);
    }
    EXPECT_TRUE(std::filesystem::is_directory(fixture.home / "folder.esp"));
    EXPECT_FALSE(std::filesystem::exists(fixture.home / "missing"));
    // Nothing else was left beside the targets.
    int files = 0;
    // Only the top level is counted. A temporary file left there by a failed save would make five.
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(fixture.home.path())) {
        ++files;
    }
    EXPECT_EQ(files, 4); // data, dataextra, mod.esp, folder.esp
}

// The records are walked while the new file is written; a save that cannot even make its file
// still leaves the records as a save that wrote it.
TEST(SavePlugin, ASaveThatCannotMakeItsFileLeavesTheRecordsAsOneThatWroteIt) {
    Cycle fixture;
    const std::filesystem::path file =
        fixture.plugin(cyclePlugin("Balmora", "Guard", "Balmora", "Balmora", "Balmora", "Yes"));
    // Two states are loaded from one file, one for a save that fails and one for a save that
    // succeeds, so that their stores can be compared afterwards.
    AppState failed = fixture.state();
    AppState saved = fixture.state();
    ASSERT_FALSE(loadAndConvert(failed, file));
    ASSERT_FALSE(loadAndConvert(saved, file));
    SaveSummary notWritten;
    ASSERT_TRUE(savePlugin(failed, fixture.home / "missing" / "out.esp", {}, &notWritten));
    ASSERT_FALSE(savePlugin(saved, fixture.home / "out.esp"));
    EXPECT_EQ(failed.plugin.store.copyBlocks(), saved.plugin.store.copyBlocks());
    EXPECT_EQ(test::readFile(fixture.home / "out.esp"),
              cyclePlugin("Balmora FR", "Garde", "Balmora FR", "Balmora FR", "Balmora FR", "Oui")
                  .bytes());
}

// A save killed while writing leaves its temporary file beside the target; the next save to
// that target removes it, and nothing that merely looks like it.
TEST(SavePlugin, RemovesTheTemporaryFileOfAnInterruptedSave) {
    HomeFixture fixture;
    PluginBuilder plugin;
    plugin.object("MISC", "a", "Bowl");
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));
    const auto target = fixture.home / "out.esp";
    test::writeFile(target, "old");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must not return into gtest, hence _Exit on both paths. _Exit runs no destructors,
    // so the writer gets no chance to remove or rename its temporary file. Status 0 means that the
    // callback ran, and 1 that writeFileAtomically returned.
    if (child == 0) {
        (void)writeFileAtomically(target, [](FileWriter& out) {
            out.write(std::string(100000, 'x'));
            std::_Exit(0); // killed halfway
        });
        std::_Exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(fixture.home.path())) {
        if (entry.path().filename().string().starts_with(".out.esp.tmp")) {
            left.push_back(entry.path().filename().string());
        }
    }
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(test::readFile(target), "old");
    // ".out.esp" has 8 characters, so substr(8) keeps the part from ".tmp" on. The three names
    // differ from the real one by an extra character at the end, another target name and a missing
    // leading dot.
    const std::string lookAlikes[] = {left[0] + "1", ".mod.esp" + left[0].substr(8),
                                      left[0].substr(1)};
    for (const std::string& name : lookAlikes) {
        test::writeFile(fixture.home / name, "keep");
    }

    ASSERT_FALSE(savePlugin(state, target));
    EXPECT_FALSE(std::filesystem::exists(fixture.home / left[0]));
    for (const std::string& name : lookAlikes) {
        EXPECT_EQ(test::readFile(fixture.home / name), "keep") << name;
    }
    EXPECT_EQ(test::readFile(target), plugin.bytes());
}

TEST(SavePlugin, RefusesAMasterFile) {
    HomeFixture fixture;
    PluginBuilder plugin;
    plugin.master().object("MISC", "a", "Bowl");
    AppState state = fixture.state();
    // The master loads without an error; it is the save that refuses, even for a target ending in
    // .esp, and no out.esp is made.
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin, "m.esm")));
    const auto error = savePlugin(state, fixture.home / "out.esp");
    ASSERT_TRUE(error);
    EXPECT_EQ(userMessage(*error), "CECI EST UN FICHIER MASTER FONCTION NON DISPONIBLE.");
    EXPECT_FALSE(std::filesystem::exists(fixture.home / "out.esp"));
}

TEST(SavePlugin, CreatesTheExternalDatabaseFolderWhenMissing) {
    HomeFixture fixture;
    std::filesystem::remove_all(fixture.home / "dataextra");
    PluginBuilder plugin;
    plugin.object("MISC", "a", "Bowl");
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));
    ASSERT_EQ(confirmEdit(state, 16, 0, "Bol", "Bowl").verdict, EditVerdict::Stored);
    ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp"));
    // The new file starts with the placeholder pair although the home had no database before.
    EXPECT_EQ(test::readFile(fixture.home / "dataextra" / "Extradata.dat"),
              test::DatBuilder().pair("FFFF", "FFFF").pair("Bowl", "Bol").bytes());
}

TEST(SavePlugin, OpensTheGameSettingAndCellDictionariesOnlyWhenNeeded) {
    struct Case {
        bool gameSetting;
        bool settingsCreated;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        // Each case has a home of its own, so a dictionary file made in one cannot be found in the
        // other.
        HomeFixture fixture;
        PluginBuilder plugin;
        plugin.object("MISC", "a", "Bowl");
        if (c.gameSetting) {
            plugin.record("GMST").text("NAME", "sYes").sub("STRV", "Yes");
        }
        AppState state = fixture.state();
        ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));
        ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp"));
        // The test supplies no dictionary, so the presence of a file in data afterwards stands for
        // that dictionary having been opened. The region dictionary is there in both cases.
        EXPECT_EQ(std::filesystem::exists(fixture.home / "data" / "Gmstdata.dat"),
                  c.settingsCreated);
        EXPECT_FALSE(std::filesystem::exists(fixture.home / "data" / "Celldata.dat")); // no rename
        EXPECT_TRUE(std::filesystem::exists(fixture.home / "data" / "Regndata.dat"));
    }
}

TEST(ExternalDatabase, ResetLeavesOnlyThePlaceholderPair) {
    HomeFixture fixture;
    fixture.externalDatabase({{"FFFF", "FFFF"}, {"Cup", "Tasse"}});
    ASSERT_FALSE(resetExternalDatabase(HomePaths{fixture.home.path()}));
    // Each text is a four-byte little-endian length and then its bytes: 4 + 4 + 4 + 4 = 16. The
    // size is passed because the literal holds zero bytes.
    EXPECT_EQ(test::readFile(fixture.home / "dataextra" / "Extradata.dat"),
              std::string("\x04\0\0\0FFFF\x04\0\0\0FFFF", 16));
}

TEST(NormaliseSaveAsPath, TakesEveryEspOutOfTheNameThenAppendsOne) {
    // "Mod.esp.esp" loses both endings and gets one back. The match is case-sensitive, so
    // "Mod.ESP" keeps its ending and gains another, and a folder named my.esp is left alone
    // because only the file name is searched.
    const std::pair<std::string, std::string> cases[] = {
        {"/mods/Mod", "/mods/Mod.esp"},         {"/mods/Mod.esp", "/mods/Mod.esp"},
        {"/mods/Mod.esp.esp", "/mods/Mod.esp"}, {"/mods/Mod.ESP", "/mods/Mod.ESP.esp"},
        {"/my.esp/Mod", "/my.esp/Mod.esp"},
    };
    for (const auto& [chosen, expected] : cases) {
        EXPECT_EQ(normaliseSaveAsPath(chosen), std::filesystem::path(expected)) << chosen;
    }
}

} // namespace
} // namespace tradorel
