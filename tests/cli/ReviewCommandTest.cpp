#include "support/CliRunner.h"
#include "support/DatBuilder.h"
#include "support/HomeFixture.h"
#include "support/ScriptBuilder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <iostream>

namespace tradorel::test {
namespace {

// Counts matches that do not overlap, as the search goes on behind the match just found. The part
// must not be empty: the position would never advance and the loop would not end.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// The lines of a TSV output, its header left out.
std::size_t tsvLines(const std::string& out) {
    // Relies on a line break after each line, the last one included. The text must hold at least
    // its header: on an empty one, 0 - 1 wraps round to the largest size_t.
    return occurrences(out, "\n") - 1;
}

PluginBuilder reviewed() {
    PluginBuilder plugin;
    plugin.object("MISC", "cup", "Cup");
    plugin.object("MISC", "plate", "Plate");
    plugin.object("BOOK", "bk_a", "A Book").sub("TEXT", "<DIV ALIGN=\"CENTER\">Fish & chips");
    plugin.topic("nets");
    plugin.line("fg_1").text("ONAM", "fg_fisher").sub("NAME", "My nets are torn.");
    return plugin;
}

TEST(ReviewCommand, ALineLeftShowsItsBestSuggestion) {
    HomeFixture fixture;
    fixture.dictionary("Miscdata.dat",
                       {{"Plate", "Assiette"}, {"A Small Plate", "Une petite assiette"}});
    PluginBuilder plates;
    plates.object("MISC", "plate", "Large Plate");   // 50 % at best: none shown
    plates.object("MISC", "dish", "A Large Plate");  // one word from the second: 66 %
    plates.object("MISC", "small", "A Small Plate"); // translated: none
    const auto plugin = fixture.plugin(plates);
    const auto page = fixture.home / "review.html";
    ASSERT_EQ(runCli({"review", plugin.string(), "-o", page.string()}, fixture).code, 0);
    const std::string html = readFile(page);
    EXPECT_NE(html.find("<div class=\"suggestion\">Suggestion 66 % (dictionnaire de noms) : "
                        "Une petite assiette<div class=\"context\">A <mark>Small</mark> "
                        "Plate</div></div>"),
              std::string::npos)
        << html;
    EXPECT_EQ(occurrences(html, "<div class=\"suggestion\">"), 1u);
}

// A script whose compiled data is older than its source, and one it follows: only the first is
// named, with why.
TEST(ReviewCommand, NamesTheScriptsASaveWouldLeaveToRecompile) {
    HomeFixture fixture;
    fixture.dictionary("Celldata.dat", {{"Old Hut", "Vieille hutte"}});
    PluginBuilder plugin;
    test::ScriptBuilder older("staleScript");
    older.line("ShowMap \"Elsewhere\"", "\x5A\x10" + test::ScriptBuilder::compiledId("Elsewhere"));
    test::ScriptBuilder newer("staleScript");
    newer.line("ShowMap \"Old Hut\"", "\x5A\x10" + test::ScriptBuilder::compiledId("Old Hut"));
    plugin.record("SCPT")
        .sub("SCHD", older.header())
        .sub("SCDT", older.compiled())
        .sub("SCTX", newer.source());
    test::ScriptBuilder("goodScript").ifPCCell("Old Hut").endIf().addTo(plugin);
    const auto page = fixture.home / "page.html";
    ASSERT_EQ(
        runCli({"review", fixture.plugin(plugin).string(), "-o", page.string()}, fixture).code, 0);
    const std::string html = readFile(page);
    EXPECT_NE(html.find("<h2>Scripts \xC3\xA0 recompiler</h2>"), std::string::npos);
    EXPECT_NE(html.find("<ul class=\"scripts\"><li>staleScript (donn\xC3\xA9"
                        "es compil\xC3\xA9"
                        "es plus anciennes que la source)</li></ul>"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("goodScript ("), std::string::npos);
}

TEST(ReviewCommand, WritesOnePageWithOneElementPerRowAndText) {
    HomeFixture fixture;
    // Translates the cup and not the plate, so that one category has a row done and a row left.
    fixture.dictionary("Miscdata.dat", {{"Cup", "Tasse \xE0 th\xE9"}});
    const auto plugin = fixture.plugin(reviewed());
    const auto page = fixture.home / "review.html";

    const CliRun run = runCli({"review", plugin.string(), "-o", page.string()}, fixture);
    ASSERT_EQ(run.code, 0) << run.err;
    // The page goes to the file alone; standard output stays empty.
    EXPECT_EQ(run.out, "");
    const std::string html = readFile(page);
    EXPECT_TRUE(
        html.starts_with("<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\">"));
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("http"), std::string::npos); // nothing fetched from elsewhere

    // The expected number comes from two other commands run on the same plugin, so the page is not
    // measured by its own counts.
    const std::size_t rows = tsvLines(runCli({"rows", plugin.string()}, fixture).out);
    const std::size_t texts = tsvLines(runCli({"texts", plugin.string()}, fixture).out);
    // The two objects, the book's title and the topic's name.
    EXPECT_EQ(rows, 4u);
    EXPECT_EQ(texts, 3u); // a line of dialogue, a book, the plugin's description
    // The leading space and the opening quote keep the search to the attribute itself.
    EXPECT_EQ(occurrences(html, " data-record=\""), rows + texts);

    // A translated row, a row left, a book rendered, a line with its context.
    EXPECT_NE(
        html.find(
            "<tr class=\"done\" data-record=\"1\"><td>Objets divers</td><td class=\"m\">V</td>"
            "<td>cup</td><td class=\"vo\">Cup</td><td class=\"vf\">Tasse \xC3\xA0 "
            "th\xC3\xA9</td></tr>"),
        std::string::npos)
        << html;
    EXPECT_NE(html.find("<tr class=\"left\" data-record=\"2\"><td>Objets divers</td>"),
              std::string::npos);
    // The tag left open in the plugin is closed inside the book's own element, so it cannot spread
    // over the rest of the page.
    EXPECT_NE(html.find("<div class=\"book\"><div style=\"text-align:center\">Fish &amp; chips"
                        "</div></div>"),
              std::string::npos);
    EXPECT_NE(html.find("<td>nets/fg_1<div class=\"context\">Sujet : nets<br>PNJ : fg_fisher<br>"
                        "Sexe : masculin</div></td>"),
              std::string::npos)
        << html;
    // The counts: two names of "Objets divers", one translated; one line of dialogue, left.
    EXPECT_NE(html.find("<tr><th>Objets divers</th><td class=\"n\">2</td><td class=\"n\">1</td>"
                        "<td class=\"n\">1</td><td class=\"n\">8</td><td class=\"n\">"),
              std::string::npos);
    // The last two numbers are characters of the original, in total and still to translate: "My
    // nets are torn." has 17 and is left. For the objects above, 8 is "Cup" plus "Plate", 3 + 5.
    EXPECT_NE(html.find("<tr><th>Dialogues</th><td class=\"n\">1</td><td class=\"n\">0</td>"
                        "<td class=\"n\">1</td><td class=\"n\">17</td><td class=\"n\">17</td>"),
              std::string::npos);
}

// Every link of the page leads to an element of it.
void expectEveryLinkLeadsSomewhere(const std::string& html) {
    for (std::size_t at = html.find("href=\"#"); at != std::string::npos;
         at = html.find("href=\"#", at + 1)) {
        const std::size_t start = at + 7;
        const std::string anchor = html.substr(start, html.find('"', start) - start);
        EXPECT_NE(html.find(" id=\"" + anchor + "\""), std::string::npos) << anchor;
    }
}

TEST(ReviewCommand, TheContentsLinkToEachTabAndKindShown) {
    HomeFixture fixture;
    fixture.dictionary("Miscdata.dat", {{"Cup", "Tasse"}});
    const auto plugin = fixture.plugin(reviewed());
    const auto page = fixture.home / "review.html";
    ASSERT_EQ(runCli({"review", plugin.string(), "-o", page.string()}, fixture).code, 0);
    const std::string html = readFile(page);
    // The parts, then each tab and kind that shows lines, with how many.
    EXPECT_NE(html.find("<h2>Sommaire</h2>\n<ul class=\"contents\"><li><a href=\"#noms\">Noms</a>"
                        "<ul><li><a href=\"#onglet-6\">Livre</a> (1)</li>"
                        "<li><a href=\"#onglet-16\">Objets divers</a> (2)</li>"
                        "<li><a href=\"#onglet-25\">Sujet</a> (1)</li></ul></li>\n"
                        "<li><a href=\"#textes\">Textes</a><ul>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<li><a href=\"#sorte-5\">Dialogues</a> (1)</li>"), std::string::npos);
    EXPECT_NE(html.find("<li><a href=\"#coherence\">Coh\xC3\xA9rence</a></li>\n</ul>\n"),
              std::string::npos);
    // Each tab and kind is headed by a line of its own, before its rows.
    EXPECT_NE(html.find("<h2 id=\"noms\">Noms</h2>"), std::string::npos);
    EXPECT_NE(html.find("<tr class=\"section\" id=\"onglet-16\"><th colspan=\"5\">Objets divers"
                        "</th></tr>\n<tr class=\"done\" data-record=\"1\">"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<tr class=\"section\" id=\"sorte-5\"><th colspan=\"5\">Dialogues</th>"
                        "</tr>\n<tr class=\"left\" data-record=\"5\">"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("id=\"onglet-0\""), std::string::npos); // no cell: no heading
    expectEveryLinkLeadsSomewhere(html);
}

// A plugin with a name translated and one left, a line translated, one changed and one left.
PluginBuilder withLinesOfEachState() {
    PluginBuilder plugin = reviewed();
    plugin.line("fg_2", "fg_1").sub("NAME", "Mend them.");
    plugin.line("fg_3", "fg_2").sub("NAME", "The sea is calm today.");
    return plugin;
}

TEST(ReviewCommand, LeftKeepsOnlyTheRowsAndTextsLeftOrChanged) {
    HomeFixture fixture;
    fixture.dictionary("Miscdata.dat", {{"Cup", "Tasse"}});
    test::DatBuilder()
        .triple("fg_1", "My nets are torn.", "Mes filets sont d\xE9\x63hir\xE9s.")
        .triple("fg_2", "Mend them, please.", "R\xE9parez-les.")
        .writeTo(fixture.home / "data" / "Txtinfodata.dat");
    const auto plugin = fixture.plugin(withLinesOfEachState());
    const auto page = fixture.home / "left.html";
    const CliRun run = runCli({"review", plugin.string(), "-o", page.string(), "--left"}, fixture);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string html = readFile(page);
    EXPECT_NE(html.find("<p class=\"scope\">Seulement ce qui reste \xC3\xA0 traduire ou a chang"
                        "\xC3\xA9 (M)</p>"),
              std::string::npos);
    // Rows: the plate, the book and the topic, not the cup. Texts: the book, the changed line
    // and the line left, not the translated one (nor the empty description).
    EXPECT_EQ(html.find("<tr class=\"done\""), std::string::npos) << html;
    EXPECT_EQ(occurrences(html, " data-record=\""), 6u) << html;
    EXPECT_NE(html.find("<tr class=\"changed\" data-record=\"6\">"), std::string::npos);
    EXPECT_NE(html.find("<tr class=\"left\" data-record=\"7\">"), std::string::npos);
    EXPECT_EQ(html.find(" data-record=\"5\"><td>Dialogues"), std::string::npos);
    EXPECT_NE(html.find("<li><a href=\"#onglet-16\">Objets divers</a> (1)</li>"),
              std::string::npos);
    EXPECT_NE(html.find("<li><a href=\"#sorte-5\">Dialogues</a> (2)</li>"), std::string::npos);
    // The counts stay the plugin's: two names of "Objets divers", three lines of dialogue.
    EXPECT_NE(html.find("<tr><th>Objets divers</th><td class=\"n\">2</td><td class=\"n\">1</td>"
                        "<td class=\"n\">1</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><th>Dialogues</th><td class=\"n\">3</td><td class=\"n\">1</td>"
                        "<td class=\"n\">2</td>"),
              std::string::npos)
        << html;
    expectEveryLinkLeadsSomewhere(html);

    // Without --left every row and text is there.
    ASSERT_EQ(runCli({"review", plugin.string(), "-o", page.string()}, fixture).code, 0);
    const std::size_t rows = tsvLines(runCli({"rows", plugin.string()}, fixture).out);
    const std::size_t texts = tsvLines(runCli({"texts", plugin.string()}, fixture).out);
    EXPECT_EQ(occurrences(readFile(page), " data-record=\""), rows + texts);
}

// Every column the page shows, a row's and a text's, is escaped: a name, an ID, a topic, a
// speaker, a key and a text holding <&>" never reach the page as markup.
TEST(ReviewCommand, EveryColumnIsEscaped) {
    const std::string odd = "a<&>\"z";
    HomeFixture fixture;
    fixture.dictionary("Miscdata.dat", {{"Cup" + odd, "Tasse" + odd}});
    PluginBuilder plugin;
    plugin.object("MISC", "cup" + odd, "Cup" + odd);
    plugin.object("MISC", "plate" + odd, "Plate" + odd);
    plugin.object("BOOK", "bk" + odd, "Book" + odd).sub("TEXT", "Fish" + odd);
    plugin.topic("nets" + odd);
    plugin.line("fg" + odd).text("ONAM", "fisher" + odd).sub("NAME", "Torn" + odd);
    const auto page = fixture.home / "review.html";
    const CliRun run =
        runCli({"review", fixture.plugin(plugin).string(), "-o", page.string()}, fixture);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string html = readFile(page);
    EXPECT_EQ(html.find("a<&"), std::string::npos);
    EXPECT_EQ(html.find("&>"), std::string::npos);
    EXPECT_EQ(html.find(">\"z"), std::string::npos);
    const std::string escaped = "a&lt;&amp;&gt;&quot;z";
    for (const std::string_view shown :
         {"cup", "Cup", "Tasse", "plate", "Plate", "bk", "Book", "nets", "fg", "fisher", "Torn"}) {
        EXPECT_NE(html.find(std::string(shown) + escaped), std::string::npos) << shown;
    }
}

// A line's speaker and a journal entry's quest the plugin does not hold are named from the
// masters it names, read from its folder.
TEST(ReviewCommand, SpeakersAndQuestsAreNamedFromTheMasters) {
    HomeFixture fixture;
    PluginBuilder master;
    master.master();
    master.object("NPC_", "fm_mara", "Mara");
    master.topic("fm_quest", '\4');
    master.line("q_0").sub("NAME", "The Lost Ring").sub("QSTN", std::string(1, '\1'));
    fixture.plugin(master, "Base.esm");
    PluginBuilder plugin;
    plugin.dependsOn("Base.esm");
    plugin.topic("rumors");
    plugin.line("r_1").text("ONAM", "fm_mara").sub("NAME", "Have you heard?");
    plugin.topic("fm_quest", '\4');
    plugin.record("INFO")
        .text("INAM", "q_10")
        .text("PNAM", "")
        .text("NNAM", "")
        .sub("DATA", std::string(4, '\0') + test::le32(10) + std::string(4, '\0'))
        .sub("NAME", "I found the ring.");
    const auto page = fixture.home / "review.html";
    const CliRun run =
        runCli({"review", fixture.plugin(plugin).string(), "-o", page.string()}, fixture);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string html = readFile(page);
    EXPECT_NE(html.find("PNJ : Mara"), std::string::npos) << html;
    EXPECT_EQ(html.find("PNJ : fm_mara"), std::string::npos);
    EXPECT_NE(html.find("The Lost Ring (fm_quest)"), std::string::npos) << html;
}

TEST(ReviewCommand, WantsAPluginAndAnOutput) {
    HomeFixture fixture;
    const auto plugin = fixture.plugin(reviewed());
    // A missing argument is a usage error, exit 2; a plugin that cannot be read gives 1 and must
    // leave no page behind.
    EXPECT_EQ(runCli({"review", plugin.string()}, fixture).code, 2);
    EXPECT_EQ(runCli({"review", "-o", (fixture.home / "x.html").string()}, fixture).code, 2);
    const CliRun missing = runCli(
        {"review", (fixture.home / "none.esp").string(), "-o", (fixture.home / "x.html").string()},
        fixture);
    EXPECT_EQ(missing.code, 1);
    EXPECT_FALSE(std::filesystem::exists(fixture.home / "x.html"));
}

// Every corpus plugin: one element per row and per text; the largest one's time and size are
// printed.
TEST(ReviewCommand, TheCorpusPluginsHaveOneElementPerRowAndText) {
    const std::filesystem::path corpus = test::corpusDir();
    if (corpus.empty() || !std::filesystem::is_directory(corpus)) {
        GTEST_SKIP() << "no corpus";
    }
    HomeFixture fixture;
    std::filesystem::path largest;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (largest.empty() || entry.file_size() > std::filesystem::file_size(largest)) {
            largest = entry.path();
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        const std::filesystem::path plugin = entry.path();
        SCOPED_TRACE(plugin.filename().string());
        const auto page = fixture.home / "review.html";
        const auto start = std::chrono::steady_clock::now();
        const CliRun run = runCli({"review", plugin.string(), "-o", page.string()}, fixture);
        const auto took = std::chrono::steady_clock::now() - start;
        if (run.code == 1) {
            continue; // a plugin the program refuses
        }
        ASSERT_EQ(run.code, 0) << run.err;
        const std::string html = readFile(page);
        const std::size_t rows = tsvLines(runCli({"rows", plugin.string()}, fixture).out);
        const std::size_t texts = tsvLines(runCli({"texts", plugin.string()}, fixture).out);
        // The rows and texts carry a class before their record; the lists after them do not.
        EXPECT_EQ(occurrences(html, "\" data-record=\""), rows + texts);
        if (plugin == largest) {
            std::cout << "[ review   ] " << plugin.filename().string() << ": " << rows << " rows, "
                      << texts << " texts, "
                      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                      << " ms, " << html.size() << " bytes\n";
        }
    }
}

} // namespace
} // namespace tradorel::test
