#include "support/CliRunner.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>

namespace tradorel::test {
namespace {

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
                        "tab\trecord\tnom_vf\n16\t1\t" + std::string(kTypedQuotes) + "\n19\t5\t" +
                            std::string(kTypedDashes) + "\n0\t2\tTour d\xE2\x80\x99\xC5\x92il\n");
        test::writeFile(fixture.home / "texts.tsv",
                        "kind\trecord\tkey\tvf\n"
                        "script\t3\ttower_script#1\tSalut \xE2\x80\x9Ctoi\xE2\x80\x9D\xE2\x80\xA6\n"
                        "book\t4\tbk_note\tLe \xE2\x80\x9C"
                        "c\xC5\x93ur\xE2\x80\x9D\xE2\x80\xA6 "
                        "\xE2\x80\x93 fin\xE2\x84\xA2\n");
    }

    CliRun translate(std::initializer_list<std::string> more) {
        std::vector<std::string> words{"translate", source.string(),
                                       "--edits",   (fixture.home / "edits.tsv").string(),
                                       "--texts",   (fixture.home / "texts.tsv").string(),
                                       "-o",        (fixture.home / "out.esp").string()};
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
    const PluginBuilder expected =
        tower({"Tour d\x92\x8Cil", kQuotesBytes, kDashesBytes, "Salut \x93toi\x94\x85",
               "Le \x93"
               "c\x9Cur\x94\x85 \x96 fin\x99"});
    const std::string out = test::readFile(fixture.home / "out.esp");
    EXPECT_EQ(out, expected.bytes()) << test::firstDifference(out, expected.bytes());
}

// The English names and texts left as they are get the characters the fonts draw too; a game
// setting that no one stored and no dictionary translates stays as it is, and so do a name and a
// line of dialogue that would grow past what the game takes.
TEST(GameFont, UntranslatedNamesAndTextsAreWrittenSoToo) {
    const HomeFixture fixture;
    const std::string longName = std::string(29, 'x') + "\x85";  // 30 bytes, 32 written
    const std::string longLine = std::string(510, 'y') + "\x85"; // 511 bytes, 513 written
    const auto build = [&](std::string_view cup, std::string_view text) {
        PluginBuilder plugin;
        plugin.object("MISC", "cup", cup);
        plugin.object("BOOK", "bk_it", "It").text("TEXT", text);
        plugin.record("GMST").text("NAME", "sLate").sub("STRV", "Late\x85");
        plugin.object("MISC", "long", longName);
        plugin.topic("late");
        plugin.record("INFO").text("INAM", "l_1").text("NAME", longLine);
        return plugin;
    };
    const PluginBuilder plugin = build("Bob\x92s cup", "It\x92s late\x85");
    const std::string out = (fixture.home / "out.esp").string();
    const CliRun run =
        runCli({"translate", fixture.plugin(plugin).string(), "--game-font", "-o", out}, fixture);
    ASSERT_EQ(run.code, 0) << run.err;
    const PluginBuilder expected = build("Bob's cup", "It's late...");
    EXPECT_EQ(test::readFile(out), expected.bytes())
        << test::firstDifference(test::readFile(out), expected.bytes());
}

// The check of a plugin and its review page list the names and texts holding such characters:
// all of them as typed, none once written in the characters the fonts draw.
TEST_F(GameFontTest, CheckAndTheReviewPageListTheNamesAndTextsHoldingThem) {
    ASSERT_EQ(translate({}).code, 0);
    const std::string typed = (fixture.home / "out.esp").string();
    const CliRun check = runCli({"check", typed}, fixture);
    EXPECT_EQ(check.code, 0) << check.err;
    EXPECT_EQ(check.out,
              "record\ttag\tid\ttext\n"
              "MISC\tFNAM\theart\tcaract\xC3\xA8res absents de la police du jeu : \xC5\x93 "
              "\xE2\x80\x99 \xC5\x92 \xE2\x80\x98 \xE2\x80\x9C \xE2\x80\x9D \xE2\x80\x9E "
              "\xE2\x80\x9A\n"
              "CELL\tNAME\tTour d\xE2\x80\x99\xC5\x92il\tcaract\xC3\xA8res absents de la police du "
              "jeu : \xE2\x80\x99 \xC5\x92\n"
              "SCPT\tSCTX\ttower_script\tcaract\xC3\xA8res absents de la police du jeu : "
              "\xE2\x80\x9C \xE2\x80\x9D \xE2\x80\xA6\n"
              "BOOK\tTEXT\tbk_note\tcaract\xC3\xA8res absents de la police du jeu : \xE2\x80\x9C "
              "\xC5\x93 \xE2\x80\x9D \xE2\x80\xA6 \xE2\x80\x93 \xE2\x84\xA2\n"
              "WEAP\tFNAM\taxe\tcaract\xC3\xA8res absents de la police du jeu : \xE2\x80\xA6 "
              "\xE2\x80\x93 \xE2\x80\x94 \xE2\x84\xA2\n");
    EXPECT_NE(check.err.find("noms et textes avec des caract\xC3\xA8res absents de la police du "
                             "jeu : 5"),
              std::string::npos)
        << check.err;

    const CliRun review =
        runCli({"review", typed, "-o", (fixture.home / "page.html").string()}, fixture);
    ASSERT_EQ(review.code, 0) << review.err;
    const std::string page = test::readFile(fixture.home / "page.html");
    const std::size_t section =
        page.find("<h2 id=\"police\">Caract\xC3\xA8res absents de la police du jeu</h2>");
    ASSERT_NE(section, std::string::npos);
    // The contents link to it, before the consistency.
    EXPECT_NE(page.find("<li><a href=\"#police\">Caract\xC3\xA8res absents de la police du "
                        "jeu</a></li>\n<li><a href=\"#coherence\">"),
              std::string::npos);
    for (const std::string_view line :
         {"<tr data-record=\"1\"><td>Objets divers</td><td>heart</td>"sv,
          "<tr data-record=\"5\"><td>Arme</td><td>axe</td>"sv,
          "<tr data-record=\"4\"><td>Livre</td><td>bk_note</td>"sv,
          "<tr data-record=\"3\"><td>Messages de script</td><td>tower_script#1</td>"sv}) {
        EXPECT_NE(page.find(line, section), std::string::npos) << line;
    }

    ASSERT_EQ(translate({"--game-font"}).code, 0);
    const CliRun drawn = runCli({"check", typed}, fixture);
    EXPECT_EQ(drawn.out, "record\ttag\tid\ttext\n");
    EXPECT_EQ(drawn.err.find("police"), std::string::npos) << drawn.err;
}

} // namespace
} // namespace tradorel::test
