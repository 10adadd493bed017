/*
 * Tests the commands that print a dictionary as tab-separated text, read it back and count its
 * entries, along with their usage errors. A dictionary is a run of strings, each after a four-byte
 * length, grouped in twos or threes; nothing in the bytes tells which, so the shape comes from the
 * file name, a flag or the header of the text. DatBuilder writes the expected or damaged bytes,
 * and the commands run in a temporary home. Exit code 1 goes with files that are missing or cut, 2
 * with bad input lines and wrong usage.
 */
#include "cli/ExamplePlugin.h"
#include "support/CliRunner.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>
#include <sstream>

namespace tradorel::test {
namespace {

using namespace std::string_view_literals;

std::string path(const HomeFixture& fixture, std::string_view name) {
    return (fixture.home / name).string();
}

TEST(DictDump, PrintsEveryTextAsEscapedUtf8InTheShapeTheNameOrAFlagGives) {
    HomeFixture fixture;
    // The entries cover what needs care in the output: accents, two empty strings, the escaped
    // characters, and bytes 81 and 80, of which the second is the euro sign in Windows-1252. The
    // letter after \xE9 is written \x65 because a plain e would be read as part of the escape. The
    // sv suffix keeps the zero byte and what follows it; a plain literal would end there.
    const DatBuilder pairs = DatBuilder()
                                 .pair("Iron Sword", "\xC9p\xE9\x65 de fer")
                                 .pair("", "")
                                 .pair("a\\b\tc\rd\ne", "\x81\x80")
                                 .pair("ab\0cd"sv, "x");
    const DatBuilder triples = DatBuilder().triple("book_1", "Day 1.\r\n", "Jour 1.\r\n");
    // The same triples go under three names: two that the program knows as triples, and odd.dat,
    // for which a flag is given. Skildata.dat is also read with --pairs, so that the flag
    // contradicts the name.
    pairs.writeTo(fixture.home / "Weapdata.dat");
    triples.writeTo(fixture.home / "Txtbookdata.dat");
    triples.writeTo(fixture.home / "Skildata.dat");
    triples.writeTo(fixture.home / "odd.dat");

    const std::string pairTsv = "vo\tvf\n"
                                "Iron Sword\t\xC3\x89p\xC3\xA9\x65 de fer\n"
                                "\t\n"
                                "a\\\\b\\tc\\rd\\ne\t\xC2\x81\xE2\x82\xAC\n"
                                "ab\\0cd\tx\n";
    const std::string tripleTsv = "key\tvo\tvf\nbook_1\tDay 1.\\r\\n\tJour 1.\\r\\n\n";
    const struct {
        std::vector<std::string> words;
        std::string out;
    } cases[] = {
        {{"dict", "dump", path(fixture, "Weapdata.dat")}, pairTsv},
        {{"dict", "dump", path(fixture, "Txtbookdata.dat")}, tripleTsv},
        {{"dict", "dump", path(fixture, "Skildata.dat")}, tripleTsv},
        {{"dict", "dump", path(fixture, "odd.dat"), "--triples"}, tripleTsv},
        {{"dict", "dump", path(fixture, "Skildata.dat"), "--pairs"},
         "vo\tvf\nbook_1\tDay 1.\\r\\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.back());
        const CliRun run = runCli(c.words, fixture);
        EXPECT_EQ(run.out, c.out);
        // A triple file read as pairs leaves one string over.
        EXPECT_EQ(run.code, c.words.back() == "--pairs" ? 1 : 0) << run.err;
    }
}

TEST(DictDump, ReportsWhereTheBytesStopFormingWholeEntries) {
    HomeFixture fixture;
    const auto file = fixture.home / "Miscdata.dat";
    // The pair takes 4 + 3 + 4 + 5 = 16 bytes, so entry 2 starts at position 16. "Key" brings the
    // file to 23 bytes, the length 9 to 27, and the two bytes of "Cl" to 29, well short of the
    // nine announced. The position reported is where the broken entry starts, not where the bytes
    // run out.
    DatBuilder().pair("Cup", "Tasse").text("Key").count(9).raw("Cl").writeTo(file);
    const CliRun run = runCli({"dict", "dump", file.string()}, fixture);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "vo\tvf\nCup\tTasse\n");
    EXPECT_EQ(run.err, "FICHIER INCOMPLET OU D'UNE AUTRE FORME :\n" + file.string() +
                           "\nLU EN PAIRES, L'ENTRÉE 2 EST COUPÉE À LA POSITION 16 (FICHIER DE "
                           "29 OCTETS).\n");

    const auto missing = fixture.home / "Missing.dat";
    const CliRun absent = runCli({"dict", "dump", missing.string()}, fixture);
    EXPECT_EQ(absent.code, 1);
    EXPECT_EQ(absent.err, "IMPOSSIBLE DE LIRE LE FICHIER :\n" + missing.string() + "\n");
    // Asking for a missing file must not create it.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// Dump then import gives every file back byte for byte: the dictionaries built from the example
// plugins (accented names, long texts with line breaks) and files made to hold what is rare.
TEST(DictImport, ReversesDumpByteForByte) {
    HomeFixture fixture;
    test::writeFile(fixture.home / "en.esp", test::gullRock(Language::English, Language::English));
    test::writeFile(fixture.home / "fr.esp", test::gullRock(Language::French, Language::French));
    const auto built = fixture.home / "built";
    ASSERT_EQ(runCli({"dict", "build", "--vo", path(fixture, "en.esp"), "--vf",
                      path(fixture, "fr.esp"), "-o", built.string()},
                     fixture)
                  .code,
              0);
    // A backslash followed by a t has to stay distinct from a real tab, so the backslash itself
    // must be escaped. Bytes 81, 8D, 8F, 90 and 9D have no character in Windows-1252 and still
    // have to come back unchanged.
    DatBuilder()
        .pair("", "")
        .pair("\\t is not a tab", "\t\r\n\\")
        .pair("zero\0inside"sv, "\0"sv)
        .pair("\x81\x8D\x8F\x90\x9D", "\xFF\xA0")
        .writeTo(built / "Rare.dat");
    DatBuilder().triple("", "", "").triple("k", "\r\n", "\xE9").writeTo(built / "Txtrare.dat");

    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(built)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        const CliRun dump = runCli({"dict", "dump", entry.path().string()}, fixture);
        ASSERT_EQ(dump.code, 0) << dump.err;
        test::writeFile(fixture.home / "dump.tsv", dump.out);
        // The copy and dump.tsv go into the home, not into the folder being walked, where new
        // files could turn up in the loop and upset the count.
        const auto copy = fixture.home.path() / entry.path().filename();
        const CliRun import =
            runCli({"dict", "import", path(fixture, "dump.tsv"), "-o", copy.string()}, fixture);
        ASSERT_EQ(import.code, 0) << import.err;
        const std::string original = test::readFile(entry.path());
        EXPECT_TRUE(test::readFile(copy) == original)
            << test::firstDifference(test::readFile(copy), original);
    }
    // The 35 files that the build writes plus the two made by hand. The count also catches a loop
    // that ran over too few files.
    EXPECT_EQ(files, 37);
}

TEST(DictImport, RefusesEveryBadLineWithItsNumberAndWritesNothing) {
    HomeFixture fixture;
    const auto target = fixture.home / "Miscdata.dat";
    const struct {
        const char* name;
        std::string tsv;
        std::string err;
    } cases[] = {
        {"unknown header", "nom_vo\tnom_vf\nCup\tTasse\n",
         "ligne 1 : EN-TÊTE INCONNU : vo, vf (PAIRES) OU key, vo, vf (TRIPLETS) ATTENDU, "
         "SÉPARÉS PAR DES TABULATIONS.\n"},
        {"empty file", "",
         "ligne 1 : EN-TÊTE INCONNU : vo, vf (PAIRES) OU key, vo, vf (TRIPLETS) ATTENDU, "
         "SÉPARÉS PAR DES TABULATIONS.\n"},
        {"every bad line",
         "vo\tvf\r\n"
         "Cup\tTasse\r\n"
         "Key\t\xE2\x80\x8B\r\n" // 3: a character Windows-1252 cannot hold
         "Pot\r\n"               // 4: one field
         "\r\n"                  // empty: ignored
         "Pan\tPo\\ele\n"        // 6: unknown escape
         "A\tB\tC\n"             // 7: three fields
         "\xC3\x28\tx\n",        // 8: not UTF-8
         "ligne 3 (vf) : CARACTÈRE NON AUTORISÉ : LE TEXTE DOIT S'ÉCRIRE EN WINDOWS-1252.\n"
         "ligne 4 : 2 CHAMPS ATTENDUS, 1 TROUVÉS.\n"
         "ligne 6 (vf) : SÉQUENCE INCONNUE APRÈS UNE BARRE OBLIQUE INVERSE (SEULES \\\\ \\t \\r "
         "\\n ET \\0 SONT ADMISES).\n"
         "ligne 7 : 2 CHAMPS ATTENDUS, 3 TROUVÉS.\n"
         "ligne 8 (vo) : TEXTE ILLISIBLE : LE FICHIER DOIT ÊTRE ENREGISTRÉ EN UTF-8.\n"},
        {"trailing backslash", "key\tvo\tvf\nk\\\tv\tf\n",
         "ligne 2 (key) : SÉQUENCE INCONNUE APRÈS UNE BARRE OBLIQUE INVERSE (SEULES \\\\ \\t "
         "\\r \\n ET \\0 SONT ADMISES).\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeFile(fixture.home / "in.tsv", c.tsv);
        const CliRun run =
            runCli({"dict", "import", path(fixture, "in.tsv"), "-o", target.string()}, fixture);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.err, c.err);
        // The target is shared by all the cases, so a single one that wrote it would also fail
        // those after it.
        EXPECT_FALSE(std::filesystem::exists(target));
    }
}

TEST(DictImport, TakesTheShapeFromTheHeaderAndWarnsWhenTheNameSaysOtherwise) {
    HomeFixture fixture;
    // The text opens with the UTF-8 byte order mark, which must be dropped or the first column
    // would not be read as "key". The last row has no line break and still counts as an entry.
    test::writeFile(fixture.home / "in.tsv",
                    "\xEF\xBB\xBFkey\tvo\tvf\nk\tCup\tTasse \xC3\xA0 th\xC3\xA9");
    const auto target = fixture.home / "Miscdata.dat";
    const CliRun run =
        runCli({"dict", "import", path(fixture, "in.tsv"), "-o", target.string()}, fixture);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "attention : un fichier nomme ainsi contient d'ordinaire des paires, "
                       "l'entete donne des triplets.\n1 entree ecrite dans " +
                           target.string() + "\n");
    // The header decides: triples are written although the name suggests pairs, and the accents go
    // back to one byte each, C3 A9 to E9.
    EXPECT_EQ(test::readFile(target), DatBuilder().triple("k", "Cup", "Tasse \xE0 th\xE9").bytes());
}

TEST(DictStats, CountsEntriesDuplicatesAndEqualTextsOfEveryFile) {
    HomeFixture fixture;
    // "Gull Rock" comes twice, which makes one duplicate even though the translations differ, and
    // "Balmora" is its own translation, which makes one equal. In the skill table, "A" and "A" are
    // equal while the key plays no part.
    DatBuilder()
        .pair("Balmora", "Balmora")
        .pair("Gull Rock", "Rocher")
        .pair("Gull Rock", "Roc")
        .writeTo(fixture.home / "data" / "Celldata.dat");
    DatBuilder()
        .triple("acrobatics", "Acrobatics", "Acrobatie")
        .triple("alchemy", "A", "A")
        .writeTo(fixture.home / "data" / "Skildata.dat");
    // A lone string after one whole pair: one entry is counted and cut_at gives 16, the end of
    // that pair. Unlike dump, stats still returns 0.
    DatBuilder().pair("Cup", "Tasse").text("cut").writeTo(fixture.home / "data" / "Miscdata.dat");
    test::writeFile(fixture.home / "data" / "notes.txt", "not a dictionary");
    DatBuilder().pair("FFFF", "FFFF").writeTo(fixture.home / "dataextra" / "Extradata.dat");

    const CliRun run = runCli({"dict", "stats"}, fixture);
    EXPECT_EQ(run.code, 0) << run.err;
    // Files are listed by name within each folder, not in the order they were written, and
    // notes.txt is left out.
    EXPECT_EQ(run.out, "file\tshape\tentries\tduplicates\tequal\tcut_at\n"
                       "data/Celldata.dat\tpairs\t3\t1\t1\t\n"
                       "data/Miscdata.dat\tpairs\t1\t0\t0\t16\n"
                       "data/Skildata.dat\ttriples\t2\t0\t1\t\n"
                       "dataextra/Extradata.dat\tpairs\t1\t0\t1\t\n");

    std::filesystem::remove_all(fixture.home / "dataextra");
    // The folder given with --home exists but holds neither dictionary folder. The fixture's own
    // home still has its data folder, so the paths in the message show that --home was followed.
    std::filesystem::create_directories(fixture.home / "bare");
    const CliRun other = runCli({"dict", "stats", "--home", path(fixture, "bare")}, fixture);
    EXPECT_EQ(other.code, 1);
    EXPECT_EQ(other.err, "dossier absent : " + path(fixture, "bare/data") +
                             "\ndossier absent : " + path(fixture, "bare/dataextra") + "\n");
}

TEST(DictCommand, UsageErrors) {
    HomeFixture fixture;
    // None of the files named here exist. The words are checked before any file is opened,
    // otherwise some cases would end with code 1 and a message about reading. --force and --vo are
    // options of dict build, and the last two cases show that they are refused elsewhere, not
    // silently ignored.
    const struct {
        std::vector<std::string> words;
        std::string err;
    } cases[] = {
        {{"dict"}, "tradorel-cli: dict takes dump, import, build or stats (see --help)\n"},
        {{"dict", "show"}, "tradorel-cli: dict takes dump, import, build or stats (see --help)\n"},
        {{"dict", "dump"},
         "tradorel-cli: dict dump takes one .dat file and at most one of "
         "--pairs and --triples (see --help)\n"},
        {{"dict", "dump", "a.dat", "--pairs", "--triples"},
         "tradorel-cli: dict dump takes one .dat file and at most one of --pairs and --triples "
         "(see --help)\n"},
        {{"dict", "import", "a.tsv"},
         "tradorel-cli: dict import takes one TSV file and -o FILE.dat (see --help)\n"},
        {{"dict", "build", "--vo", "a.esp", "-o", "out"},
         "tradorel-cli: dict build takes --vo ENGLISH.esp --vf FRENCH.esp -o DIR (see --help)\n"},
        {{"dict", "stats", "extra"}, "tradorel-cli: dict stats takes no operand (see --help)\n"},
        {{"dict", "dump", "a.dat", "--force"},
         "tradorel-cli: option --force does not apply to dict dump (see --help)\n"},
        {{"dict", "import", "a.tsv", "-o", "a.dat", "--vo", "x.esp"},
         "tradorel-cli: option --vo does not apply to dict import (see --help)\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli(c.words, fixture);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_NE(runCli({"--help"}, fixture).out.find("dict build --vo ENGLISH.esp"),
              std::string::npos);
}

} // namespace
} // namespace tradorel::test
