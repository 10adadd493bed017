/*
 * Builds English and French plugins in memory, runs both through buildDictionaries and compares
 * the files it returns with bytes laid out by DatBuilder. The tests cover the order of the set,
 * which records become entries, and the counts and lists kept for those that don't. storeOf turns
 * a built plugin into the store the builder takes, and fileNamed picks one file out of the result.
 */
#include "dictionary/DictionaryBuild.h"

#include "format/PluginReader.h"
#include "support/DatBuilder.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

using test::DatBuilder;
using test::le32;
using test::PluginBuilder;

// A failed split marks the test as failed but doesn't stop it; the store is returned as
// splitPlugin left it.
RecordStore storeOf(const PluginBuilder& plugin) {
    RecordStore store;
    EXPECT_FALSE(splitPlugin(plugin.bytes(), "built.esp", store));
    return store;
}

// The reference points into the given vector, which must outlive it. An unknown name throws, so a
// mistyped file name in a test can't pass for an empty file.
const BuiltDictionary& fileNamed(const std::vector<BuiltDictionary>& set, std::string_view name) {
    for (const BuiltDictionary& file : set) {
        if (file.fileName == name) {
            return file;
        }
    }
    throw std::runtime_error("no file " + std::string(name));
}

TEST(DictionaryBuild, MakesTheWholeSetInItsFixedOrder) {
    // Even with no records and no skill table the set holds all 35 files, each of them empty. The
    // first 25 are the files of the category table, where PGRD shares Celldata.dat with CELL.
    const auto set = buildDictionaries(RecordStore(), RecordStore(), nullptr);
    std::vector<std::string> names;
    for (const BuiltDictionary& file : set) {
        names.push_back(file.fileName);
        EXPECT_TRUE(file.bytes.empty());
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Celldata.dat",    "Regndata.dat",    "Actidata.dat",    "Appadata.dat",
                         "Armodata.dat",    "Bookdata.dat",    "Clotdata.dat",    "Contdata.dat",
                         "Doordata.dat",    "Ingrdata.dat",    "Creadata.dat",    "Speldata.dat",
                         "Alchdata.dat",    "Lighdata.dat",    "Lockdata.dat",    "Miscdata.dat",
                         "Probdata.dat",    "Repadata.dat",    "Weapdata.dat",    "Npc_data.dat",
                         "Racedata.dat",    "Clasdata.dat",    "Bsgndata.dat",    "Factdata.dat",
                         "Dialdata.dat",    "Gmstdata.dat",    "Txtbookdata.dat", "Txtclasdata.dat",
                         "Txtracedata.dat", "Txtskildata.dat", "Txtbsgndata.dat", "Txtinfodata.dat",
                         "Rangdata.dat",    "Txtmgefdata.dat", "Txtscptdata.dat"}));
}

TEST(DictionaryBuild, WritesAnEntryOnlyWhereBothVersionsHaveDifferentUsableTexts) {
    // Names the one file that may receive entries and its exact content. An empty expected builder
    // means that nothing at all may be written.
    struct Case {
        const char* name;
        PluginBuilder english;
        PluginBuilder french;
        const char* file;
        DatBuilder expected;
    };
    // Each slot is assigned first and its plugins filled afterwards. The assignment replaces the
    // whole case, so records added before it would be lost.
    std::vector<Case> cases(6);
    cases[0] = {"race descriptions are keyed by ID",
                {},
                {},
                "Txtracedata.dat",
                DatBuilder().triple("nord", "Tall.", "Grand.")};
    // The race name is the same in both versions, so Racedata.dat must stay empty and only the
    // description yields an entry.
    cases[0].english.object("RACE", "nord", "Nord").sub("DESC", "Tall.");
    cases[0].french.object("RACE", "nord", "Nord").sub("DESC", "Grand.");

    cases[1] = {"birthsign descriptions too",
                {},
                {},
                "Txtbsgndata.dat",
                DatBuilder().triple("lover", "Kiss.", "Baiser.")};
    cases[1].english.object("BSGN", "lover", "The Lover").sub("DESC", "Kiss.");
    cases[1].french.object("BSGN", "lover", "The Lover").sub("DESC", "Baiser.");

    cases[2] = {"game settings by ID, whole texts only",
                {},
                {},
                "Gmstdata.dat",
                DatBuilder().pair("Yes", "Oui")};
    // Only sYes qualifies: iLevel has no STRV, sOk reads the same in both versions and sEmpty has
    // no English text. The French records come in another order, so they have to be paired by ID,
    // although the entry written holds just the two texts.
    cases[2].english.record("GMST").text("NAME", "sYes").sub("STRV", "Yes");
    cases[2].english.record("GMST").text("NAME", "iLevel").sub("INTV", le32(3));
    cases[2].english.record("GMST").text("NAME", "sOk").sub("STRV", "OK");
    cases[2].english.record("GMST").text("NAME", "sEmpty").sub("STRV", "");
    cases[2].french.record("GMST").text("NAME", "sOk").sub("STRV", "OK");
    cases[2].french.record("GMST").text("NAME", "sEmpty").sub("STRV", "Vide");
    cases[2].french.record("GMST").text("NAME", "sYes").sub("STRV", "Oui");

    cases[3] = {"path grids add nothing to the cell dictionary", {}, {}, "Celldata.dat", {}};
    // The two names differ, so a pair made from them would show up as bytes in Celldata.dat.
    cases[3].english.record("PGRD").text("NAME", "Cellar");
    cases[3].french.record("PGRD").text("NAME", "Cave");

    cases[4] = {"a French record without a name subrecord", {}, {}, "Miscdata.dat", {}};
    // The French record is found by its ID but has no FNAM, so there is no text to pair with
    // "Cup".
    cases[4].english.object("MISC", "cup", "Cup");
    cases[4].french.record("MISC").text("NAME", "cup");

    cases[5] = {"a skill the skill table does not list",
                {},
                {},
                "Txtskildata.dat",
                DatBuilder().triple("block", "Block.", "Parer.")};
    // INDX is a position in the skill table: 0 gives the key "block", while 2 lies past its two
    // entries and is dropped, though both versions have a text for it.
    cases[5].english.record("SKIL").sub("INDX", le32(0)).sub("DESC", "Block.");
    cases[5].english.record("SKIL").sub("INDX", le32(2)).sub("DESC", "Run.");
    cases[5].french.record("SKIL").sub("INDX", le32(2)).sub("DESC", "Courir.");
    cases[5].french.record("SKIL").sub("INDX", le32(0)).sub("DESC", "Parer.");

    const TripleIndex skillTable(
        {{"block", "Block", "Parade"}, {"armorer", "Armorer", "Armurier"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both stores are temporaries that end with this statement, so the set read below must not
        // refer to their bytes.
        const auto set = buildDictionaries(storeOf(c.english), storeOf(c.french), &skillTable);
        EXPECT_EQ(fileNamed(set, c.file).bytes, c.expected.bytes());
        // An entry that lands in any other file fails the case too.
        for (const BuiltDictionary& file : set) {
            EXPECT_TRUE(file.fileName == c.file || file.bytes.empty()) << file.fileName;
        }
    }
}

TEST(DictionaryBuild, CountsWhatItLeavesOut) {
    PluginBuilder english;
    // cup gives the one entry written. rag has an empty French name, same reads alike in both
    // versions, cup_2 repeats the English text with another translation, and gone has no French
    // record. nameless has no French record either, but with no English text it isn't listed as
    // unmatched.
    english.object("MISC", "cup", "Cup");
    english.object("MISC", "rag", "Rag");
    english.object("MISC", "same", "Skooma");
    english.object("MISC", "cup_2", "Cup");
    english.object("MISC", "gone", "Lost");
    english.object("MISC", "nameless", "");
    english.record("SKIL").sub("INDX", le32(7)).sub("DESC", "Sneak.");
    PluginBuilder french;
    french.object("MISC", "cup", "Tasse");
    french.object("MISC", "rag", "");
    french.object("MISC", "same", "Skooma");
    french.object("MISC", "cup_2", "Gobelet");
    french.record("SKIL").sub("INDX", le32(7)).sub("DESC", "Discr\xE9tion.");
    // Without a skill table the SKIL record has no key, so it is counted in withoutKey although
    // both versions have a text.
    const auto set = buildDictionaries(storeOf(english), storeOf(french), nullptr);

    const BuiltDictionary& misc = fileNamed(set, "Miscdata.dat");
    EXPECT_EQ(misc.written, 1);
    EXPECT_EQ(misc.untranslated, 1);
    EXPECT_EQ(misc.identical, 1);
    ASSERT_EQ(misc.unmatched.size(), 1u);
    EXPECT_EQ(misc.unmatched[0].id, "gone");
    // Record numbers start at 1 for cup here, which makes gone the fifth.
    EXPECT_EQ(misc.unmatched[0].record, 5);
    ASSERT_EQ(misc.conflicts.size(), 1u);
    // Names are keyed by their English text, so the first translation of "Cup" is kept and the
    // later one is reported with the ID of the record that brought it.
    EXPECT_EQ(misc.conflicts[0].key, "Cup");
    EXPECT_EQ(misc.conflicts[0].kept, "Tasse");
    EXPECT_EQ(misc.conflicts[0].ignored, "Gobelet");
    EXPECT_EQ(misc.conflicts[0].id, "cup_2");
    EXPECT_EQ(fileNamed(set, "Txtskildata.dat").withoutKey, 1);
}

} // namespace
} // namespace tradorel
