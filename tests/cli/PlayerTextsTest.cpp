/*
 * Checks how the command line lists, translates and takes back the texts found in scripts,
 * dialogue results, game settings and a plugin's description. The same small plugin is built in
 * English and in French, and the fixture gets both through mod(), so that dictionaries made from
 * the pair can turn the English one into the French one. The fixture's tests run commands on that
 * plugin or on a changed copy, then compare the listing, the messages and the bytes written. The
 * two free-standing tests need no such pair: one builds its own plugin, the other walks a folder
 * of real ones.
 */
#include "cli/Cli.h"
#include "support/CliRunner.h"
#include "support/HomeFixture.h"
#include "support/TwoVersions.h"

#include <gtest/gtest.h>

namespace tradorel::test {
namespace {

// What differs from the plain versions.
struct Changes {
    // Ignored when the French version is built; empty keeps "The small net".
    std::string button;        // the English text of the message box's first button, when changed
    bool fewerButtons = false; // the French message box without its last button
};

// A small crafting mod whose texts are mostly in its script: a message box with buttons, a
// spoken line with its subtitle, a comment quoting a message, choices in a dialogue result, a
// game setting and the plugin's description. Its French version differs in the texts only: the
// comment, the sound file, the actor and the compiled script stay.
std::string craftingMod(Version version, const Changes& changes = {}) {
    // The call is qualified because the lambda's own name hides the function it wraps.
    const auto pick = [version](const Text& text) { return test::pick(version, text); };
    std::string button = pick({"The small net", "Le petit filet"});
    if (version == Version::English && !changes.button.empty()) {
        button = changes.button;
    }
    PluginBuilder plugin;
    // The literal is cut after \xEA because a hex escape takes in every hex digit that follows:
    // the "c" of "che" would become part of it. Plugin bytes hold one byte per accented letter.
    plugin.description(pick({"Mend your own fishing nets.", "Raccommodez vos filets de p\xEA"
                                                            "che."}));
    plugin.record("GMST")
        .text("NAME", "sNetMended")
        .sub("STRV", pick({"Your net is mended.", "Votre filet est raccommod\xE9."}));
    // The same word in both versions, so the listing shows this setting without a marker.
    plugin.record("GMST").text("NAME", "sNetName").sub("STRV", "Net");
    // An integer setting has no text to list, but it still takes record number 3, which makes the
    // script record 4 and the dialogue line record 6.
    plugin.record("GMST").text("NAME", "iNetCount").sub("INTV", le32(3));
    // Five quoted strings count as texts here: the message, its three buttons and the subtitle.
    // The quoted words in the comment line and the sound file's path do not, and they must come
    // through a translation untouched. With fewerButtons the closing quote after the buttons ends
    // the third one, so the French script stays well formed with four texts.
    const std::string source = "Begin fg_mend_script\r\n"
                               "short button\r\n"
                               "; MessageBox \"Mend which net?\" was the first wording\r\n"
                               "if ( OnActivate == 1 )\r\n"
                               "\tMessageBox \"" +
                               pick({"Mend which net?", "Quel filet raccommoder ?"}) + "\" \"" +
                               button + "\" \"" + pick({"The large net", "Le grand filet"}) +
                               (version == Version::French && changes.fewerButtons
                                    ? std::string()
                                    : "\" \"" + pick({"Neither", "Aucun"})) +
                               "\"\r\n"
                               "endif\r\n"
                               "set button to GetButtonPressed\r\n"
                               "if ( button == 0 )\r\n"
                               "\t\"fg_fisher\"->Say \"Vo\\fg\\thanks.mp3\" \"" +
                               pick({"Thank you, friend.", "Merci, l'ami."}) +
                               "\"\r\n"
                               "endif\r\n"
                               "End fg_mend_script";
    // The compiled data is the same four bytes in both versions, so a translated source no longer
    // matches it and the script has to be reported for recompiling.
    plugin.record("SCPT")
        .sub("SCHD", test::scriptHeader("fg_mend_script"))
        .sub("SCDT", std::string("\x01\x02\x03\x04", 4))
        .sub("SCTX", source);
    plugin.topic(pick({"fishing nets", "filets de p\xEA"
                                       "che"}));
    // The result field offers two choices. The numbers 1 and 2 after them are the values the
    // choices give, not texts, so the listing has just fishing nets/fg_1#1 and #2.
    plugin.line("fg_1")
        .text("ONAM", "fg_fisher")
        .text("NAME",
              pick({"Will you help me mend them?", "M'aiderez-vous \xE0 les raccommoder ?"}))
        .text("BNAM", "Choice \"" + pick({"Gladly.", "Volontiers."}) + "\" 1 \"" +
                          pick({"Not now.", "Pas maintenant."}) + "\" 2");
    return plugin.bytes();
}

class PlayerTextsFixture : public TwoVersionsOfAModTest {
  protected:
    std::string mod(Version version) const override { return craftingMod(version); }
};

TEST_F(PlayerTextsFixture, DictBuildThenTranslateGivesTheFrenchVersionByteForByte) {
    EXPECT_NE(build.out.find("Txtscptdata.dat"), std::string::npos) << build.out;
    // The description has no dictionary: it is given as a text.
    const CliRun translate =
        translateWithTexts("description\t0\tdescription\tRaccommodez vos filets de p\xC3\xAA"
                           "che.\n");
    ASSERT_EQ(translate.code, 0) << translate.err;
    // Comparing the whole file also proves that what should stay did stay: the script comment, the
    // sound path, the integer setting and the compiled bytes.
    expectFileHolds("out.esp", craftingMod(Version::French));
    // The script's source changed; its compiled form did not.
    EXPECT_NE(translate.err.find("script à recompiler : fg_mend_script"), std::string::npos)
        << translate.err;
}

TEST_F(PlayerTextsFixture, TextsListsScriptTextsSettingsAndTheDescription) {
    const CliRun texts = run({"texts", path("en.esp")});
    ASSERT_EQ(texts.code, 0) << texts.err;
    // The number after # is a text's rank within its script, counted from 1. sNetMended is marked
    // V yet shows English in its vf column, although translate writes its French. The description,
    // record 0, has no marker because no dictionary covers it.
    EXPECT_EQ(texts.out,
              "kind\tkey\trecord\tmarker\tvo\tvf\n"
              "dialogue\tfishing nets/fg_1\t6\tV\tWill you help me mend them?\t"
              "M'aiderez-vous \xC3\xA0 les raccommoder ?\n"
              "script\tfg_mend_script#1\t4\tV\tMend which net?\tQuel filet raccommoder ?\n"
              "script\tfg_mend_script#2\t4\tV\tThe small net\tLe petit filet\n"
              "script\tfg_mend_script#3\t4\tV\tThe large net\tLe grand filet\n"
              "script\tfg_mend_script#4\t4\tV\tNeither\tAucun\n"
              "script\tfg_mend_script#5\t4\tV\tThank you, friend.\tMerci, l'ami.\n"
              "script\tfishing nets/fg_1#1\t6\tV\tGladly.\tVolontiers.\n"
              "script\tfishing nets/fg_1#2\t6\tV\tNot now.\tPas maintenant.\n"
              "gmst\tsNetMended\t1\tV\tYour net is mended.\tYour net is mended.\n"
              "gmst\tsNetName\t2\t\tNet\tNet\n"
              "description\tdescription\t0\t\tMend your own fishing nets.\t"
              "Mend your own fishing nets.\n");
    // sNetMended is the delicate line: taking its English vf column for an edit would put English
    // where a plain translation puts French.
    expectUneditedTextsChangeNothing(texts.out);
}

// The game's editor writes game-setting IDs without the zero byte that ends other IDs: they are
// listed and keyed whole, so that settings that differ in their last letter stay apart.
TEST(PlayerTexts, AGameSettingIdWithoutItsZeroByteIsWhole) {
    HomeFixture fixture;
    PluginBuilder plugin;
    // Dropping the last byte as if it were a terminator would turn this ID and the next into the
    // same sMonthHeartfir.
    plugin.record("GMST").sub("NAME", "sMonthHeartfire").sub("STRV", "Heartfire");
    plugin.record("GMST").sub("NAME", "sMonthHeartfirx").sub("STRV", "Other");
    // This ID does end with a zero byte, which must not show in the listing.
    plugin.record("GMST").text("NAME", "sMonthFrostfall").sub("STRV", "Frostfall");
    const CliRun texts = runCli({"texts", fixture.plugin(plugin).string()}, fixture);
    ASSERT_EQ(texts.code, 0) << texts.err;
    // No dictionary was added, so the markers are empty and vf repeats vo. The description gets
    // its line even when it is empty.
    EXPECT_EQ(texts.out, "kind\tkey\trecord\tmarker\tvo\tvf\n"
                         "gmst\tsMonthHeartfire\t1\t\tHeartfire\tHeartfire\n"
                         "gmst\tsMonthHeartfirx\t2\t\tOther\tOther\n"
                         "gmst\tsMonthFrostfall\t3\t\tFrostfall\tFrostfall\n"
                         "description\tdescription\t0\t\t\t\n");
}

TEST_F(PlayerTextsFixture, AChangedScriptTextIsOfferedNotApplied) {
    test::writeFile(fixture.home / "changed.esp",
                    craftingMod(Version::English, {"The little net"}));
    const CliRun texts = run({"texts", path("changed.esp")});
    // M marks a text that differs from the one the dictionary knows under the same key. Its vf
    // column keeps the new English.
    EXPECT_NE(texts.out.find("script\tfg_mend_script#2\t4\tM\tThe little net\tThe little net\n"),
              std::string::npos)
        << texts.out;
    const CliRun translate = run({"translate", path("changed.esp"), "-o", path("out.esp")});
    ASSERT_EQ(translate.code, 0) << translate.err;
    const std::string out = test::readFile(fixture.home / "out.esp");
    // The buttons around the changed one are still translated: one changed text does not hold back
    // the rest of its script.
    EXPECT_NE(out.find("\"Quel filet raccommoder ?\" \"The little net\" \"Le grand filet\""),
              std::string::npos);
    EXPECT_NE(translate.err.find("script à recompiler : fg_mend_script"), std::string::npos)
        << translate.err;
}

TEST_F(PlayerTextsFixture, EditedTextsAreStoredBetweenTheirQuotesOrRefused) {
    // The columns given back are kind, record, key and text, in another order than the export's
    // kind, key, record. The texts are UTF-8 here and are written to the plugin with one byte per
    // accented letter.
    const CliRun edited =
        translateWithTexts("script\t4\tfg_mend_script#4\tNi l'un ni l'autre\n"
                           "gmst\t2\tsNetName\tFilet\n"
                           "description\t0\tdescription\tR\xC3\xA9paration de filets.\n");
    ASSERT_EQ(edited.code, 0) << edited.err;
    const std::string out = test::readFile(fixture.home / "out.esp");
    EXPECT_NE(out.find("\"Le grand filet\" \"Ni l'un ni l'autre\"\r\n"), std::string::npos);
    // The subrecord's size must grow from 3 to 5 with its text. The length 13 (4 for the name, 4
    // for the size, 5 for the text) is passed because the string would otherwise stop at the first
    // zero byte.
    EXPECT_NE(out.find(std::string("STRV\x05\0\0\0Filet", 13)), std::string::npos);
    // The text takes 21 bytes of the 256-byte field, and the rest must be zeros, or the end of the
    // longer English description would remain behind it.
    EXPECT_NE(out.find("R\xE9paration de filets." + std::string(256 - 21, '\0')),
              std::string::npos);

    // Positions count from 1 after unescaping: in dit "non" the quote is character 5, and in
    // deux\nlignes the escaped line break is one character, also the fifth. Key #6 fails because
    // the script has five texts.
    struct Case {
        std::string line, message;
    } cases[] = {
        {"script\t4\tfg_mend_script#4\tdit \"non\"",
         "TEXTE DE SCRIPT fg_mend_script#4 : CARACTÈRE 5 REFUSÉ."},
        {"script\t4\tfg_mend_script#4\tdeux\\nlignes",
         "TEXTE DE SCRIPT fg_mend_script#4 : CARACTÈRE 5 REFUSÉ."},
        {"description\t0\tdescription\t" + std::string(256, 'x'),
         "DESCRIPTION TROP LONGUE : 256 OCTETS, LE CHAMP EN TIENT 255 AU PLUS."},
        {"script\t4\tfg_mend_script#6\tx", "AUCUN TEXTE script POUR record 4"},
        // A TAB left unescaped: the French text would lose what follows it.
        {"gmst\t2\tsNetName\tFi\tlet", "ligne 2 : 4 CHAMPS ATTENDUS, 5 TROUVÉS."},
        // A button's compiled length byte counts its closing zero byte too.
        {"script\t4\tfg_mend_script#4\t" + std::string(255, 'b'),
         "TEXTE fg_mend_script#4 : 255 OCTETS, LE JEU EN MONTRE 254 AU PLUS."},
    };
    for (const Case& c : cases) {
        // The check is made inside a helper, so the trace is what tells which case failed.
        SCOPED_TRACE(c.line);
        expectTextRefused(c.line, c.message);
    }
}

TEST_F(PlayerTextsFixture, AScriptWithAnotherNumberOfTextsIsLeftOutAndListed) {
    // The empty button leaves the texts as they are; only the last French button goes.
    test::writeFile(fixture.home / "fewer.esp", craftingMod(Version::French, {"", true}));
    const CliRun fewer = run({"dict", "build", "--vo", path("en.esp"), "--vf", path("fewer.esp"),
                              "-o", path("fewer"), "--force"});
    // A script that cannot be paired is reported, but the build still succeeds.
    ASSERT_EQ(fewer.code, 0) << fewer.err;
    // Pairing by rank would match "Neither" with the subtitle, so the whole script is dropped. The
    // 2 texts kept are the dialogue result's choices.
    EXPECT_NE(fewer.out.find("Txtscptdata.dat (Messages de script) : 2 textes\n"
                             "  textes non apparies : SCPT fg_mend_script (5 en VO, 4 en VF), "
                             "ignores\n"),
              std::string::npos)
        << fewer.out;
}

TEST_F(PlayerTextsFixture, AGameSettingStoredByHandIsNotTranslatedAgain) {
    const CliRun edited = translateWithTexts("gmst\t1\tsNetMended\tC'est r\xC3\xA9par\xC3\xA9.\n");
    ASSERT_EQ(edited.code, 0) << edited.err;
    const std::string out = test::readFile(fixture.home / "out.esp");
    EXPECT_NE(out.find("C'est r\xE9par\xE9."), std::string::npos);
    // "Votre filet" occurs in the French setting alone, so finding it would mean the dictionary
    // had overwritten the text given by hand.
    EXPECT_EQ(out.find("Votre filet"), std::string::npos);
}

// On real plugins, every text the export lists goes back in unchanged: the output is the plain
// translation's, byte for byte.
TEST(PlayerTexts, AnUneditedExportOfARealPluginChangesNothing) {
    const auto corpus = test::corpusDir();
    if (corpus.empty()) {
        GTEST_SKIP() << "the corpus of real plugins is not beside the sources";
    }
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        // A new home for each plugin keeps the files of one from being read for the next.
        HomeFixture fixture;
        const std::string plugin = entry.path().string();
        const CliRun texts = runCli({"texts", plugin}, fixture);
        if (texts.code != cli::kSuccess) {
            continue; // a damaged plugin, refused at load
        }
        test::writeFile(fixture.home / "texts.tsv", texts.out);
        const auto out = [&](std::string_view name) { return (fixture.home / name).string(); };
        const CliRun plain = runCli({"translate", plugin, "-o", out("plain.esp")}, fixture);
        // A master can be listed but not translated, and has an exit code of its own.
        if (plain.code == cli::kMasterFile) {
            continue;
        }
        ASSERT_EQ(plain.code, cli::kSuccess) << plain.err;
        const CliRun again = runCli(
            {"translate", plugin, "--texts", out("texts.tsv"), "-o", out("again.esp")}, fixture);
        ASSERT_EQ(again.code, cli::kSuccess) << again.err;
        const std::string expected = test::readFile(fixture.home / "plain.esp");
        const std::string actual = test::readFile(fixture.home / "again.esp");
        // A plain comparison, so that a failure prints the first difference and not two whole
        // binary files.
        EXPECT_TRUE(actual == expected) << test::firstDifference(actual, expected);
    }
}

} // namespace
} // namespace tradorel::test
