/*
 * Checks that a dialogue line is identified by its topic and its id together, on a plugin where
 * "100" names four different texts. One builder makes the plugin in either language with the same
 * record order, so a dictionary built from the pair can be judged by translating the English bytes
 * into the French ones. The second test supplies a dictionary keyed by id alone and checks which
 * rows of `texts` it still fills.
 */
#include "cli/Cli.h"
#include "support/CliRunner.h"
#include "support/HomeFixture.h"
#include "support/TwoVersions.h"

#include <gtest/gtest.h>

namespace tradorel::test {
namespace {

// Dialogue as a master holds it: the same INAM under several topics, a greeting and a quest.
std::string sharedIdsMod(Version version) {
    // The call is qualified because an unqualified `pick` here would name the variable being
    // initialised, not the helper.
    const auto pick = [version](const Text& text) { return test::pick(version, text); };
    PluginBuilder plugin;
    const auto dialogue = [&](const std::string& name, char type) {
        // Built by count so that type '\0' still gives one byte; a std::string made from the
        // literal "\0" would be empty.
        plugin.record("DIAL").text("NAME", name).sub("DATA", std::string(1, type));
    };
    // The reference return type matters: a deduced type would return a copy, and the QSTN chained
    // on below would be lost with it.
    const auto line = [&](const std::string& id, const Text& text) -> test::RecordBuilder& {
        return plugin.line(id).text("NAME", pick(text));
    };
    dialogue(pick({"Sanguine", "Sanguin"}), '\0');
    line("100", {"Sanguine roses grow here.", "Les roses sanguines poussent ici."});
    line("101", {"Ask me about Sanguine.", "Demandez-moi ce qui est sanguin."});
    // The literal is cut after \xE9 because the next letter, e, is a hex digit and would be read
    // as part of the escape.
    dialogue(pick({"Unseen Wisdom", "Sagesse cach\xE9"
                                    "e"}),
             '\0');
    line("100", {"Wisdom is never seen.", "La sagesse ne se voit jamais."});
    line("102", {"Seek it anyway.", "Cherchez-la quand m\xEAme."});
    dialogue("Greeting 1", '\x02');
    line("100", {"Hail.", "Salut."});
    dialogue("q_roses", '\x04');
    line("100", {"The Sanguine Roses", "Les roses sanguines"}).sub("QSTN", std::string(1, '\1'));
    line("110", {"I should find the roses.", "Je dois trouver les roses."});
    return plugin.bytes();
}

class SharedLineIds : public test::TwoVersionsTest {};

TEST_F(SharedLineIds, DictBuildThenTranslateGivesTheFrenchTopicsAndLinesByteForByte) {
    const CliRun build =
        buildDictionaries(sharedIdsMod(Version::English), sharedIdsMod(Version::French));
    ASSERT_EQ(build.code, 0) << build.err;
    // Four French texts share the id "100", so keys without the topic would clash here.
    EXPECT_EQ(build.out.find("conflit"), std::string::npos) << build.out;
    const CliRun translate = run({"translate", path("en.esp"), "-o", path("out.esp")});
    ASSERT_EQ(translate.code, 0) << translate.err;
    expectFileHolds("out.esp", sharedIdsMod(Version::French));

    const CliRun texts = run({"texts", path("en.esp")});
    EXPECT_NE(texts.out.find("dialogue\tUnseen Wisdom/100\t5\tV\tWisdom is never seen.\t"),
              std::string::npos)
        << texts.out;
    EXPECT_NE(texts.out.find("journal\tq_roses/100\t10\tV\tThe Sanguine Roses\t"),
              std::string::npos)
        << texts.out;
}

TEST_F(SharedLineIds, ADictionaryKeyedByIdAloneIsReadWhereTheIdIsUnambiguous) {
    test::writeFile(fixture.home / "en.esp", sharedIdsMod(Version::English));
    test::DatBuilder()
        .triple("100", "Sanguine roses grow here.", "Les roses sanguines poussent ici.")
        .triple("101", "Ask me about Sanguine.", "Demandez-moi ce qui est sanguin.")
        .writeTo(fixture.home / "data" / "Txtinfodata.dat");
    const CliRun texts = run({"texts", path("en.esp")});
    ASSERT_EQ(texts.code, 0) << texts.err;
    // "101" is found; "100" sits under four topics: no entry of the earlier version is its own,
    // neither the first line holding it nor any later one, whatever the entry of "100" says.
    for (const char* line : {"dialogue\tSanguine/101\t3\tV\tAsk me about Sanguine.\t"
                             "Demandez-moi ce qui est sanguin.\n",
                             "dialogue\tSanguine/100\t2\t\tSanguine roses grow here.\t"
                             "Sanguine roses grow here.\n",
                             "dialogue\tUnseen Wisdom/100\t5\t\tWisdom is never seen.\t"
                             "Wisdom is never seen.\n",
                             "journal\tq_roses/100\t10\t\tThe Sanguine Roses\t"
                             "The Sanguine Roses\n"}) {
        EXPECT_NE(texts.out.find(line), std::string::npos) << line << texts.out;
    }
}

} // namespace
} // namespace tradorel::test
