/*
 * Runs the command line through runCli on a home folder built for the test and checks exit codes,
 * standard error and the bytes left on disk. A typical test builds a plugin in memory, writes it
 * beside the dictionaries it needs, runs translate, then compares the output with a second
 * PluginBuilder holding the wanted result. Edits address a row by tab and record number, so those
 * numbers depend on the order in which records were added to the builder. Exit code 1 stands for a
 * file that cannot be used, 2 for refused edits or bad usage, 3 for a master file.
 */
#include "format/PluginReader.h"
#include "format/RecordAccess.h"
#include "support/CliRunner.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace tradorel::test {
namespace {

// Edits and expected messages refer to these records by position, counted from 1: cup is 1, helm
// 2, the Balmora cell 3 and axe 4. Adding or reordering a record shifts the numbers in the edits
// tables, in the refusal messages and in the header count test.
PluginBuilder shop() {
    PluginBuilder plugin;
    plugin.object("MISC", "cup", "Cup");
    plugin.object("ARMO", "helm", "Helm");
    plugin.record("CELL").text("NAME", "Balmora");
    plugin.object("WEAP", "axe", "Axe");
    return plugin;
}

// Two sources of names meet in one save: cup and helm are renamed by the edits, axe by the
// dictionary. The cell has neither and must come out unchanged.
TEST(TranslateCommand, AppliesEditsThenSavesAsSaveAsDoes) {
    HomeFixture fixture;
    fixture.dictionary("Weapdata.dat", {{"Axe", "Hache"}});
    const auto source = fixture.plugin(shop());
    // Columns are found by their header names: here they stand in another order than in the tests
    // below, with an id column added, and the values must still reach the right records.
    const std::string edits = "nom_vf\tid\trecord\ttab\n"
                              "Tasse\tcup\t1\t16\n"
                              "Heaume \xC3\xA0 cornes\thelm\t2\t5\n"
                              "Hache\taxe\t4\t19\n"; // equal to the current Nom VF: skipped
    test::writeFile(fixture.home / "edits.tsv", edits);
    const auto target = fixture.home / "out.esp";
    const CliRun run = runCli({"translate", source.string(), "-o", target.string(), "--edits",
                               (fixture.home / "edits.tsv").string()},
                              fixture);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("game settings traduits : 0"), std::string::npos) << run.err;
    PluginBuilder expected;
    expected.object("MISC", "cup", "Tasse");
    // The edits file is UTF-8 and the plugin Windows-1252, so the two bytes C3 A0 have to be
    // stored as the single byte E0.
    expected.object("ARMO", "helm", "Heaume \xE0 cornes");
    expected.record("CELL").text("NAME", "Balmora");
    expected.object("WEAP", "axe", "Hache");
    EXPECT_EQ(test::readFile(target), expected.bytes());
    // Calling shop() again gives a fresh copy of the input bytes, which shows that the run left
    // its source file alone.
    EXPECT_EQ(test::readFile(source), shop().bytes());
    EXPECT_FALSE(std::filesystem::exists(fixture.home / "Tradorel.ini"));
}

// A book counts as known when its id and its present text both match a dictionary triple. bk_known
// does; bk_changed has a matching id but another English text, so it is counted as different and
// keeps its text.
TEST(TranslateCommand, ApplyTextsStoresTheKnownTextsBeforeTheSave) {
    HomeFixture fixture;
    PluginBuilder books;
    books.object("BOOK", "bk_known", "Known").sub("TEXT", "Old text.");
    books.object("BOOK", "bk_changed", "Changed").sub("TEXT", "Changed by the mod.");
    test::DatBuilder()
        .triple("bk_known", "Old text.", "Texte ancien.")
        .triple("bk_changed", "Before the mod.", "Avant le mod.")
        .writeTo(fixture.home / "data" / "Txtbookdata.dat");
    const auto source = fixture.plugin(books);
    const auto target = fixture.home / "out.esp";
    // Both passes read the same source and write the same target. The pass without the option
    // comes first and proves that the dictionary texts are not stored unless asked for.
    for (const bool apply : {false, true}) {
        std::vector<std::string> words{"translate", source.string(), "-o", target.string()};
        if (apply) {
            words.push_back("--apply-texts");
        }
        const CliRun run = runCli(words, fixture);
        ASSERT_EQ(run.code, 0) << run.err;
        PluginBuilder expected;
        expected.object("BOOK", "bk_known", "Known")
            .sub("TEXT", apply ? "Texte ancien." : "Old text.");
        expected.object("BOOK", "bk_changed", "Changed").sub("TEXT", "Changed by the mod.");
        EXPECT_EQ(test::readFile(target), expected.bytes()) << apply;
        // Finding the text at position 0 with rfind is a starts-with test. Comparing it with apply
        // checks both directions: the counts open standard error with the option and must not open
        // it without.
        EXPECT_EQ(
            run.err.rfind("TEXTES CONNUS APPLIQUÉS : 1\nTEXTES DIFFÉRENTS DU DICTIONNAIRE : 1\n",
                          0) == 0,
            apply)
            << run.err;
    }
}

// A translation that loses a format code is refused one text at a time: bk_define keeps its
// English text because the French lacks %PCName, while bk_known is still stored and the command
// still succeeds.
TEST(TranslateCommand, ApplyTextsTellsTheKnownTextsStoringRefuses) {
    HomeFixture fixture;
    PluginBuilder books;
    books.object("BOOK", "bk_known", "Known").sub("TEXT", "Old text.");
    books.object("BOOK", "bk_define", "Define").sub("TEXT", "Well met, %PCName.");
    test::DatBuilder()
        .triple("bk_known", "Old text.", "Texte ancien.")
        .triple("bk_define", "Well met, %PCName.", "Bien le bonjour.")
        .writeTo(fixture.home / "data" / "Txtbookdata.dat");
    const auto target = fixture.home / "out.esp";
    const CliRun run = runCli(
        {"translate", fixture.plugin(books).string(), "-o", target.string(), "--apply-texts"},
        fixture);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err.rfind("TEXTE bk_define : TRADUCTION DU DICTIONNAIRE NON APPLIQUÉE, ELLE NE "
                            "GARDE PAS LES CODES DE FORMAT",
                            0),
              0U)
        << run.err;
    // The refused text has its own count. It matched the dictionary's English, so it does not add
    // to the count of differing texts, which stays at 0.
    EXPECT_NE(run.err.find("\nTEXTES CONNUS APPLIQUÉS : 1\nTEXTES DIFFÉRENTS DU DICTIONNAIRE : "
                           "0\nTEXTES CONNUS REFUSÉS : 1\n"),
              std::string::npos)
        << run.err;
    PluginBuilder expected;
    expected.object("BOOK", "bk_known", "Known").sub("TEXT", "Texte ancien.");
    expected.object("BOOK", "bk_define", "Define").sub("TEXT", "Well met, %PCName.");
    EXPECT_EQ(test::readFile(target), expected.bytes());
}

TEST(TranslateCommand, RefusedEditsAreAllReportedAndNothingIsWritten) {
    HomeFixture fixture;
    fixture.dictionary("Weapdata.dat", {{"Axe", "Hache"}});
    const auto source = fixture.plugin(shop());
    using namespace std::string_literals; // the edits hold a zero byte
    const std::string edits = "tab\trecord\tnom_vf\n"
                              "16\t9\tTasse\n"        // 2: no such row
                              "16\t1\t\xE2\x80\x8B\n" // 3: not Windows-1252
                              "19\t4\tGrande hache\n" // 4: a "V" row
                              "5\t2\tUn nom beaucoup trop long pour un casque\n" // 5: 32+ bytes
                              "0\t3\tBalmora\n"                                  // equal: skipped
                              "16\t1\tTasse\n"
                              "99\t1\tX\n"           // 8: no such tab
                              "16\t1\t\n"            // 9: empty
                              "16\t1\tCuir\0asse\n"  // 10: zero byte
                              "16\t1\tTa\\nsse\n"    // 11: line break
                              "16\t1\t   \n"         // 12: spaces only
                              "0\t3\tBal\"mora\n"    // 13: a quote in a cell name
                              "16\t1\tBon\tjour\n"s; // 14: more fields than the header
    test::writeFile(fixture.home / "edits.tsv", edits);
    const auto target = fixture.home / "out.esp";
    const CliRun run = runCli({"translate", source.string(), "-o", target.string(), "--edits",
                               (fixture.home / "edits.tsv").string()},
                              fixture);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err,
              "ligne 2 : AUCUNE LIGNE POUR tab 16, record 9.\n"
              "ligne 3 : CARACTÈRE NON AUTORISÉ : LE TEXTE DOIT S'ÉCRIRE EN WINDOWS-1252.\n"
              "ligne 4 : NOM TRADUIT PAR LE DICTIONNAIRE, MODIFICATION NON AUTORISÉE.\n"
              "ligne 5 : Le nom comporte plus de 31 caract\xC3\xA8res.\n"
              "ligne 8 : AUCUNE LIGNE POUR tab 99, record 1.\n"
              "ligne 9 : NOM VIDE TRADUCTION NON AUTORISEE.\n"
              "ligne 10 : CARACTÈRE DE CONTRÔLE NON AUTORISÉ À LA POSITION 5 DU NOM.\n"
              "ligne 11 : CARACTÈRE DE CONTRÔLE NON AUTORISÉ À LA POSITION 3 DU NOM.\n"
              "ligne 12 : NOM VIDE TRADUCTION NON AUTORISEE.\n"
              "ligne 13 : GUILLEMET NON AUTORISÉ À LA POSITION 4 DU NOM : LES SCRIPTS CITENT CE "
              "NOM ENTRE GUILLEMETS.\n"
              "ligne 14 : 3 CHAMPS ATTENDUS, 4 TROUVÉS.\n");
    EXPECT_FALSE(std::filesystem::exists(target));
}

// The edits file itself: a spreadsheet's byte-order mark is welcome; an empty file, a folder
// or a file that is not UTF-8 is refused and nothing is written.
TEST(TranslateCommand, ReadsTheEditsFileOrRefusesIt) {
    HomeFixture fixture;
    const auto source = fixture.plugin(shop());
    const auto target = fixture.home / "out.esp";
    struct Case {
        const char* what;
        std::optional<std::string> content; // nothing: a folder
        int code;
        // Compared as a prefix, since the folder message goes on after its first line. It is not
        // looked at when the expected code is 0.
        std::string err;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBFtab\trecord\tnom_vf\n16\t1\tTasse\n", 0, ""},
        {"empty", "", 2,
         "ligne 1 : EN-TETE INVALIDE : LES COLONNES tab, record ET nom_vf SONT REQUISES.\n"},
        {"Windows-1252 bytes", "tab\trecord\tnom_vf\n16\t1\tTass\xE9\n", 2,
         "ligne 2 : TEXTE ILLISIBLE : LE FICHIER DOIT ÊTRE ENREGISTRÉ EN UTF-8.\n"},
        {"unknown escape", "tab\trecord\tnom_vf\n16\t1\tTa\\sse\n", 2,
         "ligne 2 : SÉQUENCE INCONNUE APRÈS UNE BARRE OBLIQUE INVERSE (SEULES \\\\ \\t \\r \\n "
         "SONT ADMISES).\n"},
        {"folder", std::nullopt, 1, "IMPOSSIBLE DE LIRE LE FICHIER :\n"},
    };
    for (const Case& c : cases) {
        // The first case succeeds and leaves an output. If it stayed, the later checks that
        // nothing was written would fail.
        std::filesystem::remove_all(target);
        const auto edits = fixture.home / "edits";
        // The same path serves as a file in some cases and as a folder in another, so whatever the
        // previous case left has to go first; remove_all accepts a path that does not exist.
        std::filesystem::remove_all(edits);
        if (c.content) {
            test::writeFile(edits, *c.content);
        } else {
            std::filesystem::create_directories(edits);
        }
        const CliRun run =
            runCli({"translate", source.string(), "-o", target.string(), "--edits", edits.string()},
                   fixture);
        EXPECT_EQ(run.code, c.code) << c.what << run.err;
        if (c.code == 0) {
            EXPECT_NE(test::readFile(target).find("Tasse"), std::string::npos) << c.what;
        } else {
            EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.what;
            EXPECT_FALSE(std::filesystem::exists(target)) << c.what;
        }
    }
}

// A dictionary cut short is named on standard error once by the load and once by the save;
// its whole entries still translate, and the command succeeds.
TEST(TranslateCommand, NamesADamagedDictionaryAtLoadAndAtSave) {
    HomeFixture fixture;
    const auto cells = fixture.home / "data" / "Celldata.dat";
    // The whole pair takes 4 + 7 + 4 + 10 = 25 bytes, each string being preceded by a 4-byte
    // length. The next entry announces 50 bytes and supplies 1, so the cut entry starts at offset
    // 25 in a file of 25 + 4 + 1 = 30 bytes, the figures the notice must give.
    test::DatBuilder().pair("Balmora", "Balmora FR").count(50).raw("x").writeTo(cells);
    const auto source = fixture.plugin(shop());
    const std::string notice = "FICHIER INCOMPLET OU D'UNE AUTRE FORME :\n" + cells.string() +
                               "\nLU EN PAIRES, L'ENTRÉE 2 EST COUPÉE À LA POSITION 25 (FICHIER "
                               "DE 30 OCTETS).\n";
    const CliRun rows = runCli({"rows", source.string()}, fixture);
    EXPECT_EQ(rows.code, 0);
    EXPECT_EQ(rows.err, notice);
    EXPECT_NE(rows.out.find("0\tV\tBalmora\tBalmora\tBalmora FR\t3\n"), std::string::npos);

    const auto target = fixture.home / "out.esp";
    const CliRun run = runCli({"translate", source.string(), "-o", target.string()}, fixture);
    EXPECT_EQ(run.code, 0);
    // The notice is expected twice in a row with nothing between, then the save summary. The
    // length 13 is that of "Sauvegarde : " with its final space.
    EXPECT_EQ(run.err.substr(0, 2 * notice.size()), notice + notice);
    EXPECT_EQ(run.err.substr(2 * notice.size(), 13), "Sauvegarde : ");
}

// An output that is no plugin file is refused with exit 1 and stays as it was: a named pipe, a
// folder, or one of the files of the home in use.
TEST(TranslateCommand, RefusesOutputsThatAreNoPluginFiles) {
    HomeFixture fixture;
    fixture.externalDatabase({{"FFFF", "FFFF"}, {"Cup", "Tasse"}});
    const auto source = fixture.plugin(shop());
    const auto pipe = fixture.home / "pipe.esp";
    // Opening a named pipe for writing normally waits for a reader, and this test has none. A
    // command that opened the pipe before checking its type could hang here instead of failing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(fixture.home / "folder.esp");
    const auto database = fixture.home / "dataextra" / "Extradata.dat";
    // Kept from before the runs, so that the refusal to write over the database can be checked
    // byte for byte afterwards.
    const std::string databaseBytes = test::readFile(database);
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {pipe, "ÉCHEC DE L'ÉCRITURE DU FICHIER :\n" + pipe.string() +
                   "\nc'est un tube nommé (FIFO), pas un fichier\n"},
        {fixture.home / "folder.esp", "c'est un dossier"},
        {database,
         "CE FICHIER APPARTIENT AUX DICTIONNAIRES DE TRADOREL, IL NE PEUT PAS SERVIR DE SORTIE "
         ":\n" +
             database.string() + "\nRIEN N'A ÉTÉ ÉCRIT.\n"},
        {fixture.home / "data" / "Miscdata.dat", "DICTIONNAIRES DE TRADOREL"},
    };
    // One home serves the whole list, so a refusal that damaged something would still show in the
    // checks after the loop.
    for (const auto& [target, message] : cases) {
        const CliRun run = runCli({"translate", source.string(), "-o", target.string()}, fixture);
        EXPECT_EQ(run.code, 1) << target;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(test::readFile(database), databaseBytes);
    // Miscdata.dat is refused as an output for its place among the dictionaries, although there is
    // no such file, and the refusal must not create it.
    EXPECT_FALSE(std::filesystem::exists(fixture.home / "data" / "Miscdata.dat"));
    EXPECT_TRUE(std::filesystem::is_directory(fixture.home / "folder.esp"));
}

// A plugin whose header gives another count than the records read loads with a notice.
TEST(TranslateCommand, SaysWhenTheHeaderCountsOtherRecords) {
    HomeFixture fixture;
    PluginBuilder plugin = shop();
    // shop() holds 4 records, so a header announcing 6 disagrees with the content. The mismatch is
    // reported but does not fail the command.
    plugin.declaredCount(6);
    const auto source = fixture.plugin(plugin);
    const CliRun rows = runCli({"rows", source.string()}, fixture);
    EXPECT_EQ(rows.code, 0);
    EXPECT_EQ(rows.err, "l'en-tête annonce 6 enregistrements, le fichier en contient 4\n");
}

// A master file given with an output is refused with 3. Leaving out -o gives 2 for the same file,
// so the usage error is reported ahead of the master refusal. reset-db takes no argument and
// otherwise rewrites the external database.
TEST(TranslateCommand, MasterFilesAndUsageErrors) {
    HomeFixture fixture;
    PluginBuilder master = shop();
    master.master();
    const auto esm = fixture.plugin(master, "m.esm");
    const CliRun refused =
        runCli({"translate", esm.string(), "-o", (fixture.home / "o.esp").string()}, fixture);
    EXPECT_EQ(refused.code, 3);
    EXPECT_EQ(refused.err, "CECI EST UN FICHIER MASTER FONCTION NON DISPONIBLE.\n");
    EXPECT_EQ(runCli({"translate", esm.string()}, fixture).code, 2);
    EXPECT_EQ(runCli({"reset-db", "extra"}, fixture).code, 2);
    const CliRun reset = runCli({"reset-db"}, fixture);
    EXPECT_EQ(reset.code, 0);
    EXPECT_EQ(test::readFile(fixture.home / "dataextra" / "Extradata.dat").size(), 16u);
}

TEST(TranslateCommand, ListsTheScriptsToRecompile) {
    HomeFixture fixture;
    fixture.dictionary("Celldata.dat", {{"Balmora", "Balmora FR"}});
    // The name is filled with zeros to 6 + 26 = 32 bytes and 20 more bytes follow. The zeros need
    // a counted constructor, because a literal would end at the first one.
    const std::string header =
        std::string("goHome") + std::string(26, '\0') + std::string(20, '\x01');
    PluginBuilder plugin;
    // goHome quotes Balmora twice and the INFO record once, which makes the 3 rewritten
    // references. Vivec has no translation, so the second script stays as it is. Of the two
    // records that change, only the script has to be recompiled, hence a count of 1.
    plugin.record("SCPT").sub("SCHD", header).sub("SCTX", "ShowMap \"Balmora\"\nCOC \"Balmora\"");
    plugin.record("SCPT").sub("SCHD", header.substr(0, 6)).sub("SCTX", "ShowMap \"Vivec\"");
    plugin.record("INFO").text("INAM", "1").sub("BNAM", "COC \"Balmora\""); // compiled when spoken
    const auto target = fixture.home / "out.esp";
    const CliRun run =
        runCli({"translate", fixture.plugin(plugin).string(), "-o", target.string()}, fixture);
    ASSERT_EQ(run.code, 0) << run.err;
    // The exact comparison also covers the empty marker list: the plugin holds only SCPT and INFO
    // records, which give no rows.
    EXPECT_EQ(run.err, "Sauvegarde : " + target.string() +
                           " ; lignes par marqueur : aucune ; game settings traduits : 0 ; "
                           "références réécrites : 3 ; scripts à recompiler : 1\n"
                           // Its compiled data holds none of its strings.
                           "script à recompiler : goHome "
                           "(donn\xC3\xA9"
                           "es compil\xC3\xA9"
                           "es plus anciennes que la source)\n");
}

// Real plugins through translate with dictionaries and edits made from their own rows: the
// output splits cleanly, keeps every record, and every record nothing had reason to change
// is byte for byte as it was.
TEST(TranslateCommand, RealPluginsKeepEveryRecordTheyDoNotTranslate) {
    const auto corpus = test::corpusDir();
    if (corpus.empty()) {
        GTEST_SKIP() << "the corpus of real plugins is not beside the sources";
    }
    // These tags may change without a rename of their own, for instance a script quoting a
    // translated cell. Records whose tag belongs to a category are exempted separately in the
    // final loop.
    const std::set<std::string> mayChange = {"CELL", "NPC_", "INFO", "GMST", "SCPT"};
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        HomeFixture fixture;
        AppState probe = fixture.state();
        RecordStore original;
        // A true result means the file could not be read. Masters are skipped too, since translate
        // refuses them.
        if (readPluginIntoStore(entry.path(), original) || original.isMaster) {
            continue;
        }
        // Rows are listed before the test writes its dictionaries, so the names in the table are
        // the plugin's own.
        const CliRun rows = runCli({"rows", entry.path().string()}, fixture);
        ASSERT_EQ(rows.code, 0);
        // Every other name gets a dictionary translation; every third of the others an edit.
        std::istringstream lines(rows.out);
        std::string line;
        // Drops the header line, which would otherwise be taken for a row and fail in the number
        // conversion below.
        std::getline(lines, line);
        std::vector<std::vector<std::string>> table;
        while (std::getline(lines, line)) {
            std::vector<std::string> f;
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, '\t');) {
                f.push_back(field);
            }
            // Splitting with getline yields no field after a final tab, so a short row is padded
            // to make f[5], the record number, valid to read.
            f.resize(6);
            // Names with a backslash are left out because the edits reader takes it as the start
            // of an escape.
            if (f[1] != "N" && f[3].find('\\') == std::string::npos) {
                table.push_back(f);
            }
        }
        std::map<std::string, test::Pairs> dictionaries;
        std::set<std::string> inDictionaries;
        for (const auto& f : table) {
            // The choice depends on the name alone, so a name found in several rows goes the same
            // way each time. The split may differ between standard libraries, but not within a
            // run.
            if (std::hash<std::string>{}(f[3]) % 2 == 0) {
                const auto& category = categories()[static_cast<std::size_t>(std::stoi(f[0]))];
                dictionaries[std::string(category.dictionaryFile)].push_back({f[3], f[3] + " FR"});
                // Remembered because a row translated by a dictionary refuses edits, and a single
                // refusal would stop the whole save.
                inDictionaries.insert(f[3]);
            }
        }
        std::string edits = "tab\trecord\tnom_vf\n";
        int count = 0;
        for (const auto& f : table) {
            // The counter moves only for names outside the dictionaries, as the left side of the
            // condition is tested first; the third, sixth and so on get an edit.
            if (!inDictionaries.count(f[3]) && ++count % 3 == 0) {
                // At most 20 bytes of the name plus the 5 of the suffix make 25, under the 31-byte
                // limit that the refusal test shows for a helm.
                edits += f[0] + "\t" + f[5] + "\t" + f[3].substr(0, 20) + " (vf)\n";
            }
        }
        for (const auto& [file, pairs] : dictionaries) {
            fixture.dictionary(file, pairs);
        }
        test::writeFile(fixture.home / "edits.tsv", edits);
        const auto target = fixture.home / "out.esp";
        const CliRun run = runCli({"translate", entry.path().string(), "-o", target.string(),
                                   "--edits", (fixture.home / "edits.tsv").string()},
                                  fixture);
        ASSERT_EQ(run.code, 0) << run.err;

        RecordStore saved;
        ASSERT_FALSE(readPluginIntoStore(target, saved));
        // Equal record counts are required before the loop, which reads both stores with the same
        // index.
        ASSERT_EQ(saved.lastRecordNumber(), original.lastRecordNumber());
        for (std::int32_t i = 0; i <= saved.lastRecordNumber(); ++i) {
            // The number at offset 4 counts the bytes after the 16-byte record header, so adding
            // 16 must give the full size. A save that changed a text without updating it would
            // fail here.
            ASSERT_EQ(readInt32(saved.block(i), 4) + 16, saved.recordSize(i));
            const std::string tag = recordTag(saved, i);
            if (!mayChange.count(tag) && !findCategoryByTag(tag)) {
                EXPECT_TRUE(saved.block(i) == original.block(i)) << "record " << i << " " << tag;
            }
        }
    }
}

} // namespace
} // namespace tradorel::test
