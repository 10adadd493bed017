/*
 * Runs the command-line program on one small mod, built in code in an English and a French form,
 * and checks how it handles dialogue, journal entries, faction ranks and magic effects. The
 * fixture's tests start with en.esp and its dictionaries already in place, then vary one text or
 * one option and look at the exit code, the two output streams and the bytes written. The record
 * numbers they expect follow the order in which fishingMod adds its records, so adding or moving a
 * record there shifts them. One test builds damaged records by hand instead.
 */
#include "cli/Cli.h"
#include "support/CliRunner.h"
#include "support/HomeFixture.h"
#include "support/TwoVersions.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tradorel::test {
namespace {

// What differs from the plain versions.
struct Changes {
    std::string greeting;   // the English greeting, when the mod changed it
    std::string frenchLine; // the French text of the first line, when it differs
};

// A rank field has a fixed length of 32 bytes, the length the program measures an RNAM against.
// "Boatman" takes 7 of them and padding fills the other 25.
std::string rank(std::string_view name) {
    return test::padded(name, 32);
}

// A small mod with a faction, a magic effect, a script, two topics, a greeting and a quest.
std::string fishingMod(Version version, const Changes& changes = {}) {
    const auto pick = [version](const Text& text) { return test::pick(version, text); };
    // The French literal is split after \xEA because a hex escape takes in all the hex digits that
    // follow it: with "che" attached, the c would become part of the character code.
    const std::string nets = pick({"fishing nets", "filets de p\xEA"
                                                   "che"});
    const std::string harbour = pick({"harbour", "port"});
    PluginBuilder plugin;
    plugin.record("FACT")
        .text("NAME", "fg_guild")
        .text("FNAM", pick({"Fishers' Guild", "Guilde des p\xEA"
                                              "cheurs"}))
        .sub("RNAM", rank(pick({"Net Mender", "Raccommodeur"})))
        .sub("RNAM", rank(pick({"Boatman", "Batelier"})))
        .sub("RNAM", rank(pick({"Harbourmaster", "Capitaine du port"})));
    plugin.record("MGEF")
        .sub("INDX", le32(85))
        .sub("MEDT", std::string(36, '\0'))
        .sub("DESC", pick({"Calms the sea around the caster.", "Calme la mer autour du lanceur."}));
    // The source quotes the topic name, so the script differs between the two versions as well. A
    // translation that left the English name here would no longer match the French mod byte for
    // byte.
    plugin.record("SCPT")
        .sub("SCHD", test::scriptHeader("fg_nets_script"))
        .sub("SCTX", "Begin fg_nets_script\r\nAddTopic \"" + nets + "\"\r\nEnd fg_nets_script");
    plugin.topic(nets);
    std::string line =
        pick({"Ask me about the harbour, not the nets.", "Demandez-moi le port, pas les filets."});
    // Each change touches one version only: frenchLine is ignored when the English mod is built,
    // and greeting when the French one is. An empty string means no change, so an empty text
    // cannot be asked for this way.
    if (version == Version::French && !changes.frenchLine.empty()) {
        line = changes.frenchLine;
    }
    plugin.line("fg_1", "", "fg_2")
        .text("ONAM", "fg_fisher")
        .sub("NAME", line)
        .sub("BNAM", "AddTopic \"" + harbour + "\"");
    plugin.topic(harbour);
    plugin.line("fg_2", "fg_1")
        .sub("NAME", pick({"Boats come and go.", "Les bateaux vont et viennent."}));
    // The extra byte decides how the lines below are listed: those under this '\x02' topic have
    // the kind dialogue, those under the '\x04' topic further down the kind journal.
    plugin.topic("Greeting 0", '\x02');
    std::string greeting = pick({"Hello, stranger.", "Bonjour, \xE9tranger."});
    if (version == Version::English && !changes.greeting.empty()) {
        greeting = changes.greeting;
    }
    plugin.line("fg_3").text("FNAM", "fg_guild").sub("NAME", greeting);
    plugin.topic("fg_lost_nets", '\x04');
    plugin.line("fg_4", "", "fg_5")
        .sub("NAME", pick({"The Lost Nets", "Les filets perdus"}))
        .sub("QSTN", std::string(1, '\x01'));
    plugin.line("fg_5", "fg_4")
        .sub("NAME", pick({"I should find the nets.", "Je dois retrouver les filets."}));
    return plugin.bytes();
}

class DialogueFixture : public TwoVersionsOfAModTest {
  protected:
    // Always the plain mod. Tests that need a changed one write it to a file of their own, so the
    // dictionaries still know only the unchanged texts.
    std::string mod(Version version) const override { return fishingMod(version); }
};

TEST_F(DialogueFixture, DictBuildThenTranslateGivesTheFrenchVersionByteForByte) {
    const CliRun translate = run({"translate", path("en.esp"), "-o", path("out.esp")});
    ASSERT_EQ(translate.code, 0) << translate.err;
    // The whole file is compared, so a wrong length or a missed script source fails just as a
    // wrong word does.
    expectFileHolds("out.esp", fishingMod(Version::French));
    // The script's source names the renamed topic: it must be recompiled.
    EXPECT_NE(translate.err.find("script à recompiler : fg_nets_script"), std::string::npos)
        << translate.err;
    // The French first line still names "port" where the English one names "harbour", so no topic
    // link is lost and check succeeds.
    const CliRun check = run({"check", path("out.esp")});
    EXPECT_EQ(check.code, cli::kSuccess) << check.out << check.err;
}

TEST_F(DialogueFixture, TextsListsEveryKindAndAnUneditedExportChangesNothing) {
    const CliRun texts = run({"texts", path("en.esp")});
    ASSERT_EQ(texts.code, 0) << texts.err;
    // A key is topic/line for dialogue and journal, faction#rank counted from 1 for ranks, and the
    // index for an effect; topics keep their English name in it. Plugin text is printed as UTF-8:
    // the single byte E9 that begins "étranger" comes out as C3 A9.
    EXPECT_EQ(texts.out,
              "kind\tkey\trecord\tmarker\tvo\tvf\n"
              "dialogue\tfishing nets/fg_1\t5\tV\tAsk me about the harbour, not the nets.\t"
              "Demandez-moi le port, pas les filets.\n"
              "dialogue\tharbour/fg_2\t7\tV\tBoats come and go.\tLes bateaux vont et viennent.\n"
              "dialogue\tGreeting 0/fg_3\t9\tV\tHello, stranger.\tBonjour, \xC3\xA9tranger.\n"
              "journal\tfg_lost_nets/fg_4\t11\tV\tThe Lost Nets\tLes filets perdus\n"
              "journal\tfg_lost_nets/fg_5\t12\tV\tI should find the nets.\tJe dois retrouver les "
              "filets.\n"
              "rank\tfg_guild#1\t1\tV\tNet Mender\tRaccommodeur\n"
              "rank\tfg_guild#2\t1\tV\tBoatman\tBatelier\n"
              "rank\tfg_guild#3\t1\tV\tHarbourmaster\tCapitaine du port\n"
              "effect\t85\t2\tV\tCalms the sea around the caster.\t"
              "Calme la mer autour du lanceur.\n"
              "description\tdescription\t0\t\t\t\n");
    expectUneditedTextsChangeNothing(texts.out);
}

TEST_F(DialogueFixture, EditedTextsAreStoredAndRefusedLinesWriteNothing) {
    // Line breaks and tabs are texts the game shows; two lines for one text apply in order.
    const CliRun edited =
        translateWithTexts("dialogue\t5\tfishing nets/fg_1\tUn\\tdeux\\r\\ntrois\n"
                           "dialogue\t7\tharbour/fg_2\tD'abord.\n"
                           "dialogue\t7\tharbour/fg_2\tLes barques vont et "
                           "viennent.\n"
                           "rank\t1\tfg_guild#2\tPasseur\n");
    ASSERT_EQ(edited.code, 0) << edited.err;
    const CliRun texts = run({"texts", path("out.esp")});
    // "Les barques" comes from the second of the two rows for fg_2, which shows that the later row
    // wins over "D'abord."
    EXPECT_NE(texts.out.find("\tLes barques vont et viennent.\n"), std::string::npos) << texts.out;
    EXPECT_NE(texts.out.find("\tPasseur\n"), std::string::npos) << texts.out;
    EXPECT_NE(texts.out.find("\tUn\\tdeux\\r\\ntrois\n"), std::string::npos) << texts.out;

    // The lengths are one past their limit: 33 bytes for a rank of 32, 513 for a line of 512.
    // Record 8 is the greeting topic, not a line, and its key lacks the topic part. Positions
    // count from 1: in "Les " the space is the fourth character, so the control character is the
    // fifth.
    struct Case {
        std::string line, message;
    } cases[] = {
        {"rank\t1\tfg_guild#1\t" + std::string(33, 'x'), "NOM DE RANG TROP LONG (32 OCTETS"},
        {"dialogue\t7\tharbour/fg_2\t" + std::string(513, 'x'), "513 OCTETS, LE JEU EN MONTRE 512"},
        {"dialogue\t8\tfg_2\tx", "AUCUN TEXTE dialogue POUR record 8, key fg_2."},
        {"journal\t12\tfg_lost_nets/fg_5\tx\\q", "SÉQUENCE INCONNUE"},
        {"dialogue\t7\tharbour/fg_2\t", "TEXTE VIDE TRADUCTION NON AUTORISÉE."},
        {"dialogue\t7\tharbour/fg_2\tLes \x01"
         "bateaux",
         "CARACTÈRE DE CONTRÔLE NON AUTORISÉ À LA POSITION 5 DU TEXTE."},
        {"dialogue\t7\tharbour/fg_2\tLes \x1b"
         "bateaux",
         "À LA POSITION 5 DU TEXTE."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const CliRun refused = expectTextRefused(c.line, c.message);
        EXPECT_NE(refused.err.find("texts ligne 2 : "), std::string::npos) << refused.err;
    }
}

TEST_F(DialogueFixture, AChangedLineIsOfferedNotAppliedAndCanBeGivenItsTopics) {
    // The dictionaries hold "Hello, stranger.", so this greeting has no translation. It is listed
    // with the marker M, and its English text stands in the vf column too.
    test::writeFile(fixture.home / "changed.esp",
                    fishingMod(Version::English, {"Hello. Mind the fishing nets.", ""}));
    const CliRun texts = run({"texts", path("changed.esp")});
    EXPECT_NE(texts.out.find("dialogue\tGreeting 0/fg_3\t9\tM\tHello. Mind the fishing nets.\t"
                             "Hello. Mind the fishing nets.\n"),
              std::string::npos)
        << texts.out;
    // A line without a translation is no failure: translate returns 0 and leaves the English text
    // in the output.
    ASSERT_EQ(run({"translate", path("changed.esp"), "-o", path("out.esp")}).code, 0);
    EXPECT_NE(test::readFile(fixture.home / "out.esp").find("Hello. Mind the fishing nets."),
              std::string::npos);

    // The English line mentions the topic "fishing nets", whose French name it cannot contain.
    // With --link-topics that name is added in brackets after the text, and the count on the error
    // stream is 1.
    const CliRun linked =
        run({"translate", path("changed.esp"), "--link-topics", "-o", path("linked.esp")});
    ASSERT_EQ(linked.code, 0) << linked.err;
    EXPECT_NE(linked.err.find("reponses completees par des sujets : 1"), std::string::npos)
        << linked.err;
    EXPECT_NE(test::readFile(fixture.home / "linked.esp")
                  .find("Hello. Mind the fishing nets. (filets de p\xEA"
                        "che)"),
              std::string::npos);
}

TEST_F(DialogueFixture, CheckListsATopicWhoseFrenchNameTheTranslationDropped) {
    // This French first line no longer contains "port". Only that link is reported, since the
    // English line names "harbour" in full but says just "nets", which is not the topic "fishing
    // nets".
    test::writeFile(fixture.home / "lost.esp",
                    fishingMod(Version::French, {"", "Demandez-moi ce que vous voulez."}));
    const CliRun check = run({"check", path("lost.esp")});
    EXPECT_EQ(check.code, cli::kLostTopicLinks) << check.err;
    EXPECT_EQ(check.out, "record\ttag\tid\ttext\n"
                         "INFO\tNAME\tfg_1\tlien perdu : port\n");
}

TEST(Dialogue, BadRecordsAreReportedNotFatal) {
    HomeFixture fixture;
    PluginBuilder plugin;
    // A topic without NAME and a line without INAM are reported by their block number, here 1 and
    // 2. The run goes on past them and returns 0.
    plugin.record("DIAL").sub("DATA", std::string(1, '\0'));
    plugin.record("INFO").text("PNAM", "").sub("NAME", "No ID here.");
    // sub stores the bytes as given, so "Short" makes a field of 5 bytes. The second rank has the
    // right length and shows that a bad neighbour does not shift the numbering: the reports name
    // ranks 1 and 3.
    plugin.record("FACT")
        .text("NAME", "odd")
        .sub("RNAM", "Short")
        .sub("RNAM", rank("Fine"))
        .sub("RNAM", std::string(33, 'L')); // longer than its field too
    plugin.record("INFO").text("INAM", "long_1").sub("NAME", "Short line.");
    plugin.write(fixture.home / "bad.esp");
    // A translation from a dictionary that is over the limit only brings a warning, while an
    // edited row of 513 bytes is refused in the test above.
    test::DatBuilder()
        .triple("long_1", "Short line.", std::string(600, 'y'))
        .writeTo(fixture.home / "data" / "Txtinfodata.dat");
    const CliRun texts = runCli({"texts", (fixture.home / "bad.esp").string()}, fixture);
    ASSERT_EQ(texts.code, 0) << texts.err;
    for (const char* message :
         {"DIALOGUE (DIAL) SANS NOM, BLOC 1", "(INFO) SANS IDENTIFIANT INAM, BLOC 2",
          "RANG 1 DE LA FACTION odd : CHAMP RNAM DE 5 OCTETS AU LIEU DE 32",
          "RANG 3 DE LA FACTION odd : CHAMP RNAM DE 33 OCTETS AU LIEU DE 32",
          "TEXTE long_1 : 600 OCTETS, LE JEU EN MONTRE 512 AU PLUS."}) {
        EXPECT_NE(texts.err.find(message), std::string::npos) << message << "\n" << texts.err;
    }
    // Nothing cut: the long translation is whole, the odd rank untouched.
    EXPECT_NE(texts.out.find("\tV\tShort line.\t" + std::string(600, 'y') + "\n"),
              std::string::npos);
    EXPECT_NE(texts.out.find("rank\todd#1\t3\t\tShort\tShort\n"), std::string::npos) << texts.out;
}

TEST_F(DialogueFixture, SuggestRanksTheOldFrenchFirstForALineWithOneWordChanged) {
    // Only the one word differs. Counting the comma and the full stop as words, three of four
    // agree, which gives the score of 75 expected below.
    test::writeFile(fixture.home / "changed.esp",
                    fishingMod(Version::English, {"Hello, traveller.", ""}));
    const CliRun suggest = run({"suggest", path("changed.esp")});
    ASSERT_EQ(suggest.code, cli::kSuccess) << suggest.err;
    // The greeting is left ("M"): its dictionary entry, one word of four apart, is first.
    EXPECT_EQ(suggest.out,
              "kind\tkey\trecord\tscore\tvo\tvf\tsource\n"
              "dialogue\tGreeting 0/fg_3\t9\t75\tHello, stranger.\tBonjour, \xC3\xA9tranger.\t"
              "dictionnaire de textes\n");

    // The minimum is inclusive: a score of 75 passes at 75 and is dropped at 76, leaving the
    // header alone. Values of 0 and 101 for --min, and 0 or a word for --count, are usage errors
    // that print nothing on the output stream.
    struct Case {
        std::vector<std::string> options;
        int code;
        std::size_t lines; // with the header
    } cases[] = {
        {{"--min", "75"}, cli::kSuccess, 2},
        {{"--min", "76"}, cli::kSuccess, 1},
        {{"--count", "1", "--min", "1"}, cli::kSuccess, 2},
        {{"--min", "0"}, cli::kUsageError, 0},
        {{"--min", "101"}, cli::kUsageError, 0},
        {{"--count", "0"}, cli::kUsageError, 0},
        {{"--count", "many"}, cli::kUsageError, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"suggest", path("changed.esp")};
        words.insert(words.end(), c.options.begin(), c.options.end());
        const CliRun result = run(words);
        SCOPED_TRACE(c.options.front() + " " + c.options.back());
        EXPECT_EQ(result.code, c.code) << result.err;
        EXPECT_EQ(static_cast<std::size_t>(std::count(result.out.begin(), result.out.end(), '\n')),
                  c.lines)
            << result.out;
    }
    // The value 60 is within range, so it is the option itself that texts refuses.
    EXPECT_EQ(run({"texts", path("changed.esp"), "--min", "60"}).code, cli::kUsageError);
}
} // namespace
} // namespace tradorel::test
