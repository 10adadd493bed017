#include "support/CliRunner.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>

namespace tradorel::test {
namespace {

TEST(SuggestCommand, ANameIsOfferedTheNamesOfItsTabAndOfTheDatabaseAndThePlugin) {
    HomeFixture fixture;
    fixture.dictionary("Miscdata.dat", {{"Silver Cup", "Coupe en argent"}, {"Bowl", "Bol"}});
    // Another tab's dictionary is not read for a cup.
    fixture.dictionary("Armodata.dat", {{"Silver Cup", "Casque"}});
    fixture.externalDatabase({{"FFFF", "FFFF"}, {"Silver Cups", "Coupes d'argent"}});
    PluginBuilder plugin;
    plugin.object("MISC", "cup", "Silver Cup");         // translated by the dictionary
    plugin.object("MISC", "old_cup", "Old Silver Cup"); // left
    const auto file = fixture.plugin(plugin);

    const CliRun run = runCli({"suggest", file.string(), "--min", "30"}, fixture);
    ASSERT_EQ(run.code, 0) << run.err;
    // 66 %: the pair the dictionary and the plugin share, given once; 33 %: the database.
    EXPECT_EQ(run.out, "kind\tkey\trecord\tscore\tvo\tvf\tsource\n"
                       "name\told_cup\t2\t66\tSilver Cup\tCoupe en argent\tdictionnaire de noms\n"
                       "name\told_cup\t2\t33\tSilver Cups\tCoupes d'argent\tbase externe\n");
}

} // namespace
} // namespace tradorel::test
