/*
 * Loads and saves a small plugin against dictionaries whose last entry is cut short, and checks
 * both the translated result and the notice naming the damage. The dictionaries are built byte by
 * byte, so the expected entry number, offset and file size can be worked out from the strings.
 * Notices gathers what the progress sink reports, and cutMessage builds the text to compare it
 * with. The last test runs the same load and save on whole files and expects silence.
 */
#include "catalogue/Messages.h"
#include "support/HomeFixture.h"
#include "translation/LoadPlugin.h"
#include "translation/SavePlugin.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

using test::DatBuilder;
using test::HomeFixture;
using test::PluginBuilder;

// The notices a load or a save sends, apart from its progress.
struct Notices {
    std::vector<std::string> texts;
    StatusSink sink() {
        // The lambda holds a pointer to this object, so the Notices must outlive the load or save
        // that uses the sink, and must not be moved meanwhile.
        return [this](const ProgressStep& step) {
            if (step.phase == Phase::Notice) {
                texts.push_back(noticesText(step.notices));
            }
        };
    }
};

// Entries count from 1 and the offset from 0; the offset is where the cut entry begins, not where
// the bytes run out.
std::string cutMessage(const std::filesystem::path& file, int entry, int offset, int size) {
    return "FICHIER INCOMPLET OU D'UNE AUTRE FORME :\r" + file.string() +
           "\rLU EN PAIRES, L'ENTRÉE " + std::to_string(entry) + " EST COUPÉE À LA POSITION " +
           std::to_string(offset) + " (FICHIER DE " + std::to_string(size) + " OCTETS).";
}

// A dictionary cut short is used up to the damage, and every damaged file is named once, in
// one notice at the end of the load.
TEST(DamagedDictionary, ALoadUsesTheEntriesBeforeTheDamageAndSaysWhereItIs) {
    HomeFixture fixture;
    // A string is stored as a 4-byte length and its bytes. "Helm" and "Casque" take 8 + 10 = 18
    // bytes, so entry 2 starts at 18. Its length announces 30 bytes but only 5 follow, and the
    // file ends at 18 + 4 + 5 = 27.
    DatBuilder()
        .pair("Helm", "Casque")
        .count(30)
        .raw("Boots")
        .writeTo(fixture.home / "data" / "Armodata.dat");
    // Here the cut falls between the two halves of a pair: two whole pairs take 16 + 22 = 38
    // bytes, then "Cup" adds 7 without a partner, giving 45.
    DatBuilder()
        .pair("FFFF", "FFFF")
        .pair("Shield", "Bouclier")
        .text("Cup")
        .writeTo(fixture.home / "dataextra" / "Extradata.dat");
    PluginBuilder plugin;
    plugin.object("ARMO", "helm", "Helm");
    plugin.object("ARMO", "boots", "Boots");
    plugin.object("ARMO", "shield", "Shield");
    plugin.object("ARMO", "helm2", "Helm");
    AppState state = fixture.state();
    Notices notices;
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin), notices.sink()));

    EXPECT_EQ(state.plugin.lists[5][0].marker, Marker::Dictionary);
    // "Boots" stands only in the cut entry, so it must stay untranslated.
    EXPECT_EQ(state.plugin.lists[5][1].marker, Marker::None);
    EXPECT_EQ(state.plugin.lists[5][2].marker, Marker::External);
    // One string, not two: both reports share a notice, joined by a carriage return, with the
    // dataextra file first.
    EXPECT_EQ(notices.texts,
              std::vector<std::string>{
                  cutMessage(fixture.home / "dataextra" / "Extradata.dat", 3, 38, 45) + "\r" +
                  cutMessage(fixture.home / "data" / "Armodata.dat", 2, 18, 27)});
}

// At a save the damaged cell dictionary joins the propagation dictionary with its whole entries
// only: its cut entry does not swallow the region dictionary that follows it.
TEST(DamagedDictionary, ASaveJoinsOnlyWholeEntriesAndSaysWhereTheDamageIs) {
    HomeFixture fixture;
    // The whole pair takes 11 + 14 = 25 bytes and the file 31. The announced 100 bytes would reach
    // into the region entries if the raw files were simply put end to end.
    DatBuilder()
        .pair("Balmora", "Balmora FR")
        .count(100)
        .raw("xx")
        .writeTo(fixture.home / "data" / "Celldata.dat");
    fixture.dictionary("Regndata.dat", {{"Bitter Coast", "Cote amere"}});
    PluginBuilder plugin;
    plugin.record("CELL").text("NAME", "Seyda Neen").sub("DATA", std::string(12, '\0'));
    // The two DNAM values need one dictionary each: the first the entry before the damage, the
    // second the region file joined after it.
    plugin.record("NPC_")
        .text("NAME", "guide")
        .text("FNAM", "Guide")
        .text("DNAM", "Balmora")
        .text("DNAM", "Bitter Coast");
    AppState state = fixture.state();
    Notices loading;
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin), loading.sink()));
    EXPECT_EQ(loading.texts.size(), 1u); // the cell dictionary, read for the cell's name

    // A fresh collector, so that the notice of the load is not counted with that of the save.
    Notices saving;
    ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp", saving.sink()));
    EXPECT_EQ(saving.texts, std::vector<std::string>{
                                cutMessage(fixture.home / "data" / "Celldata.dat", 2, 25, 31)});
    PluginBuilder expected;
    expected.record("CELL").text("NAME", "Seyda Neen").sub("DATA", std::string(12, '\0'));
    expected.record("NPC_")
        .text("NAME", "guide")
        .text("FNAM", "Guide")
        .text("DNAM", "Balmora FR")
        .text("DNAM", "Cote amere");
    // Comparing all the bytes also covers the sizes stored in the record, since both names change
    // length.
    EXPECT_EQ(test::readFile(fixture.home / "out.esp"), expected.bytes());
}

TEST(DamagedDictionary, WholeFilesSendNoNotice) {
    HomeFixture fixture;
    fixture.dictionary("Armodata.dat", {{"Helm", "Casque"}});
    PluginBuilder plugin;
    plugin.object("ARMO", "helm", "Helm");
    AppState state = fixture.state();
    Notices notices;
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin), notices.sink()));
    // Shares the sink with the load, so the check below covers both steps.
    ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp", notices.sink()));
    EXPECT_TRUE(notices.texts.empty());
}

} // namespace
} // namespace tradorel
