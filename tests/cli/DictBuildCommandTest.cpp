/*
 * Checks the command that pairs an English plugin with its French version and writes one
 * dictionary file per category. Most tests build both plugins in a temporary home, run the command
 * and compare its report and files with exact expected text; two also translate the English plugin
 * with the result, which closes the loop. The helpers at the end read names straight from the
 * record store, so that the test on real plugins can compare records without going through the
 * program's own listing. Plugins have to be written as en.esp and fr.esp before the words from
 * buildWords are run.
 */
#include "cli/ExamplePlugin.h"
#include "dictionary/CategoryTable.h"
#include "dictionary/Dialogue.h"
#include "format/PluginReader.h"
#include "format/RecordAccess.h"
#include "support/CliRunner.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>
#include <sstream>

namespace tradorel::test {
namespace {

// Both plugin names are fixed, so a test that writes only one of them exercises the unreadable
// file case. The words come back by value, which lets a caller append an option such as --force.
std::vector<std::string> buildWords(const HomeFixture& fixture,
                                    const std::filesystem::path& folder) {
    return {"dict", "build",
            "--vo", (fixture.home / "en.esp").string(),
            "--vf", (fixture.home / "fr.esp").string(),
            "-o",   folder.string()};
}

// Twelve bytes: the interior flag, then x and y, four bytes each. The coordinates identify an
// outdoor cell; for an interior they are stored but play no part in the matching tested below.
std::string cellData(bool interior, int x, int y) {
    return le32(interior ? 1 : 0) + le32(x) + le32(y);
}

// The dictionaries built from an English plugin and its French version give `translate` all
// it needs: the English plugin comes out with the French version's names, game setting and
// cell references (its long texts are the text window's business and stay English).
TEST(DictBuild, ItsDictionariesTranslateTheEnglishPluginIntoTheFrenchNames) {
    HomeFixture fixture;
    test::writeFile(fixture.home / "en.esp", test::gullRock(Language::English, Language::English));
    test::writeFile(fixture.home / "fr.esp", test::gullRock(Language::French, Language::French));
    // The build writes into the home's own data folder, which is where the translate run below
    // finds its dictionaries without being told.
    const auto data = fixture.home / "data";
    const CliRun build = runCli(buildWords(fixture, data), fixture);
    ASSERT_EQ(build.code, 0) << build.err;
    // A file is written for each category even when it has nothing to hold. Of the 35, twelve name
    // files and three text files have entries, which leaves the 20 empty ones of the last line. A
    // name that is the same in both languages is counted as "identique", apart from the pairs.
    EXPECT_EQ(build.out, "Celldata.dat (Cellule) : 3 paires\n"
                         "Regndata.dat (R\xC3\xA9gion) : 1 paire\n"
                         "Actidata.dat (Activateur) : 0 paire\n"
                         "Appadata.dat (Appareil) : 0 paire\n"
                         "Armodata.dat (Armure) : 0 paire\n"
                         "Bookdata.dat (Livre) : 1 paire\n"
                         "Clotdata.dat (Habit) : 0 paire\n"
                         "Contdata.dat (Container) : 1 paire\n"
                         "Doordata.dat (Porte) : 2 paires\n"
                         "Ingrdata.dat (Ingr\xC3\xA9"
                         "dient) : 0 paire\n"
                         "Creadata.dat (Cr\xC3\xA9"
                         "ature) : 0 paire\n"
                         "Speldata.dat (Sort) : 0 paire\n"
                         "Alchdata.dat (Alchimie) : 0 paire\n"
                         "Lighdata.dat (Lumi\xC3\xA8re) : 1 paire\n"
                         "Lockdata.dat (Crochet) : 0 paire\n"
                         "Miscdata.dat (Objets divers) : 1 paire\n"
                         "Probdata.dat (Sonde) : 0 paire\n"
                         "Repadata.dat (Objets de r\xC3\xA9paration) : 0 paire\n"
                         "Weapdata.dat (Arme) : 1 paire\n"
                         "Npc_data.dat (PNJ) : 1 paire, 1 identique\n"
                         "Racedata.dat (Race) : 0 paire\n"
                         "Clasdata.dat (Classe) : 1 paire\n"
                         "Bsgndata.dat (Signe de naissance) : 0 paire\n"
                         "Factdata.dat (Faction) : 0 paire\n"
                         "Dialdata.dat (Sujet) : 1 paire\n"
                         "Gmstdata.dat (Game settings) : 1 paire\n"
                         "Txtbookdata.dat (Livre) : 1 texte\n"
                         "Txtclasdata.dat (Classe) : 1 texte\n"
                         "Txtracedata.dat (Race) : 0 texte\n"
                         "Txtskildata.dat (Comp\xC3\xA9tence) : 0 texte\n"
                         "Txtbsgndata.dat (Signe de naissance) : 0 texte\n"
                         "Txtinfodata.dat (Dialogues) : 1 texte\n"
                         "Rangdata.dat (Rangs de faction) : 0 paire\n"
                         "Txtmgefdata.dat (Effets magiques) : 0 texte\n"
                         "Txtscptdata.dat (Messages de script) : 0 texte\n"
                         "35 fichiers ecrits dans " +
                             data.string() + ", dont 20 vides\n");

    const auto target = fixture.home / "out.esp";
    const CliRun translate =
        runCli({"translate", (fixture.home / "en.esp").string(), "-o", target.string()}, fixture);
    ASSERT_EQ(translate.code, 0) << translate.err;
    // The first argument sets the language of the names and the second that of the long texts, so
    // this is the English plugin with French names only.
    const std::string expected = test::gullRock(Language::French, Language::English);
    const std::string actual = test::readFile(target);
    // Comparing inside EXPECT_TRUE keeps two whole binary files out of the failure message;
    // firstDifference gives the place instead.
    EXPECT_TRUE(actual == expected) << test::firstDifference(actual, expected);
}

TEST(DictBuild, ReportsWhatItCouldNotMatchOrHadToLeaveOut) {
    HomeFixture fixture;
    PluginBuilder english;
    // Two objects share the name "Cup" but are translated differently, and a dictionary keyed by
    // the English name can hold just one. The first English record decides: "Tasse" is kept and
    // "Gobelet" reported as a conflict, although the French plugin holds cup_2 first.
    english.object("MISC", "cup", "Cup");
    english.object("MISC", "cup_2", "Cup");
    english.object("MISC", "coin", "Lost Coin");
    english.object("MISC", "skooma", "Skooma");
    english.object("MISC", "rag", "Rag");
    // Same id as the lost MISC coin. Records are matched by tag and id together, so this weapon
    // finds its partner while the MISC one is reported as unmatched.
    english.object("WEAP", "coin", "Coin Blade");
    // Outdoor cells are matched by their coordinates and interiors by their rank among interiors.
    // Dock finds Quai at (2, -1) and Farm finds nothing at (1, 1). Cellar is the first interior on
    // its side and meets Cave, despite the different x and y; Attic, the second, has no partner.
    // Nowhere lacks DATA, so there is nothing to match it by.
    english.record("CELL").text("NAME", "Farm").sub("DATA", cellData(false, 1, 1));
    english.record("CELL").text("NAME", "Cellar").sub("DATA", cellData(true, 0, 0));
    english.record("CELL").text("NAME", "Attic").sub("DATA", cellData(true, 0, 0));
    english.record("CELL").text("NAME", "Dock").sub("DATA", cellData(false, 2, -1));
    english.record("CELL").text("NAME", "Nowhere");
    english.record("GMST").text("NAME", "sGone").sub("STRV", "Gone");
    // The skill is present on both sides, but its description needs a key from a skill table.
    // There is none in this home or in the built folder, so it is counted as "sans cle".
    english.record("SKIL").sub("INDX", le32(3)).sub("DESC", "Jumping.");
    english.object("BOOK", "tome", "Tome").sub("TEXT", "Hello.");

    PluginBuilder french;
    french.object("BOOK", "tome", "Tome").sub("TEXT", "Bonjour.");
    french.record("SKIL").sub("INDX", le32(3)).sub("DESC", "Sauter.");
    french.record("CELL").text("NAME", "Quai").sub("DATA", cellData(false, 2, -1));
    french.record("CELL").text("NAME", "Cave").sub("DATA", cellData(true, 5, 5));
    // The partner exists but has no name: this counts as "sans traduction", not as a missing
    // match.
    french.object("MISC", "rag", "");
    french.object("MISC", "skooma", "Skooma");
    french.object("MISC", "cup_2", "Gobelet");
    french.object("MISC", "cup", "Tasse");
    french.object("MISC", "cup", "Tasse en bois"); // a second record: the first one counts
    // The literal is cut after \xE8 since the c that follows is a hex digit and would be read as
    // part of the escape.
    french.object("WEAP", "coin",
                  "Lame-pi\xE8"
                  "ce");
    english.write(fixture.home / "en.esp");
    french.write(fixture.home / "fr.esp");

    const auto folder = fixture.home / "built";
    const CliRun run = runCli(buildWords(fixture, folder), fixture);
    ASSERT_EQ(run.code, 0) << run.err;
    // Only Celldata, Miscdata, Weapdata and Txtbookdata receive entries, hence 31 empty files out
    // of 35. Bookdata is among the empty ones although "Tome" was matched, because an identical
    // name is counted but not written.
    EXPECT_EQ(run.out, "Celldata.dat (Cellule) : 2 paires\n"
                       "  sans correspondance en VF : CELL Farm (1, 1)\n"
                       "  sans correspondance en VF : CELL Attic (interieur 2)\n"
                       "  sans correspondance en VF : CELL Nowhere (sans DATA)\n"
                       "Regndata.dat (R\xC3\xA9gion) : 0 paire\n"
                       "Actidata.dat (Activateur) : 0 paire\n"
                       "Appadata.dat (Appareil) : 0 paire\n"
                       "Armodata.dat (Armure) : 0 paire\n"
                       "Bookdata.dat (Livre) : 0 paire, 1 identique\n"
                       "Clotdata.dat (Habit) : 0 paire\n"
                       "Contdata.dat (Container) : 0 paire\n"
                       "Doordata.dat (Porte) : 0 paire\n"
                       "Ingrdata.dat (Ingr\xC3\xA9"
                       "dient) : 0 paire\n"
                       "Creadata.dat (Cr\xC3\xA9"
                       "ature) : 0 paire\n"
                       "Speldata.dat (Sort) : 0 paire\n"
                       "Alchdata.dat (Alchimie) : 0 paire\n"
                       "Lighdata.dat (Lumi\xC3\xA8re) : 0 paire\n"
                       "Lockdata.dat (Crochet) : 0 paire\n"
                       "Miscdata.dat (Objets divers) : 1 paire, 1 identique, 1 sans traduction, "
                       "1 conflit\n"
                       "  sans correspondance en VF : MISC coin\n"
                       "  conflit : Cup -> Tasse garde, Gobelet ignore (cup_2)\n"
                       "Probdata.dat (Sonde) : 0 paire\n"
                       "Repadata.dat (Objets de r\xC3\xA9paration) : 0 paire\n"
                       "Weapdata.dat (Arme) : 1 paire\n"
                       "Npc_data.dat (PNJ) : 0 paire\n"
                       "Racedata.dat (Race) : 0 paire\n"
                       "Clasdata.dat (Classe) : 0 paire\n"
                       "Bsgndata.dat (Signe de naissance) : 0 paire\n"
                       "Factdata.dat (Faction) : 0 paire\n"
                       "Dialdata.dat (Sujet) : 0 paire\n"
                       "Gmstdata.dat (Game settings) : 0 paire\n"
                       "  sans correspondance en VF : GMST sGone\n"
                       "Txtbookdata.dat (Livre) : 1 texte\n"
                       "Txtclasdata.dat (Classe) : 0 texte\n"
                       "Txtracedata.dat (Race) : 0 texte\n"
                       "Txtskildata.dat (Comp\xC3\xA9tence) : 0 texte, 1 sans cle (pas de table "
                       "des competences Skildata.dat)\n"
                       "Txtbsgndata.dat (Signe de naissance) : 0 texte\n"
                       "Txtinfodata.dat (Dialogues) : 0 texte\n"
                       "Rangdata.dat (Rangs de faction) : 0 paire\n"
                       "Txtmgefdata.dat (Effets magiques) : 0 texte\n"
                       "Txtscptdata.dat (Messages de script) : 0 texte\n"
                       "35 fichiers ecrits dans " +
                           folder.string() + ", dont 31 vides\n");
    // The pairs stand in the order of the English plugin, although the French one holds Quai
    // before Cave.
    EXPECT_EQ(test::readFile(folder / "Celldata.dat"),
              DatBuilder().pair("Cellar", "Cave").pair("Dock", "Quai").bytes());
    EXPECT_EQ(test::readFile(folder / "Miscdata.dat"), DatBuilder().pair("Cup", "Tasse").bytes());
}

// The skill descriptions are keyed by the skill table of the folder being built, else by the
// program's own; files already there stay unless --force is given.
TEST(DictBuild, KeepsExistingFilesUnlessForcedAndKeysSkillsByTheNearestSkillTable) {
    HomeFixture fixture;
    PluginBuilder english;
    english.record("SKIL").sub("INDX", le32(1)).sub("DESC", "Run.");
    PluginBuilder french;
    french.record("SKIL").sub("INDX", le32(1)).sub("DESC", "Courir.");
    english.write(fixture.home / "en.esp");
    french.write(fixture.home / "fr.esp");
    const auto folder = fixture.home / "built";
    std::filesystem::create_directories(folder);
    // A skill's INDX is its place in the table, counted from 0. The filler entry "a" takes place
    // 0, so INDX 1 picks the second entry. The two tables differ only in that key, which tells
    // afterwards which of them was used.
    DatBuilder()
        .triple("a", "A", "A")
        .triple("home_key", "Athletics", "Athl\xE9tisme")
        .writeTo(fixture.home / "data" / "Skildata.dat");
    DatBuilder()
        .triple("a", "A", "A")
        .triple("own_key", "Athletics", "Athl\xE9tisme")
        .writeTo(folder / "Skildata.dat");
    // This one file is enough to stop the build. Skildata.dat is in the folder too but is not
    // named in the refusal, since the build reads that table and does not write it.
    test::writeFile(folder / "Celldata.dat", "kept");

    const CliRun refused = runCli(buildWords(fixture, folder), fixture);
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "FICHIERS DÉJÀ PRÉSENTS, RIEN N'A ÉTÉ ÉCRIT (--force POUR LES "
                           "REMPLACER) :\n" +
                               (folder / "Celldata.dat").string() + "\n");
    EXPECT_EQ(test::readFile(folder / "Celldata.dat"), "kept");
    // The check for existing files comes before any writing, so not even the files that were
    // missing have appeared.
    EXPECT_FALSE(std::filesystem::exists(folder / "Txtskildata.dat"));

    auto forced = buildWords(fixture, folder);
    forced.push_back("--force");
    ASSERT_EQ(runCli(forced, fixture).code, 0);
    // The plugins have no cells, so the forced build replaces "kept" with an empty file.
    EXPECT_EQ(test::readFile(folder / "Celldata.dat"), "");
    EXPECT_EQ(test::readFile(folder / "Txtskildata.dat"),
              DatBuilder().triple("own_key", "Run.", "Courir.").bytes());

    // With the folder's own table gone, the one in the home's data folder takes over. The same
    // words are run again, and they still need --force because the previous run left its files
    // there.
    std::filesystem::remove(folder / "Skildata.dat");
    const CliRun fromHome = runCli(forced, fixture);
    ASSERT_EQ(fromHome.code, 0);
    EXPECT_EQ(test::readFile(folder / "Txtskildata.dat"),
              DatBuilder().triple("home_key", "Run.", "Courir.").bytes());
    EXPECT_EQ(fromHome.out.find("sans cle"), std::string::npos) << fromHome.out;
}

TEST(DictBuild, RefusesAPluginItCannotRead) {
    HomeFixture fixture;
    // Only the English plugin is written. The build has to fail on the French one before it
    // creates the output folder.
    test::writeFile(fixture.home / "en.esp", test::gullRock(Language::English, Language::English));
    const auto folder = fixture.home / "built";
    const CliRun run = runCli(buildWords(fixture, folder), fixture);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err,
              "IMPOSSIBLE DE LIRE LE FICHIER :\n" + (fixture.home / "fr.esp").string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// The category of a record that gets a row: greetings, journal and other DIAL records
// that are not topics have none.
const Category* rowCategory(const RecordStore& store, std::int32_t record) {
    const Category* category = findCategoryByTag(recordTag(store, record));
    // Topics and other dialogue records share one tag, so the tag alone is not enough and the
    // record itself has to be asked. The null check comes first because a tag without a category
    // gives no pointer to follow.
    if (category && category->filter == RecordFilter::Topics && !isTopic(store, record)) {
        return nullptr;
    }
    return category;
}

// The name each record of the categories holds, by record number; empty for the others.
std::vector<std::string> namesOf(const RecordStore& store) {
    // Sized up front so that the record number is the index. Records without a category or without
    // the name subrecord keep their empty string, and two lists from matching plugins can be
    // compared entry by entry.
    std::vector<std::string> names(store.recordCount());
    for (std::int32_t record = 0; record <= store.lastRecordNumber(); ++record) {
        if (const Category* category = rowCategory(store, record)) {
            const std::int32_t offset = findSubrecord(store, record, category->nameSubrecord);
            if (offset != kNotFound) {
                names[static_cast<std::size_t>(record)] = peekRecordString(
                    store, record, subrecordAt(store.block(record), offset)->nameText());
            }
        }
    }
    return names;
}

// Real plugins against a French version made in code (every name but path grids' given a
// suffix): the dictionaries built from the two bring the English plugin to the same names.
TEST(DictBuild, RealPluginsGetTheNamesOfTheirRenamedVersion) {
    const auto corpus = test::corpusDir();
    if (corpus.empty()) {
        GTEST_SKIP() << "the corpus of real plugins is not beside the sources";
    }
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        RecordStore english;
        // A true result from readPluginIntoStore means the read failed. Such files are passed
        // over, and so are masters.
        if (readPluginIntoStore(entry.path(), english) || english.isMaster) {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        // A new home for each plugin: the dictionaries of the previous one would make the build
        // refuse to write, and could lend their names to this translation.
        HomeFixture fixture;
        // Works on a copy of the store that is renamed in place. No record is added, removed or
        // moved, so record numbers mean the same in both versions.
        RecordStore french = english;
        for (std::int32_t record = 1; record <= french.lastRecordNumber(); ++record) {
            const Category* category = rowCategory(french, record);
            // A record without a category gets kNotFound here, which also guards the use of
            // category on the next line.
            const std::int32_t offset =
                category ? findSubrecord(french, record, category->nameSubrecord) : kNotFound;
            if (offset != kNotFound && category->recordTag != "PGRD") {
                const Subrecord name = *subrecordAt(french.block(record), offset);
                const std::string text = peekRecordString(french, record, name.nameText());
                // Empty names stay empty. Any other gains the suffix, for example "Cup" becomes
                // "Cup vf", so no name is the same in both versions.
                if (!text.empty()) {
                    rewriteSubrecordText(french, record, offset, name.nameText(), text + " vf");
                }
            }
        }
        std::string frenchBytes;
        for (const std::string& block : french.copyBlocks()) {
            frenchBytes += block;
        }
        // The English side is the original file's bytes, not the store written out again, so the
        // program reads exactly what the plugin holds.
        test::writeFile(fixture.home / "en.esp", test::readFile(entry.path()));
        test::writeFile(fixture.home / "fr.esp", frenchBytes);
        const CliRun build = runCli(buildWords(fixture, fixture.home / "data"), fixture);
        ASSERT_EQ(build.code, 0) << build.err;
        // Both versions have the same records, so each name must find its partner.
        EXPECT_EQ(build.out.find("sans correspondance"), std::string::npos) << build.out;
        const auto target = fixture.home / "out.esp";
        ASSERT_EQ(runCli({"translate", (fixture.home / "en.esp").string(), "-o", target.string()},
                         fixture)
                      .code,
                  0);
        RecordStore translated;
        ASSERT_FALSE(readPluginIntoStore(target, translated));
        std::vector<std::string> expected = namesOf(french);
        std::vector<std::string> actual = namesOf(translated);
        for (std::int32_t record = 1; record <= french.lastRecordNumber(); ++record) {
            // Path grids kept their English names in the French version. Clearing them on both
            // sides leaves them out of the comparison, whatever the translation did with them.
            if (recordTag(french, record) == "PGRD") {
                expected[static_cast<std::size_t>(record)].clear();
                actual[static_cast<std::size_t>(record)].clear();
            }
        }
        EXPECT_EQ(actual, expected);
    }
}

} // namespace
} // namespace tradorel::test
