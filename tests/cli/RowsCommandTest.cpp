/*
 * Runs the rows command and checks its table of names, its exit codes and its messages. Small
 * plugins built on the spot pin down the exact output, a table of bad command lines pins down the
 * errors, and a folder of real plugins, when present, shows that loading copes with more than the
 * built ones.
 */
#include "support/CliRunner.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>
#include <sstream>

namespace tradorel::test {
namespace {

TEST(RowsCommand, PrintsEveryRowAsEscapedUtf8Tsv) {
    HomeFixture fixture;
    fixture.dictionary("Miscdata.dat", {{"Cup", "Tasse \xE0 th\xE9"}});
    PluginBuilder plugin;
    plugin.object("MISC", "cup", "Cup");
    // Holds each character the table has to escape (backslash, tab, carriage return, line feed),
    // then byte 0x81, which comes out as U+0081, the UTF-8 bytes C2 81.
    plugin.object("MISC", "odd", "a\\b\tc\rd\ne\x81");
    plugin.record("CELL").text("NAME", "Balmora");
    const auto file = fixture.plugin(plugin);

    // Rows are grouped by tab, not by place in the file: the cell is record 3 but comes first,
    // under tab 0.
    const std::string expected =
        "tab\tmarker\tid\tnom_vo\tnom_vf\trecord\n"
        "0\t\tBalmora\tBalmora\tBalmora\t3\n"
        "16\tV\tcup\tCup\tTasse \xC3\xA0 th\xC3\xA9\t1\n"
        "16\t\todd\ta\\\\b\\tc\\rd\\ne\xC2\x81\ta\\\\b\\tc\\rd\\ne\xC2\x81\t2\n";
    // --home before or after the command, or the program's folder by default.
    for (const auto& words : std::vector<std::vector<std::string>>{
             {"rows", file.string(), "--home", fixture.home.path().string()},
             {"--home", fixture.home.path().string(), "rows", file.string()}}) {
        // The program's folder does not exist here, so the dictionary can only be found through
        // --home.
        const CliRun run = runCli(words, "/nonexistent");
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, expected);
    }
    EXPECT_EQ(runCli({"rows", file.string()}, fixture.home.path()).out, expected);
    // Listing rows must not leave a settings file behind in the home folder.
    EXPECT_FALSE(std::filesystem::exists(fixture.home / "Tradorel.ini"));
}

TEST(RowsCommand, ExitCodesTellWhatWentWrong) {
    HomeFixture fixture;
    test::writeFile(fixture.home / "nothing.esp", std::string("LUAL") + std::string(400, '\0'));
    const std::string home = fixture.home.path().string();
    // Code 1 means the file could not be used, code 2 that the command line is wrong. a.esp is not
    // created, yet its cases expect 2: the words are checked before the file is read.
    struct Case {
        std::vector<std::string> words;
        int code;
        std::string errStart;
    } cases[] = {
        {{"rows", (fixture.home / "nothing.esp").string()}, 1, "CE FICHIER N'EST PAS UN PLUGIN"},
        {{"rows", (fixture.home / "missing.esp").string()}, 1, "IMPOSSIBLE DE LIRE LE FICHIER :\n"},
        {{"rows"}, 2, "tradorel-cli: rows takes one plugin file"},
        {{"frobnicate"}, 2, "tradorel-cli: unknown command frobnicate"},
        {{"rows", "a.esp", "--bogus"}, 2, "tradorel-cli: unknown option --bogus"},
        {{"rows", "a.esp", "--home"}, 2, "tradorel-cli: option --home needs a value"},
        {{}, 2, "tradorel-cli: no command given"},
        {{"rows", "a.esp", "-o", "x.tsv"}, 2, "tradorel-cli: option -o does not apply to rows"},
        {{"rows", "a.esp", "--home", home + "/nowhere"},
         2,
         "tradorel-cli: --home " + home + "/nowhere is not a folder"},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.words, home);
        EXPECT_EQ(run.code, c.code) << run.err;
        // rfind from position 0 can match only at the start, so this tests how the message begins.
        EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
    }
    const CliRun help = runCli({"--help"}, home);
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("rows PLUGIN"), std::string::npos);
}

// Every real plugin loads, except the one without a header record.
TEST(RowsCommand, LoadsEveryRealPlugin) {
    const auto corpus = test::corpusDir();
    if (corpus.empty()) {
        GTEST_SKIP() << "the corpus of real plugins is not beside the sources";
    }
    HomeFixture fixture;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        // The file's name marks the one plugin that must be refused, with code 1.
        const bool headerless =
            entry.path().filename().string().find("NO_TES3_HEADER") != std::string::npos;
        const CliRun run = runCli({"rows", entry.path().string()}, fixture.home.path());
        EXPECT_EQ(run.code, headerless ? 1 : 0) << entry.path() << run.err;
        if (!headerless) {
            EXPECT_EQ(run.out.rfind("tab\tmarker\tid\tnom_vo\tnom_vf\trecord\n", 0), 0u);
        }
    }
}

} // namespace
} // namespace tradorel::test
