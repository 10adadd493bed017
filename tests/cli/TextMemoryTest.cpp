/*
 * Exercises the memory that keeps each text translated by hand, for plugins and across runs. A
 * `translate` with a texts file stores the French; later `texts`, `suggest` and `translate` runs
 * in the same home look it up by kind and key, then compare the English. The tests follow a stored
 * text through a reload, a changed version, filling of identical texts, a reset and a damaged
 * file. Since the memory outlives a command, a test that needs a blank one must delete it itself.
 */
#include "dictionary/TextMemory.h"

#include "cli/Cli.h"
#include "format/Cp1252.h"
#include "support/CliRunner.h"
#include "support/DatBuilder.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>

namespace tradorel::test {
namespace {

// A small mod: two books with the same text and another, a line of dialogue said twice.
struct ModTexts {
    // Used by both tide books, so changing it in a new version changes two records at once.
    std::string first = "The tide is high.";
    std::string line = "Mind the stairs.";
};

// Builds the records in a fixed order that the texts files rely on: the books are 1 to 3, the
// topic is 4 and its two lines are 5 and 6. Inserting a record would shift the numbers used in the
// tests.
PluginBuilder mod(const ModTexts& texts = {}) {
    PluginBuilder plugin;
    plugin.object("BOOK", "bk_tide", "Tide").sub("TEXT", texts.first);
    plugin.object("BOOK", "bk_tide_copy", "Tide").sub("TEXT", texts.first);
    plugin.object("BOOK", "bk_other", "Other").sub("TEXT", "Nothing else.");
    plugin.topic("lighthouse");
    for (const char* id : {"1", "2"}) {
        plugin.line(id).text("NAME", texts.line);
    }
    return plugin;
}

// The line of `texts` output for `kind` and `key`, its record left out.
std::string lineOf(const std::string& out, const std::string& kind, const std::string& key) {
    // The tab at the end keeps bk_tide from matching bk_tide_copy.
    const std::string start = kind + "\t" + key + "\t";
    const std::size_t at = out.find(start);
    if (at == std::string::npos) {
        return {};
    }
    const std::string line = out.substr(at, out.find('\n', at) - at);
    // Skips from the end of the key to the tab after the record. "book, bk_tide, 1, marker, ..."
    // becomes "book, bk_tide, marker, ...", so an empty marker shows as two tabs in a row. A
    // missing row gives an empty string.
    const std::size_t record = line.find('\t', start.size());
    return start + line.substr(record + 1);
}

// With no lines this is the header alone, which lets a test run `translate` without any edit.
std::string textsFile(const std::vector<std::string>& lines) {
    std::string tsv = "kind\trecord\tkey\tvf\n";
    for (const std::string& line : lines) {
        tsv += line + "\n";
    }
    return tsv;
}

class TextMemoryCommands : public ::testing::Test {
  protected:
    CliRun run(std::vector<std::string> words) { return runCli(words, fixture); }

    // Translates `plugin` to out.esp with the texts file `tsv` and more words.
    CliRun translate(const std::filesystem::path& plugin, const std::string& tsv,
                     std::vector<std::string> more = {}) {
        // Rewritten on each call, as is out.esp, so just the latest edits and output exist at a
        // time.
        test::writeFile(fixture.home / "texts.tsv", tsv);
        std::vector<std::string> words{"translate", plugin.string(),
                                       "-o",        out().string(),
                                       "--texts",   (fixture.home / "texts.tsv").string()};
        words.insert(words.end(), more.begin(), more.end());
        return run(words);
    }
    std::filesystem::path out() const { return fixture.home / "out.esp"; }
    std::filesystem::path memoryFile() const {
        return fixture.home / "dataextra" / "Txtmemodata.dat";
    }

    // One home per test: every command run through this class sees the same dictionaries and
    // memory.
    HomeFixture fixture;
};

TEST_F(TextMemoryCommands, AStoredTextIsTranslatedAgainAndASavedFrenchPluginShowsItsEnglish) {
    const auto english = fixture.plugin(mod());
    const CliRun before = run({"texts", english.string()});
    EXPECT_EQ(lineOf(before.out, "book", "bk_tide"),
              "book\tbk_tide\t\tThe tide is high.\tThe tide is high.");
    EXPECT_FALSE(std::filesystem::exists(memoryFile())) << "reading makes no memory";
    EXPECT_EQ(before.err.find("mémoire"), std::string::npos);

    ASSERT_EQ(translate(english, textsFile({"book\t1\tbk_tide\tLa mar\xC3\xA9"
                                            "e est haute.",
                                            "dialogue\t5\tlighthouse/1\tAttention aux marches."}))
                  .code,
              0);
    ASSERT_TRUE(std::filesystem::exists(memoryFile()));
    const std::string tide = "La mar\xC3\xA9"
                             "e est haute.";
    // The saved plugin holds French where the first holds English, yet both must list the same
    // row: the memory recognises its own French and gives back the English it came from.
    for (const auto& plugin : {english, out()}) {
        SCOPED_TRACE(plugin.filename().string());
        const CliRun again = run({"texts", plugin.string()});
        ASSERT_EQ(again.code, 0) << again.err;
        EXPECT_EQ(lineOf(again.out, "book", "bk_tide"),
                  "book\tbk_tide\tT\tThe tide is high.\t" + tide);
        EXPECT_EQ(lineOf(again.out, "dialogue", "lighthouse/1"),
                  "dialogue\tlighthouse/1\tT\tMind the stairs.\tAttention aux marches.");
        // The same English elsewhere is left to the user.
        EXPECT_EQ(lineOf(again.out, "book", "bk_tide_copy"),
                  "book\tbk_tide_copy\t\tThe tide is high.\tThe tide is high.");
        // The two stored texts are the unchanged ones. The copy of the tide book counts as new
        // although its English is known, because its key is not.
        EXPECT_NE(again.err.find("mémoire des textes : nouveaux 4, changés 0, inchangés 2"),
                  std::string::npos)
            << again.err;
    }
}

TEST_F(TextMemoryCommands, ANewVersionShowsItsChangedTextMAndCountsThem) {
    ASSERT_EQ(translate(fixture.plugin(mod()), textsFile({"book\t1\tbk_tide\tLa mer est haute.",
                                                          "book\t3\tbk_other\tRien d'autre."}))
                  .code,
              0);
    // Both tide books change here, but just bk_tide was stored, so one text counts as changed and
    // the copy as new. The other file name leaves the first plugin in place.
    const auto second = fixture.plugin(mod({.first = "The tide is very high."}), "mod2.esp");
    const CliRun texts = run({"texts", second.string()});
    EXPECT_EQ(lineOf(texts.out, "book", "bk_tide"),
              "book\tbk_tide\tM\tThe tide is very high.\tThe tide is very high.");
    EXPECT_EQ(lineOf(texts.out, "book", "bk_other"),
              "book\tbk_other\tT\tNothing else.\tRien d'autre.");
    EXPECT_NE(texts.err.find("mémoire des textes : nouveaux 4, changés 1, inchangés 1"),
              std::string::npos)
        << texts.err;
}

TEST_F(TextMemoryCommands, SuggestRanksTheOldFrenchFirstForATextWithOneWordChanged) {
    ASSERT_EQ(
        translate(fixture.plugin(mod()), textsFile({"book\t1\tbk_tide\tLa mer est haute."})).code,
        0);
    const auto second = fixture.plugin(mod({.first = "The tide is very high."}), "mod2.esp");
    const CliRun suggest = run({"suggest", second.string()});
    ASSERT_EQ(suggest.code, 0) << suggest.err;
    // The first row found for the key is the best suggestion, and the old French has to be on that
    // row, not merely somewhere in the output.
    const std::size_t line = suggest.out.find("book\tbk_tide\t");
    ASSERT_NE(line, std::string::npos) << suggest.out;
    const std::string first = suggest.out.substr(line, suggest.out.find('\n', line) - line);
    EXPECT_NE(first.find("\tThe tide is high.\tLa mer est haute.\tm\xC3\xA9moire des textes"),
              std::string::npos)
        << first;
}

TEST_F(TextMemoryCommands, IdenticalTextsAndNamesAreFilledOnlyWhenAsked) {
    const auto plugin = fixture.plugin(mod());
    const std::string tsv = textsFile({"book\t1\tbk_tide\tLa mer est haute.",
                                       "dialogue\t5\tlighthouse/1\tAttention aux marches."});
    for (const bool fill : {false, true}) {
        SCOPED_TRACE(fill);
        // The previous pass stored its texts; without this, the second pass would start from a
        // memory the first did not have. Removing a missing file is not an error.
        std::filesystem::remove(memoryFile());
        const CliRun saved = translate(plugin, tsv,
                                       fill ? std::vector<std::string>{"--fill-identical"}
                                            : std::vector<std::string>{});
        ASSERT_EQ(saved.code, 0) << saved.err;
        // The summary line must be present exactly when filling was asked for. Its 2 stands for
        // the second tide book and the second dialogue line; the two books' equal names add
        // nothing to the other count.
        EXPECT_EQ(saved.err.find("textes identiques remplis : 2 ; noms identiques remplis : 0") !=
                      std::string::npos,
                  fill)
            << saved.err;
        // The output as written (without a memory its French texts are their own English).
        std::filesystem::remove(memoryFile());
        const CliRun texts = run({"texts", out().string()});
        EXPECT_EQ(lineOf(texts.out, "book", "bk_tide_copy"),
                  fill ? "book\tbk_tide_copy\t\tLa mer est haute.\tLa mer est haute."
                       : "book\tbk_tide_copy\t\tThe tide is high.\tThe tide is high.");
        EXPECT_EQ(lineOf(texts.out, "dialogue", "lighthouse/2"),
                  fill ? "dialogue\tlighthouse/2\t\tAttention aux marches.\tAttention aux marches."
                       : "dialogue\tlighthouse/2\t\tMind the stairs.\tMind the stairs.");
    }
}

TEST_F(TextMemoryCommands, TheMemoryFillsIdenticalTextsOfAnotherPlugin) {
    ASSERT_EQ(
        translate(fixture.plugin(mod()), textsFile({"book\t1\tbk_tide\tLa mer est haute."})).code,
        0);
    PluginBuilder other;
    // Same English under a key the memory has not seen, and no edits: the French can come from
    // nowhere but the memory.
    other.object("BOOK", "bk_elsewhere", "Elsewhere").sub("TEXT", "The tide is high.");
    const CliRun saved =
        translate(fixture.plugin(other, "other.esp"), textsFile({}), {"--fill-identical"});
    ASSERT_EQ(saved.code, 0) << saved.err;
    EXPECT_NE(saved.err.find("textes identiques remplis : 1"), std::string::npos) << saved.err;
}

TEST_F(TextMemoryCommands, ResetMemoryEmptiesItAndTheNextLoadKnowsNothing) {
    const auto plugin = fixture.plugin(mod());
    ASSERT_EQ(translate(plugin, textsFile({"book\t1\tbk_tide\tLa mer est haute."})).code, 0);
    // Read after the translation, so the comparison below isolates what the reset does to the
    // neighbouring file.
    const std::string database = test::readFile(fixture.home / "dataextra" / "Extradata.dat");
    const CliRun reset = run({"reset-memory"});
    EXPECT_EQ(reset.code, 0);
    EXPECT_EQ(reset.err, "MÉMOIRE DES TEXTES EFFACÉE.\n");
    // The file is emptied, not deleted, and an empty file then loads as a memory with no entries.
    EXPECT_EQ(std::filesystem::file_size(memoryFile()), 0u);
    EXPECT_EQ(test::readFile(fixture.home / "dataextra" / "Extradata.dat"), database);
    const CliRun texts = run({"texts", plugin.string()});
    EXPECT_EQ(lineOf(texts.out, "book", "bk_tide"),
              "book\tbk_tide\t\tThe tide is high.\tThe tide is high.");
    EXPECT_EQ(run({"reset-memory", "extra"}).code, 2);
}

TEST_F(TextMemoryCommands, ADamagedMemoryIsReadPastItsDamageAndKeptAsideByTheSave) {
    // One whole entry: kind, key, English and French, each as its own text field.
    const std::string good = test::DatBuilder()
                                 .text("book")
                                 .text("bk_other")
                                 .text("Nothing else.")
                                 .text("Rien d'autre.")
                                 .bytes();
    // The broken field announces 100000 bytes, far more than the file holds. A reader that trusted
    // it would run past the end and lose the good entry behind it.
    const std::string damaged =
        test::DatBuilder().count(100000).raw("lost").bytes() + good; // a length field broken
    test::writeFile(memoryFile(), damaged);
    const auto plugin = fixture.plugin(mod());
    const CliRun texts = run({"texts", plugin.string()});
    EXPECT_EQ(lineOf(texts.out, "book", "bk_other"),
              "book\tbk_other\tT\tNothing else.\tRien d'autre.");
    EXPECT_NE(texts.err.find("QUADRUPLETS"), std::string::npos) << texts.err;

    const CliRun saved = translate(plugin, textsFile({"book\t1\tbk_tide\tLa mer est haute."}));
    ASSERT_EQ(saved.code, 0) << saved.err;
    // Reading merely reports the damage; the save is what replaces the file, so the old bytes have
    // to be set aside first.
    EXPECT_NE(saved.err.find("MÉMOIRE DES TEXTES ENDOMMAGÉE"), std::string::npos) << saved.err;
    int copies = 0;
    for (const auto& file : std::filesystem::directory_iterator(fixture.home / "dataextra")) {
        // Matched by its beginning because the rest of the name is not fixed.
        if (file.path().filename().string().starts_with("Txtmemodata-endommage-")) {
            ++copies;
            EXPECT_EQ(test::readFile(file.path()), damaged);
        }
    }
    // Listing and saving both met the damage, yet together they leave a single copy.
    EXPECT_EQ(copies, 1);
    const TextMemory memory = TextMemory::fromBytes(test::readFile(memoryFile()));
    EXPECT_FALSE(memory.damage());
    // The new file holds the entry recovered from behind the damage as well as the one just
    // translated. The ASSERTs stop the test before a null result is dereferenced.
    ASSERT_NE(memory.find("book", "bk_other"), nullptr);
    ASSERT_NE(memory.find("book", "bk_tide"), nullptr);
    EXPECT_EQ(memory.find("book", "bk_tide")->french, "La mer est haute.");
}

} // namespace
} // namespace tradorel::test
