/*
 * Runs the command line on OpenMW YAML localisation files and Lua translation tables, from
 * building a dictionary to listing, translating, suggesting and reviewing. The base fixture writes
 * an English and French pair into a scratch folder, while dictionaries and the text memory live in
 * a separate home that successive commands of a test share. What one command stores there, the
 * next one reads, so the order of the runs within a test matters. Results are judged by exit code,
 * by exact output and by the files left behind or absent.
 */
#include "dictionary/TextMemory.h"
#include "support/CliRunner.h"
#include "support/DatBuilder.h"
#include "translation/TextDocument.h"

#include <gtest/gtest.h>

namespace tradorel::test {
namespace {

// \xC3\xA8 is e grave, \xC3\xA9 e acute.
constexpr std::string_view kEnglish = "daysLeft: \"{days, plural, one {# day} other {# days}}\"\n"
                                      "keeper: The keeper's log\n"
                                      "logEntry: |\n"
                                      "  First line.\n"
                                      "  Second line, {name}.\n";
// Same keys, in the same order and with the same arguments as the English, so that each of the
// three messages finds its pair.
constexpr std::string_view kFrench = "daysLeft: \"{days, plural, one {# jour} other {# jours}}\"\n"
                                     "keeper: Le journal du gardien\n"
                                     "logEntry: |\n"
                                     "  Premi\xC3\xA8re ligne.\n"
                                     "  Deuxi\xC3\xA8me ligne, {name}.\n";

// The folder holding the YAML files gives the keys their prefix: `keeper` in GullRock/en.yaml is
// listed as GullRock/keeper. The French file and the output sit in folders of the same name, so
// their keys can be compared with the English ones.
class TextFilesCommandTest : public ::testing::Test {
  protected:
    TextFilesCommandTest() {
        // The output goes beside en.yaml, so this call makes its folder too.
        std::filesystem::create_directories(english.parent_path());
        std::filesystem::create_directories(french.parent_path());
        writeFile(english, kEnglish);
        writeFile(french, kFrench);
    }

    // Reads a file back as "key = text" strings in file order. The `english` field holds whatever
    // text the file contains, so for a French file it is the French. The check inside is an EXPECT
    // because a gtest ASSERT cannot be used in a function that returns a value.
    std::vector<std::string> messagesOf(const std::filesystem::path& file) const {
        const Result<TextDocument> document = readTextDocument(*findDocumentKind("l10n"), file);
        EXPECT_TRUE(document.ok());
        std::vector<std::string> messages;
        for (const DocumentEntry& entry : document.value().entries) {
            messages.push_back(entry.key + " = " + entry.english);
        }
        return messages;
    }

    test::HomeFixture home;
    // Declared before the paths, whose initialisers use it; members are initialised in order of
    // declaration.
    test::TempDir scratch;
    std::filesystem::path english = scratch / "en/l10n/GullRock/en.yaml";
    std::filesystem::path french = scratch / "fr/l10n/GullRock/fr.yaml";
    std::filesystem::path output = scratch / "en/l10n/GullRock/fr.yaml";
};

TEST_F(TextFilesCommandTest,
       TheDictionaryBuiltFromTheTwoFilesTranslatesTheEnglishOneIntoTheFrench) {
    // The dictionary is written into the home's data folder, which is where the `texts` and
    // `translate` runs below pick it up.
    const test::CliRun built = runCli({"dict", "build", "--vo", english.string(), "--vf",
                                       french.string(), "-o", (home.home / "data").string()},
                                      home);
    ASSERT_EQ(built.code, 0) << built.err;
    EXPECT_EQ(built.out, "Txtl10ndata.dat (Localisation OpenMW) : 3 textes\n1 fichiers ecrits "
                         "dans " +
                             (home.home / "data").string() + ", dont 0 vides\n");

    const test::CliRun texts = runCli({"texts", english.string()}, home);
    ASSERT_EQ(texts.code, 0) << texts.err;
    // Line breaks inside a message are listed as a backslash and an n, so the two-line logEntry
    // stays on one row. The last real newline ends that row.
    EXPECT_EQ(texts.out,
              "kind\tkey\trecord\tmarker\tvo\tvf\n"
              "l10n\tGullRock/daysLeft\t1\tV\t{days, plural, one {# day} other {# days}}\t"
              "{days, plural, one {# jour} other {# jours}}\n"
              "l10n\tGullRock/keeper\t2\tV\tThe keeper's log\tLe journal du gardien\n"
              "l10n\tGullRock/logEntry\t3\tV\tFirst line.\\nSecond line, {name}.\\n\t"
              "Premi\xC3\xA8re ligne.\\nDeuxi\xC3\xA8me ligne, {name}.\\n\n");

    const test::CliRun translated =
        runCli({"translate", english.string(), "-o", output.string()}, home);
    ASSERT_EQ(translated.code, 0) << translated.err;
    EXPECT_EQ(translated.err, "Sauvegarde : " + output.string() + " ; textes traduits : 3 sur 3\n");
    // Compared message by message, not byte by byte: quoting or layout may differ from fr.yaml
    // without failing.
    EXPECT_EQ(messagesOf(output), messagesOf(french));
}

TEST_F(TextFilesCommandTest, ATextsLineThatDropsAnArgumentIsRefusedAndNothingIsWritten) {
    const std::filesystem::path edits = scratch / "texts.tsv";
    writeFile(edits, "kind\trecord\tkey\tvf\n"
                     "l10n\t2\tGullRock/keeper\tLe journal\n"
                     "l10n\t3\tGullRock/logEntry\tUne ligne.\n"
                     "l10n\t1\tGullRock/daysLeft\t{days, plural, one {# jour}\n");
    const test::CliRun run = runCli(
        {"translate", english.string(), "--texts", edits.string(), "-o", output.string()}, home);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "texts ligne 3 : TEXTE GullRock/logEntry : LA TRADUCTION DOIT GARDER LES "
                       "ARGUMENTS DE L'ORIGINAL : {name}.\n"
                       "texts ligne 4 : TEXTE GullRock/daysLeft : CE N'EST PAS UN MESSAGE ICU "
                       "VALIDE (U_PATTERN_SYNTAX_ERROR, POSITION 14).\n");
    // One refused line holds back the whole file, the valid keeper line included.
    EXPECT_FALSE(std::filesystem::exists(output));

    // The star, U+2605, has no Windows-1252 code, so finding its three bytes in the output shows
    // that the text stayed UTF-8.
    writeFile(edits, "kind\trecord\tkey\tvf\nl10n\t2\tGullRock/keeper\tLe journal \xE2\x98\x85\n");
    const test::CliRun kept = runCli(
        {"translate", english.string(), "--texts", edits.string(), "-o", output.string()}, home);
    ASSERT_EQ(kept.code, 0) << kept.err;
    EXPECT_NE(readFile(output).find("keeper: Le journal \xE2\x98\x85\n"), std::string::npos)
        << readFile(output);
}

TEST_F(TextFilesCommandTest, RefusalsOfTheFilesOfTexts) {
    const std::filesystem::path lua = scratch / "mod/i18n/eng.lua";
    std::filesystem::create_directories(lua.parent_path());
    const std::filesystem::path fra = lua.parent_path() / "fra.lua";
    // Exit code 1 goes with a source that cannot be read as a table of texts, 2 with an option
    // that does not apply to these files. The two option cases use the valid English file, so the
    // option alone can cause the refusal.
    const struct {
        std::string file;
        std::string bytes;
        std::vector<std::string> options;
        int code;
    } cases[] = {
        {english.string(), "key: value: other\n", {}, 1},
        {english.string(), std::string(kEnglish), {"--edits", "edits.tsv"}, 2},
        {english.string(), std::string(kEnglish), {"--allow-master"}, 2},
        {lua.string(), "io.open('" + (scratch / "ran").string() + "', 'w') return {}", {}, 1},
        {lua.string(), "return { a = print, b = function() end }", {}, 1},
        {lua.string(), "repeat until false", {}, 1},
    };
    for (const auto& each : cases) {
        writeFile(each.file, each.bytes);
        // The output is put beside the source under its French name, which makes it the same path
        // as `output` or `fra`, the two checked after the loop.
        std::vector<std::string> words{"translate", each.file, "-o",
                                       (std::filesystem::path(each.file).parent_path() /
                                        (each.file == lua.string() ? "fra.lua" : "fr.yaml"))
                                           .string()};
        words.insert(words.end(), each.options.begin(), each.options.end());
        const test::CliRun run = runCli(words, home);
        EXPECT_EQ(run.code, each.code) << each.bytes << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_FALSE(std::filesystem::exists(fra));
    // The first Lua case tries to create this file when it is run; its absence shows that the
    // io.open call had no effect.
    EXPECT_FALSE(std::filesystem::exists(scratch / "ran"));
}

TEST_F(TextFilesCommandTest, ATranslationTableGivesAPlainTableOfTheSameShape) {
    const std::filesystem::path lua = scratch / "mod/i18n/eng.lua";
    std::filesystem::create_directories(lua.parent_path());
    // A dotted key and a nested table are both present because they must stay distinct:
    // "mcm.title" is one key, while mcm/enable is `enable` inside `mcm`.
    writeFile(lua,
              "local t = { [\"mcm.title\"] = \"Gull Rock\", mcm = { enable = \"Enable %s\" } }\n"
              "return t\n");
    const std::filesystem::path edits = scratch / "texts.tsv";
    // Records follow the sorted keys, not the source: mcm/enable is 1 and mcm.title is 2, although
    // the title is written first.
    writeFile(edits, "kind\trecord\tkey\tvf\n"
                     "i18n\t1\tmcm/enable\tActiver %s\n"
                     "i18n\t2\tmcm.title\tRocher \"des\" Mouettes\n");
    const std::filesystem::path fra = lua.parent_path() / "fra.lua";
    const test::CliRun run =
        runCli({"translate", lua.string(), "--texts", edits.string(), "-o", fra.string()}, home);
    ASSERT_EQ(run.code, 0) << run.err;
    // The local variable of the source is gone, since what is written is the returned table. A key
    // that is not a Lua identifier gets brackets, and the quotes typed in the French are escaped.
    EXPECT_EQ(readFile(fra), "return {\n"
                             "    mcm = {\n"
                             "        enable = \"Activer %s\",\n"
                             "    },\n"
                             "    [\"mcm.title\"] = \"Rocher \\\"des\\\" Mouettes\",\n"
                             "}\n");
    // Leaving out %s is refused just as a lost {name} is in a YAML message.
    writeFile(edits, "kind\trecord\tkey\tvf\ni18n\t1\tmcm/enable\tActiver\n");
    EXPECT_EQ(
        runCli({"translate", lua.string(), "--texts", edits.string(), "-o", fra.string()}, home)
            .code,
        2);
}

TEST_F(TextFilesCommandTest, TheirDictionariesAreDumpedAndImportedAsUtf8) {
    // Built outside the home, so that dump and import work on the paths they are given.
    const std::filesystem::path folder = scratch / "built";
    ASSERT_EQ(runCli({"dict", "build", "--vo", english.string(), "--vf", french.string(), "-o",
                      folder.string()},
                     home)
                  .code,
              0);
    const std::filesystem::path dictionary = folder / "Txtl10ndata.dat";
    const test::CliRun dump = runCli({"dict", "dump", dictionary.string()}, home);
    ASSERT_EQ(dump.code, 0) << dump.err;
    // The accented letters must come out as their two UTF-8 bytes, with line breaks escaped to
    // keep one entry per row.
    EXPECT_NE(dump.out.find("\tPremi\xC3\xA8re ligne.\\nDeuxi\xC3\xA8me ligne, {name}.\\n\n"),
              std::string::npos)
        << dump.out;
    const std::filesystem::path tsv = scratch / "dump.tsv";
    writeFile(tsv, dump.out);
    const std::filesystem::path again = scratch / "again" / "Txtl10ndata.dat";
    std::filesystem::create_directories(again.parent_path());
    ASSERT_EQ(runCli({"dict", "import", tsv.string(), "-o", again.string()}, home).code, 0);
    // Equal bytes mean that import undid the escapes of the dump and kept the order of the
    // entries.
    EXPECT_EQ(readFile(again), readFile(dictionary));
}

TEST_F(TextFilesCommandTest, TheReviewPageListsEveryMessage) {
    const std::filesystem::path page = scratch / "page.html";
    const test::CliRun run = runCli({"review", english.string(), "-o", page.string()}, home);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string html = readFile(page);
    for (const std::string record : {"1", "2", "3"}) {
        // The closing quote is part of the search, so record 1 cannot be satisfied by a row
        // numbered 10 or more.
        EXPECT_NE(html.find("data-record=\"" + record + "\"><td>Localisation OpenMW</td>"),
                  std::string::npos)
            << record;
    }
    EXPECT_NE(html.find("<td>GullRock/keeper</td><td class=\"vo\">The keeper's log</td>"),
              std::string::npos)
        << html;
}

TEST_F(TextFilesCommandTest, TheMemoryKeepsTheTextsTranslatedAndGivesThemBack) {
    const std::filesystem::path edits = scratch / "texts.tsv";
    writeFile(edits, "kind\trecord\tkey\tvf\nl10n\t2\tGullRock/keeper\tLe journal \xE2\x98\x85\n");
    const test::CliRun run = runCli(
        {"translate", english.string(), "--texts", edits.string(), "-o", output.string()}, home);
    ASSERT_EQ(run.code, 0) << run.err;
    const TextMemory memory = TextMemory::read(home.state().paths);
    // Just the text given a French is stored; the two messages left in English add no entry. The
    // fields are kind, key, English and French.
    EXPECT_EQ(memory.entries(),
              (std::vector<MemoryEntry>{
                  {"l10n", "GullRock/keeper", "The keeper's log", "Le journal \xE2\x98\x85"}}));

    // The next load takes it from the memory ("T"), a text whose English changed is "M" and
    // offered the memory's French first.
    const test::CliRun texts = runCli({"texts", english.string()}, home);
    ASSERT_EQ(texts.code, 0) << texts.err;
    EXPECT_NE(texts.out.find("l10n\tGullRock/keeper\t2\tT\tThe keeper's log\tLe journal "
                             "\xE2\x98\x85\n"),
              std::string::npos)
        << texts.out;
    // With the other messages gone the keeper becomes record 1, yet it is still recognised: the
    // memory goes by kind and key, not by record. The old French is not applied to the new
    // English, so the vf column repeats the English.
    writeFile(english, "keeper: The keeper's old log\n");
    const test::CliRun changed = runCli({"texts", english.string()}, home);
    EXPECT_NE(changed.out.find("l10n\tGullRock/keeper\t1\tM\tThe keeper's old log\tThe keeper's "
                               "old log\n"),
              std::string::npos)
        << changed.out;
    const test::CliRun suggested = runCli({"suggest", english.string()}, home);
    EXPECT_EQ(suggested.out, "kind\tkey\trecord\tscore\tvo\tvf\tsource\n"
                             "l10n\tGullRock/keeper\t1\t75\tThe keeper's log\tLe journal "
                             "\xE2\x98\x85\tm\xC3\xA9moire des textes\n");

    // A translate that stores nothing new leaves the memory's file as it was.
    writeFile(english, kEnglish);
    // Taken after the English is restored, so the stored entry matches again and the run below has
    // nothing to add.
    const std::string before = readFile(textMemoryPath(home.state().paths));
    ASSERT_EQ(runCli({"translate", english.string(), "-o", output.string()}, home).code, 0);
    EXPECT_EQ(readFile(textMemoryPath(home.state().paths)), before);
}

TEST_F(TextFilesCommandTest, FillIdenticalGivesTheSameEnglishTheSameFrench) {
    // Title and menu share one English text and the log differs. One edit therefore yields two
    // translated texts out of three, and the log is written in English.
    writeFile(english, "title: Gull Rock\nmenu: Gull Rock\nlog: The keeper's log\n");
    const std::filesystem::path edits = scratch / "texts.tsv";
    writeFile(edits, "kind\trecord\tkey\tvf\nl10n\t1\tGullRock/title\tRocher aux Mouettes\n");
    const test::CliRun run = runCli({"translate", english.string(), "--texts", edits.string(),
                                     "--fill-identical", "-o", output.string()},
                                    home);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(readFile(output),
              "title: Rocher aux Mouettes\nmenu: Rocher aux Mouettes\nlog: The keeper's log\n");
    EXPECT_NE(run.err.find("textes traduits : 2 sur 3"), std::string::npos) << run.err;
}

// A localisation file of which the dictionary knows one text, one by another English, and
// another text of another context one word away.
class DocumentSuggestionsCommandTest : public TextFilesCommandTest {
  protected:
    // The base constructor has already written the standard English file; this one replaces it.
    // Each dictionary triple is key, English, French. Farewell matches in both key and English and
    // is translated, keeper matches in key alone, and greet has a close text under a foreign key.
    DocumentSuggestionsCommandTest() {
        writeFile(english, "greet: Welcome to the rock, traveler.\n"
                           "keeper: The keeper's log\n"
                           "farewell: Farewell, traveller.\n");
        writeFile(
            home.home / "data" / "Txtl10ndata.dat",
            test::DatBuilder()
                .triple("Other/greet", "Welcome to the rock, traveller.",
                        "Bienvenue sur le rocher, \xC3\xA9tranger.")
                .triple("GullRock/keeper", "The keeper's old log", "Le vieux journal du gardien")
                .triple("GullRock/farewell", "Farewell, traveller.", "Adieu, voyageur.")
                .bytes());
    }
};

TEST_F(DocumentSuggestionsCommandTest, SuggestGivesEachTextLeftTheClosestTextsOfItsKind) {
    // The whole output is compared, so a row for the translated farewell, or a weaker second
    // suggestion, would fail the test.
    const test::CliRun run = runCli({"suggest", english.string()}, home);
    ASSERT_EQ(run.code, 0) << run.err;
    // The keeper's text is Changed (M): its own key's earlier English first.
    EXPECT_EQ(run.out, "kind\tkey\trecord\tscore\tvo\tvf\tsource\n"
                       "l10n\tGullRock/greet\t1\t85\tWelcome to the rock, traveller.\t"
                       "Bienvenue sur le rocher, \xC3\xA9tranger.\tdictionnaire de textes\n"
                       "l10n\tGullRock/keeper\t2\t75\tThe keeper's old log\t"
                       "Le vieux journal du gardien\tdictionnaire de textes\n");
}

TEST_F(DocumentSuggestionsCommandTest, TheReviewPageCountsTheTextsAndShowsTheBestSuggestions) {
    const std::filesystem::path page = scratch / "page.html";
    const test::CliRun run = runCli({"review", english.string(), "-o", page.string()}, home);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string html = readFile(page);
    // The cells read total, translated, left: 3 texts, of which farewell is done and greet and
    // keeper are not.
    EXPECT_NE(html.find("<tr><th>Localisation OpenMW</th><td class=\"n\">3</td>"
                        "<td class=\"n\">1</td><td class=\"n\">2</td>"),
              std::string::npos)
        << html;
    // An untranslated text shows its English in the French column, followed by the suggestion. The
    // mark surrounds the word of the stored English that differs from this one.
    EXPECT_NE(html.find("<td class=\"vf\">Welcome to the rock, traveler.<div "
                        "class=\"suggestion\">Suggestion 85 % (dictionnaire de textes) : "
                        "Bienvenue sur le rocher, \xC3\xA9tranger.<div class=\"context\">Welcome "
                        "to the rock, <mark>traveller</mark>.</div></div></td>"),
              std::string::npos)
        << html;
    std::size_t suggestions = 0;
    // The search resumes one character past each hit; starting at the hit itself would find it
    // again without end.
    for (std::size_t at = html.find("class=\"suggestion\""); at != std::string::npos;
         at = html.find("class=\"suggestion\"", at + 1)) {
        ++suggestions;
    }
    EXPECT_EQ(suggestions, 2u); // none under the text translated

    // With --left the translated row, record 3, disappears, but the summary still counts the whole
    // file: 3 texts, 1 translated.
    ASSERT_EQ(runCli({"review", english.string(), "--left", "-o", page.string()}, home).code, 0);
    const std::string left = readFile(page);
    EXPECT_NE(left.find("data-record=\"2\""), std::string::npos);
    EXPECT_EQ(left.find("data-record=\"3\""), std::string::npos) << left;
    EXPECT_NE(left.find("<td class=\"n\">3</td><td class=\"n\">1</td>"), std::string::npos);
}

} // namespace
} // namespace tradorel::test
