#include "support/CliRunner.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

using test::CliRun;
using test::HomeFixture;
using test::PluginBuilder;
using test::runCli;
using namespace std::string_view_literals;

// Every character the game's fonts lack, in two names as typed (UTF-8, as the edit files hold
// them): the ligatures, the single, double and low quotes; the ellipsis, the dashes, the trade
// mark, with accents and guillemets, which the fonts draw.
constexpr std::string_view kTypedQuotes = "C\xC5\x93ur d\xE2\x80\x99\xC5\x92il \xE2\x80\x98x"
                                          "\xE2\x80\x99 \xE2\x80\x9Cy\xE2\x80\x9D \xE2\x80\x9Ez"
                                          "\xE2\x80\x9A";
constexpr std::string_view kTypedDashes = "\xE2\x80\xA6 \xE2\x80\x93 \xE2\x80\x94 \xE2\x84\xA2 "
                                          "\xC3\xA9t\xC3\xA9 \xC2\xAB oui \xC2\xBB";
// The same in Windows-1252.
constexpr std::string_view kQuotesBytes = "C\x9Cur d\x92\x8Cil \x91x\x92 \x93y\x94 \x84z\x82";
constexpr std::string_view kDashesBytes = "\x85 \x96 \x97 \x99 \xE9t\xE9 \xAB oui \xBB";
// As the fonts draw them.
constexpr std::string_view kQuotesDrawn = "Coeur d'OEil 'x' \"y\" \"z,";
constexpr std::string_view kDashesDrawn = "... - - TM \xE9t\xE9 \xAB oui \xBB";

struct Written {
    std::string_view cell, quotes, dashes, message, book;
};

PluginBuilder tower(const Written& names) {
    PluginBuilder plugin;
    plugin.object("MISC", "heart", names.quotes);
    plugin.record("CELL").text("NAME", names.cell);
    plugin.record("SCPT")
        .sub("SCHD", test::scriptHeader("tower_script"))
        .sub("SCTX", "Begin tower_script\r\nCOC \"" + std::string(names.cell) +
                         "\"\r\nMessageBox \"" + std::string(names.message) +
                         "\"\r\nEnd tower_script");
    plugin.object("BOOK", "bk_note", "Note").text("TEXT", names.book);
    plugin.object("WEAP", "axe", names.dashes);
    return plugin;
}

class GameFontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        source = fixture.plugin(tower({"Old Tower", "Heart", "Axe", "Hello", "A note."}));
        test::writeFile(fixture.home / "edits.tsv",
                        "tab\trecord\tnom_vf\n16\t1\t" + std::string(kTypedQuotes) +
                            "\n19\t5\t" + std::string(kTypedDashes) +
                            "\n0\t2\tTour d\xE2\x80\x99\xC5\x92il\n");
        test::writeFile(fixture.home / "texts.tsv",
                        "kind\trecord\tkey\tvf\n"
                        "script\t3\ttower_script#1\tSalut \xE2\x80\x9Ctoi\xE2\x80\x9D\xE2\x80\xA6\n"
                        "book\t4\tbk_note\tLe \xE2\x80\x9C" "c\xC5\x93ur\xE2\x80\x9D\xE2\x80\xA6 "
                        "\xE2\x80\x93 fin\xE2\x84\xA2\n");
    }

    CliRun translate(std::initializer_list<std::string> more) {
        std::vector<std::string> words{"translate",
                                       source.string(),
                                       "--edits",
                                       (fixture.home / "edits.tsv").string(),
                                       "--texts",
                                       (fixture.home / "texts.tsv").string(),
                                       "-o",
                                       (fixture.home / "out.esp").string()};
        words.insert(words.end(), more);
        return runCli(words, fixture);
    }

    HomeFixture fixture;
    std::filesystem::path source;
};

TEST_F(GameFontTest, WritesNamesAndTextsInTheCharactersTheFontsDraw) {
    const CliRun run = translate({"--game-font"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The cell's new name reaches the script that names it; a script text takes apostrophes for
    // the double quotes its own quotes cannot hold.
    const PluginBuilder expected = tower(
        {"Tour d'OEil", kQuotesDrawn, kDashesDrawn, "Salut 'toi'...", "Le \"coeur\"... - finTM"});
    const std::string out = test::readFile(fixture.home / "out.esp");
    EXPECT_EQ(out, expected.bytes()) << test::firstDifference(out, expected.bytes());
    // The external database keeps what was typed.
    const std::string database = test::readFile(fixture.home / "dataextra" / "Extradata.dat");
    for (const std::string_view typed : {kQuotesBytes, kDashesBytes, "Tour d\x92\x8Cil"sv}) {
        EXPECT_NE(database.find(typed), std::string::npos) << typed;
    }
    EXPECT_EQ(database.find(kQuotesDrawn), std::string::npos);
}

TEST_F(GameFontTest, WithoutTheOptionATextIsWrittenAsTyped) {
    const CliRun run = translate({});
    ASSERT_EQ(run.code, 0) << run.err;
    const PluginBuilder expected = tower({"Tour d\x92\x8Cil", kQuotesBytes, kDashesBytes,
                                          "Salut \x93toi\x94\x85",
                                          "Le \x93"
                                          "c\x9Cur\x94\x85 \x96 fin\x99"});
    const std::string out = test::readFile(fixture.home / "out.esp");
    EXPECT_EQ(out, expected.bytes()) << test::firstDifference(out, expected.bytes());
}

} // namespace
} // namespace tradorel
