/*
 * Runs the command line on texts holding format codes (%g) and text defines (^PCName, %PCRace),
 * and checks what happens when a translation drops or adds one. The outcome depends on where the
 * translation comes from: a faulty row in a texts file makes translate fail without an output
 * file, while a faulty dictionary entry is passed over with a message and the English is kept. The
 * last test repeats the refusal on a real plugin, finding the row to translate in the output of
 * the texts command.
 */
#include "cli/Cli.h"
#include "support/CliRunner.h"
#include "support/DatBuilder.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>

namespace tradorel::test {
namespace {

// A script whose message box shows a count and names the player, a line of dialogue and a book
// that name the player.
PluginBuilder codesMod() {
    PluginBuilder plugin;
    // The two quoted strings of the MessageBox line are separate texts, gold_script#1 and
    // gold_script#2, each checked against its own English.
    plugin.record("SCPT")
        .sub("SCHD", test::scriptHeader("gold_script"))
        .sub("SCTX", "Begin gold_script\r\n"
                     "short added\r\n"
                     "MessageBox \"%g Gold Added, ^PCName\" added \"Thanks, ^PCName\"\r\n"
                     "End gold_script");
    // Must precede the line, whose key is made of both: greetings/g_1.
    plugin.topic("greetings");
    plugin.line("g_1").text("NAME", "Welcome, %PCName the %PCRace.");
    plugin.object("BOOK", "bk_letter", "Letter").text("TEXT", "Dear %PCName,<BR>Come.");
    return plugin;
}

// Each case is one row of a texts file with the message it must cause. Codes must match both ways:
// a missing %g is refused, and so is a %d the English lacks. Defines may change order and case, as
// "%PCRace %pcname" shows. Some literals are cut after an escape because a following c or e would
// be read as another hex digit.
TEST(KeptCodes, TextsThatLoseAFormatCodeOrADefineAreRefusedWithTheLineNamed) {
    const HomeFixture fixture;
    const std::string plugin = fixture.plugin(codesMod()).string();
    const auto path = [&](std::string_view name) { return (fixture.home / name).string(); };
    struct Case {
        std::string line, message; // no message: stored
    } cases[] = {
        {"script\t1\tgold_script#1\t%g pi\xC3\xA8"
         "ces d'or ajout\xC3\xA9"
         "es, ^PCName",
         ""},
        {"script\t1\tgold_script#1\tOr ajout\xC3\xA9, ^PCName",
         "TEXTE gold_script#1 : LE CODE DE FORMAT %g DE L'ANGLAIS MANQUE \xC3\x80 LA TRADUCTION."},
        {"script\t1\tgold_script#1\t%g pi\xC3\xA8"
         "ces et %d",
         "TEXTE gold_script#1 : LE CODE DE FORMAT %d N'EST PAS DANS L'ANGLAIS."},
        {"script\t1\tgold_script#1\t%g pi\xC3\xA8"
         "ces d'or",
         "TEXTE gold_script#1 : LA VARIABLE DE TEXTE ^PCName DE L'ANGLAIS MANQUE"},
        {"script\t1\tgold_script#2\tMerci", "TEXTE gold_script#2 : LA VARIABLE DE TEXTE ^PCName"},
        {"script\t1\tgold_script#2\tMerci, ^PCName", ""},
        {"dialogue\t3\tgreetings/g_1\tBienvenue, %PCRace %pcname.", ""},
        {"dialogue\t3\tgreetings/g_1\tBienvenue, %PCName.",
         "TEXTE greetings/g_1 : LA VARIABLE DE TEXTE %PCRace DE L'ANGLAIS MANQUE"},
        {"book\t4\tbk_letter\tCher ami,<BR>Venez.",
         "TEXTE bk_letter : LA VARIABLE DE TEXTE %PCName DE L'ANGLAIS MANQUE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        test::writeFile(fixture.home / "texts.tsv", "kind\trecord\tkey\tvf\n" + c.line + "\n");
        // An accepted case leaves an out.esp behind; without this, the check that a refused case
        // writes none would fail on the older file.
        std::filesystem::remove(fixture.home / "out.esp");
        const CliRun run = runCli(
            {"translate", plugin, "--texts", path("texts.tsv"), "-o", path("out.esp")}, fixture);
        if (c.message.empty()) {
            EXPECT_EQ(run.code, 0) << run.err;
            continue;
        }
        EXPECT_EQ(run.code, cli::kRefusedEdits);
        EXPECT_NE(run.err.find("ligne 2"), std::string::npos) << run.err;
        // Searched as a part of the output, so an expected message may stop before the end of the
        // real one.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(fixture.home / "out.esp"));
    }
}

// A dictionary's translation that loses a code is not applied either: the text stays English,
// told on standard error; one that keeps them is applied.
TEST(KeptCodes, ADictionaryTranslationThatLosesACodeIsLeftInEnglish) {
    const HomeFixture fixture;
    // The first entry keeps ^PCName but loses %g, enough to reject it; the second keeps its only
    // define and serves as the counterexample.
    test::DatBuilder()
        .triple("gold_script#1", "%g Gold Added, ^PCName", "Or ajout\xE9, ^PCName")
        .triple("gold_script#2", "Thanks, ^PCName", "Merci, ^PCName")
        .writeTo(fixture.home / "data" / "Txtscptdata.dat");
    // Loses both defines of the line, %PCName and %PCRace.
    test::DatBuilder()
        .triple("g_1", "Welcome, %PCName the %PCRace.", "Bienvenue, voyageur.")
        .writeTo(fixture.home / "data" / "Txtinfodata.dat");
    const CliRun texts = runCli({"texts", fixture.plugin(codesMod()).string()}, fixture);
    ASSERT_EQ(texts.code, 0) << texts.err;
    // The marker column is empty and the last column repeats the English: the dictionary's text
    // was not used.
    EXPECT_NE(texts.out.find("script\tgold_script#1\t1\t\t%g Gold Added, ^PCName\t%g Gold "
                             "Added, ^PCName\n"),
              std::string::npos)
        << texts.out;
    // The accepted entry has the marker V and its French in the last column.
    EXPECT_NE(texts.out.find("script\tgold_script#2\t1\tV\tThanks, ^PCName\tMerci, ^PCName\n"),
              std::string::npos)
        << texts.out;
    // Checked only as far as the English column; the rejection itself is confirmed by the message
    // on standard error below.
    EXPECT_NE(texts.out.find("dialogue\tgreetings/g_1\t3\t\tWelcome, %PCName the %PCRace.\t"),
              std::string::npos)
        << texts.out;
    for (const std::string_view key : {"gold_script#1", "greetings/g_1"}) {
        EXPECT_NE(texts.err.find("TEXTE " + std::string(key) +
                                 " : TRADUCTION DU DICTIONNAIRE NON APPLIQU\xC3\x89"
                                 "E"),
                  std::string::npos)
            << texts.err;
    }
}

// Needs a real plugin from the corpus folder and is skipped, not failed, where that file is
// absent.
TEST(KeptCodes, OaabDataGoldAddedKeepsItsFormatCode) {
    const std::filesystem::path oaab =
        std::filesystem::path(TRADOREL_CORPUS_DIR) / "oaab__OAAB_Data.esm";
    if (!std::filesystem::exists(oaab)) {
        GTEST_SKIP() << "the corpus of real plugins is not beside the sources";
    }
    const HomeFixture fixture;
    const CliRun texts = runCli({"texts", oaab.string()}, fixture);
    ASSERT_EQ(texts.code, 0) << texts.err;
    // Its line (kind, key, record, marker, vo, vf), translated without the code.
    const std::size_t at = texts.out.find("\t%g Gold Added\t");
    // Stops here when nothing is found, since the row cut out below would otherwise be an
    // unrelated one.
    ASSERT_NE(at, std::string::npos) << "no \"%g Gold Added\" in the texts of OAAB_Data";
    // Goes back from the tab before the English text to the start of its row. On the very first
    // row rfind gives npos, and adding 1 wraps to 0, the right start.
    const std::size_t start = texts.out.rfind('\n', at) + 1;
    std::vector<std::string> fields;
    // Takes the first three columns, kind, key and record. The match lies at the tab after the
    // marker, the fourth, so three tabs are always found within the row.
    for (std::size_t from = start; fields.size() < 3;) {
        const std::size_t tab = texts.out.find('\t', from);
        fields.push_back(texts.out.substr(from, tab - from));
        from = tab + 1;
    }
    // Reuses the row's own address, so the test does not depend on the record's number in the
    // plugin. The header puts key before record, unlike the first test's, and names the columns
    // accordingly.
    test::writeFile(fixture.home / "texts.tsv", "kind\tkey\trecord\tvf\n" + fields[0] + "\t" +
                                                    fields[1] + "\t" + fields[2] +
                                                    "\tOr ajout\xC3\xA9\n");
    // The input is a master file (.esm), hence --allow-master: the refusal must come from the lost
    // code.
    const CliRun refused =
        runCli({"translate", oaab.string(), "--allow-master", "--texts",
                (fixture.home / "texts.tsv").string(), "-o", (fixture.home / "out.esm").string()},
               fixture);
    EXPECT_EQ(refused.code, cli::kRefusedEdits);
    EXPECT_NE(refused.err.find("LE CODE DE FORMAT %g DE L'ANGLAIS MANQUE"), std::string::npos)
        << refused.err;
}

} // namespace
} // namespace tradorel::test
