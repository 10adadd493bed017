/*
 * Runs the check command on small plugins and compares its exit code, its table on standard output
 * and its count on standard error. The command looks for places that name a cell and lists those
 * whose name is neither a cell of the plugin nor known to the dictionaries. The plugins mix such
 * places with lookalikes that must not be listed. One test checks a plugin before and after
 * translate, which has to rename the references along with the cell.
 */
#include "support/CliRunner.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>

namespace tradorel::test {
namespace {

// Pads the name with null bytes to 32 and adds 20 more: "travel" gets 26 nulls, 52 bytes in all.
// The name must not be longer than 32, since the subtraction is unsigned and would wrap round.
std::string scriptHeader(const std::string& name) {
    return name + std::string(32 - name.size(), '\0') + std::string(20, '\x01');
}

TEST(CheckCommand, ListsEveryReferenceToAnUnknownCell) {
    HomeFixture fixture;
    fixture.dictionary("Celldata.dat", {{"Caldera, Guild", "Caldera, Guilde"}});
    PluginBuilder plugin;
    // The plugin's own "Balmora" is found. "Caldera, Guild" is listed because the dictionary
    // renames that cell, while the NPC below uses the French name and passes.
    plugin.record("CELL")
        .text("NAME", "Balmora")
        .sub("DATA", std::string(12, '\x01'))
        .text("DNAM", "Balmora")
        .text("DNAM", "Caldera, Guild"); // English name of a master cell
    plugin.record("NPC_")
        .text("NAME", "boatman")
        .text("FNAM", "Boatman")
        .text("DNAM", "Caldera, Guilde");
    // Of the three conditions only the first is listed. The second doesn't test a cell though
    // "Nowhere" is no cell either, and the third names the plugin's own.
    plugin.record("INFO")
        .text("INAM", "11")
        .text("ANAM", "Ghostgate")
        .text("ANAM", "Second") // only the first
        .sub("SCVR", "0BLX1Ghost\tgate")
        .sub("SCVR", "0sX00Nowhere")
        .sub("SCVR", "1BLX0Balmora");
    // Only the argument of coc is a cell; the text of MessageBox is just a text.
    plugin.record("INFO")
        .text("INAM", "12")
        .sub("BNAM", "coc \"Mournhold\"\r\nMessageBox \"Nowhere\"");
    // "BALMORA" is matched with letter case aside, so only the ShowMap line is listed.
    plugin.record("SCPT")
        .sub("SCHD", scriptHeader("travel"))
        .sub("SCTX", "\"boatman\"->PositionCell 0 0 0 0 \"BALMORA\"\nShowMap \"Sadrith Mora\"")
        .sub("SCDT", "x");
    plugin.record("DOOR")
        .text("NAME", "door")
        .text("DNAM", "Nowhere"); // not a place that names cells
    const CliRun run = runCli({"check", fixture.plugin(plugin).string()}, fixture);
    // Code 4 tells a script that references were found, as distinct from 1 for a file that can't
    // be read and 2 for a wrong command line.
    EXPECT_EQ(run.code, 4);
    // The tab inside "Ghost\tgate" is written as a backslash and a "t", as a real one would add a
    // column to the row.
    EXPECT_EQ(run.out, "record\ttag\tid\ttext\n"
                       "CELL\tDNAM\tBalmora\tCaldera, Guild\n"
                       "INFO\tANAM\t11\tGhostgate\n"
                       "INFO\tSCVR\t11\tGhost\\tgate\n"
                       "INFO\tBNAM\t12\tMournhold\n"
                       "SCPT\tSCTX\ttravel\tSadrith Mora\n");
    EXPECT_EQ(run.err, "REFERENCES DE CELLULE NON RESOLUES : 5\n");
}

// A plugin naming its own cell in a condition and a script: known before translate, and still
// known after, once both follow the cell's new name.
TEST(CheckCommand, FindsNothingBeforeOrAfterTranslateWhenEveryReferenceFollows) {
    HomeFixture fixture;
    fixture.dictionary("Celldata.dat",
                       {{"Caldera, Governor's Hall", "Caldera, Manoir du gouverneur"}});
    PluginBuilder plugin;
    plugin.record("CELL")
        .text("NAME", "Caldera, Governor's Hall")
        .sub("DATA", std::string(12, '\x01'));
    plugin.record("INFO").text("INAM", "1").sub("SCVR", "2BLX1Caldera, Governor's Hall");
    // The script writes the name in small letters, and translate must still recognise it.
    plugin.record("SCPT")
        .sub("SCHD", scriptHeader("visit"))
        .sub("SCTX", "COC \"caldera, governor's hall\"");
    const auto source = fixture.plugin(plugin);
    const auto target = fixture.home / "out.esp";
    // The order matters: the source is checked first, and the target exists only once the second
    // pass has run translate.
    for (const auto& file : {source, target}) {
        if (file == target) {
            ASSERT_EQ(runCli({"translate", source.string(), "-o", target.string()}, fixture).code,
                      0);
        }
        const CliRun run = runCli({"check", file.string()}, fixture);
        EXPECT_EQ(run.code, 0) << file << run.out;
        // The heading is written even when there is nothing to list.
        EXPECT_EQ(run.out, "record\ttag\tid\ttext\n");
        EXPECT_EQ(run.err, "REFERENCES DE CELLULE NON RESOLUES : 0\n");
    }
}

TEST(CheckCommand, RefusesWhatItCannotReadAndSaysWhatItListsInItsHelp) {
    HomeFixture fixture;
    test::writeFile(fixture.home / "bad.esp", "TES3");
    const CliRun refused = runCli({"check", (fixture.home / "bad.esp").string()}, fixture);
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.out, "");
    // rfind() limited to position 0 tests whether the output begins with this text; the rest of it
    // is left open.
    EXPECT_EQ(refused.err.rfind("FICHIER TROP COURT POUR ÊTRE UN PLUGIN :\n", 0), 0u)
        << refused.err;
    EXPECT_EQ(runCli({"check"}, fixture).err,
              "tradorel-cli: check takes one plugin file (see --help)\n");
    EXPECT_EQ(runCli({"check", "a.esp", "b.esp"}, fixture).code, 2);
    EXPECT_EQ(runCli({"check", "a.esp", "-o", "x"}, fixture).code, 2);
    const std::string help = runCli({"--help"}, fixture).out;
    EXPECT_NE(help.find("References to the cells of a master not found are listed\n"
                        "                              unless the dictionaries know them"),
              std::string::npos)
        << help;
    // The fixture wrote no dictionary in this test, so a file found here would have been made by
    // the command.
    EXPECT_FALSE(
        std::filesystem::exists(fixture.home / "data" / "Celldata.dat")); // read, never made
}

} // namespace
} // namespace tradorel::test
