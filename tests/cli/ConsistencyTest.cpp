/*
 * Checks that the check command and the review page report the same two kinds of inconsistency:
 * one English name with several French ones, and a translated line that lacks the French name of
 * something its English text names. SetUp() writes dictionaries and a plugin in which one name and
 * one line are at fault, next to lines that come close but must not be reported. Each test then
 * runs the command line on that plugin.
 */
#include "support/CliRunner.h"
#include "support/DatBuilder.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>

namespace tradorel::test {
namespace {

// Adds one line to the topic begun last, so topic() has to be called before it.
void addLine(PluginBuilder& plugin, const std::string& inam, const std::string& text) {
    plugin.line(inam).sub("NAME", text);
}

// One English name translated two ways by two tabs' dictionaries, and lines of dialogue that
// name an NPC and a cell of the plugin.
class ConsistencyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The two records share the English name but belong to different tabs, and each tab has
        // its own dictionary, so nothing else would bring the two French names together.
        fixture.dictionary("Miscdata.dat", {{"Lantern", "Lanterne"}});
        fixture.dictionary("Lighdata.dat", {{"Lantern", "Lampe"}});
        fixture.dictionary("Npc_data.dat", {{"Caius Cosades", "Caius Cosad\xE8s"}});
        fixture.dictionary("Celldata.dat", {{"Balmora", "Balmora"}});
        // fg_1 has "Balmora" but only "Caius", so one name is lacking. fg_2 holds both names in
        // other letter case, with \xC8 for \xE8. fg_4 lacks "Balmora", yet its English says only
        // "Balmoran". fg_3 has no entry here and stays English.
        test::DatBuilder()
            .triple("fg_1", "Go see Caius Cosades in Balmora.", "Va voir Caius \xE0 Balmora.")
            .triple("fg_2", "Balmora is far, Caius Cosades said.",
                    "balmora est loin, dit CAIUS COSAD\xC8S.")
            .triple("fg_4", "The Balmoran guard waits.", "Le garde attend.")
            .writeTo(fixture.home / "data" / "Txtinfodata.dat");
        PluginBuilder builder;
        builder.object("MISC", "lantern_m", "Lantern");
        builder.object("LIGH", "lantern_l", "Lantern");
        builder.object("NPC_", "caius", "Caius Cosades");
        builder.record("CELL").text("NAME", "Balmora").sub("DATA", std::string(12, '\x01'));
        builder.topic("greeting");
        addLine(builder, "fg_1", "Go see Caius Cosades in Balmora.");    // lacks "Caius Cosadès"
        addLine(builder, "fg_2", "Balmora is far, Caius Cosades said."); // letter case aside
        addLine(builder, "fg_3", "Ask Caius Cosades.");                  // left: not read
        addLine(builder, "fg_4", "The Balmoran guard waits."); // "Balmora" as no whole word
        plugin = fixture.plugin(builder);
    }

    HomeFixture fixture;
    std::filesystem::path plugin;
};

// The lists follow the references and lost links; they are told on standard error and leave
// the exit code to the references.
TEST_F(ConsistencyTest, CheckListsTheNamesTranslatedTwoWaysAndTheTextsLackingAName) {
    const CliRun run = runCli({"check", plugin.string()}, fixture);
    // Two findings are listed below and the code is still 0, as no cell reference is unresolved.
    EXPECT_EQ(run.code, 0);
    // The first row has no record or tag, since the name belongs to several records. The second
    // gives the English name, then the French one that was expected in brackets.
    EXPECT_EQ(run.out, "record\ttag\tid\ttext\n"
                       "\t\tLantern\tnoms VF diff\xC3\xA9rents : Lampe / Lanterne\n"
                       "INFO\tNAME\tgreeting/fg_1\tnom VF absent : Caius Cosades (Caius "
                       "Cosad\xC3\xA8s)\n");
    EXPECT_EQ(run.err, "REFERENCES DE CELLULE NON RESOLUES : 0\n"
                       "noms VO traduits de plusieurs fa\xC3\xA7ons : 1\n"
                       "textes sans le nom VF de ce qu'ils nomment : 1\n");
}

TEST_F(ConsistencyTest, TheReviewPageListsThemToo) {
    const auto page = fixture.home / "review.html";
    // Runs the page with and without --left, because the option must not change this section.
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left);
        std::vector<std::string> words{"review", plugin.string(), "-o", page.string()};
        if (left) {
            words.emplace_back("--left");
        }
        ASSERT_EQ(runCli(words, fixture).code, 0);
        const std::string html = readFile(page);
        const std::size_t section = html.find("<h2 id=\"coherence\">Coh\xC3\xA9rence</h2>\n");
        ASSERT_NE(section, std::string::npos);
        // Searches only from the heading on: the lines can also stand earlier in the page, where
        // finding them would prove nothing.
        const std::string listed = html.substr(section);
        EXPECT_NE(listed.find("<tr><td>Lantern</td><td>Lampe <span class=\"context\">(plugin)"
                              "</span><br>Lanterne <span class=\"context\">(plugin)</span></td>"
                              "</tr>\n"),
                  std::string::npos)
            << listed;
        // 6 is the line's record number, counted from the MISC record as 1: LIGH, NPC_, CELL and
        // the topic come between.
        EXPECT_NE(listed.find("<tr><td>Dialogues</td><td class=\"n\">6</td><td>greeting/fg_1</td>"
                              "<td>Caius Cosades</td><td>Caius Cosad\xC3\xA8s</td></tr>\n"),
                  std::string::npos)
            << listed;
        // These would fail if letter case counted, if untranslated lines were read, or if a name
        // matched inside a longer word.
        EXPECT_EQ(listed.find("fg_2"), std::string::npos);
        EXPECT_EQ(listed.find("fg_3"), std::string::npos);
        EXPECT_EQ(listed.find("fg_4"), std::string::npos);
    }
}

} // namespace
} // namespace tradorel::test
