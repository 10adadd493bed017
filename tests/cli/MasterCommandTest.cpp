/*
 * Runs the command line in throwaway homes to check how master plugins are translated, and how a
 * master's names reach the plugins that depend on it. A master is refused with exit code 3 unless
 * `--allow-master` is given. The names its translation gives are kept in the home, so a later run
 * on a dependent plugin must use the same home, while runs meant to be compared each need their
 * own. `check` then reads plugins against a chosen folder of masters, ending with 4 for unresolved
 * cell references and 5 for a lost topic link. The last test repeats the comparison on real
 * masters when a corpus is present.
 */
#include "catalogue/Messages.h"
#include "format/PluginReader.h"
#include "format/RecordAccess.h"
#include "support/CliRunner.h"
#include "support/HomeFixture.h"
#include "support/MasterPlugins.h"

#include <gtest/gtest.h>
#include <sstream>

namespace tradorel::test {
namespace {

// Expected at the start of the error output once a master is allowed. The refusal has its own,
// different text.
const std::string kExplanation = displayText(message::kMasterChange) + "\n";

// The rows match what `baseMaster()` holds: record 1 is the cell "Old Cave" and record 2 the topic
// "old secret". The record numbers must change with the builder if its records are reordered.
const std::string kRenames = "tab\trecord\tnom_vf\n"
                             "0\t1\tGrotte ancienne\n"
                             "25\t2\tvieux secret\n";

TEST(MasterCommand, TranslateRefusesAMasterUnlessAllowed) {
    HomeFixture fixture;
    const auto master = fixture.plugin(baseMaster(), "Base.esm");
    const auto target = fixture.home / "out.esm";
    // A refusal has to come before any write: neither the target nor the external database may
    // show a trace of it.
    const CliRun refused = runCli({"translate", master.string(), "-o", target.string()}, fixture);
    EXPECT_EQ(refused.code, 3);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "CECI EST UN FICHIER MASTER FONCTION NON DISPONIBLE.\n");
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(test::readFile(fixture.home / "dataextra" / "Extradata.dat"), "");

    test::writeFile(fixture.home / "renames.tsv", kRenames);
    const CliRun allowed =
        runCli({"translate", master.string(), "--allow-master", "-o", target.string(), "--edits",
                (fixture.home / "renames.tsv").string()},
               fixture);
    ASSERT_EQ(allowed.code, 0) << allowed.err;
    // `rfind` with position 0 can match only at the very start, so this is a "starts with" test.
    EXPECT_EQ(allowed.err.rfind(kExplanation, 0), 0u) << allowed.err;
    // The leading newline makes the summary a line of its own. Its counts, one cell and one topic,
    // are the two rows of `kRenames`.
    EXPECT_TRUE(allowed.err.ends_with("\nMaster : cellules renommées : 1 ; sujets renommés : 1\n"))
        << allowed.err;
    const std::string saved = test::readFile(target);
    // The output must stay a master: translating changes names, not the file type.
    EXPECT_EQ(saved[kFileTypeByte], '\x01');
    EXPECT_NE(saved.find("Grotte ancienne"), std::string::npos);
    // Allowing a master once leaves no settings file behind, so the choice holds for that run
    // alone.
    EXPECT_FALSE(std::filesystem::exists(fixture.home / "Tradorel.ini"));

    // The choice applies to masters only: a plugin's run says nothing more with it.
    const auto plugin = fixture.plugin(dependentPlugin(), "Dep.esp");
    const CliRun plain =
        runCli({"translate", plugin.string(), "-o", (fixture.home / "a.esp").string()}, fixture);
    const CliRun withChoice = runCli(
        {"translate", plugin.string(), "--allow-master", "-o", (fixture.home / "b.esp").string()},
        fixture);
    ASSERT_EQ(plain.code, 0);
    ASSERT_EQ(withChoice.code, 0);
    // Only the part from the first " ;" on is compared, so what precedes it may differ between the
    // runs. If either output lacked " ;", `substr` would throw and the test would fail.
    EXPECT_EQ(withChoice.err.substr(withChoice.err.find(" ;")),
              plain.err.substr(plain.err.find(" ;")));
    EXPECT_EQ(test::readFile(fixture.home / "a.esp"), test::readFile(fixture.home / "b.esp"));
}

// The order the guide gives: the master first, its cave renamed by hand, then the plugin with
// the same home. The plugin's door, travel and line take the French cave; checked with the
// master beside it, nothing is left.
TEST(MasterCommand, APluginTranslatedAfterItsMasterNamesItsFrenchCells) {
    HomeFixture fixture;
    std::filesystem::create_directories(fixture.home / "mods");
    std::filesystem::create_directories(fixture.home / "fr");
    const auto master = fixture.home / "mods" / "Base.esm";
    const auto plugin = fixture.home / "mods" / "Dep.esp";
    baseMaster().write(master);
    dependentPlugin().write(plugin);
    test::writeFile(fixture.home / "renames.tsv", kRenames);

    // Before: the English plugin against the English master.
    const CliRun before = runCli({"check", plugin.string()}, fixture);
    // The starting point: a header row alone and zero unresolved references, so any found later
    // come from the translation or from the master chosen.
    EXPECT_EQ(before.code, 0) << before.err;
    EXPECT_EQ(before.out, "record\ttag\tid\ttext\n");
    EXPECT_EQ(before.err,
              "master lu : Base.esm (1 cellule, 1 sujet)\nREFERENCES DE CELLULE NON RESOLUES : "
              "0\n");

    // The output keeps the name Base.esm, in a folder of its own, because Dep.esp looks for its
    // master under that name.
    ASSERT_EQ(runCli({"translate", master.string(), "--allow-master", "--edits",
                      (fixture.home / "renames.tsv").string(), "-o",
                      (fixture.home / "fr" / "Base.esm").string()},
                     fixture)
                  .code,
              0);
    const auto translated = fixture.home / "fr" / "Dep.esp";
    // No edits are passed here and the master beside the source is still the English one, so the
    // French names can come only from the home the previous run filled.
    const CliRun run = runCli({"translate", plugin.string(), "-o", translated.string()}, fixture);
    ASSERT_EQ(run.code, 0) << run.err;

    // The same builder, given the French names, makes the expected file. Comparing every byte also
    // catches a change anywhere outside the names.
    const PluginBuilder expected = dependentPlugin("Grotte ancienne", "vieux secret");
    EXPECT_EQ(test::readFile(translated), expected.bytes())
        << test::firstDifference(test::readFile(translated), expected.bytes());

    // The cases vary the plugin and the folder of masters. `--masters` replaces the plugin's own
    // folder: with the empty-of-masters `data`, fr/Dep.esp does not find the Base.esm beside it,
    // and its three uses of "Grotte ancienne" are listed with code 4. The home helps in one
    // direction only: French names pass against the English master, but "Old Cave" is unresolved
    // against the French one.
    struct Case {
        std::string name;
        std::vector<std::string> words;
        int code;
        std::string out;
        std::string err;
    } cases[] = {
        {"the French master beside it",
         {"check", translated.string()},
         0,
         "record\ttag\tid\ttext\n",
         "master lu : Base.esm (1 cellule, 1 sujet)\nREFERENCES DE CELLULE NON RESOLUES : 0\n"},
        {"the English master, whose French names the home knows",
         {"check", translated.string(), "--masters", (fixture.home / "mods").string()},
         0,
         "record\ttag\tid\ttext\n",
         "master lu : Base.esm (1 cellule, 1 sujet)\nREFERENCES DE CELLULE NON RESOLUES : 0\n"},
        {"no master",
         {"check", translated.string(), "--masters", (fixture.home / "data").string()},
         4,
         "record\ttag\tid\ttext\n"
         "CELL\tDNAM\tBalmora\tGrotte ancienne\n"
         "NPC_\tDNAM\tguide\tGrotte ancienne\n"
         "INFO\tANAM\t2\tGrotte ancienne\n",
         "master introuvable : Base.esm\nREFERENCES DE CELLULE NON RESOLUES : 3\n"},
        {"the English plugin against the French master",
         {"check", plugin.string(), "--masters", (fixture.home / "fr").string()},
         4,
         "record\ttag\tid\ttext\n"
         "CELL\tDNAM\tBalmora\tOld Cave\n"
         "NPC_\tDNAM\tguide\tOld Cave\n"
         "INFO\tANAM\t2\tOld Cave\n",
         "master lu : Base.esm (1 cellule, 1 sujet)\nREFERENCES DE CELLULE NON RESOLUES : 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun check = runCli(c.words, fixture);
        EXPECT_EQ(check.code, c.code);
        EXPECT_EQ(check.out, c.out);
        EXPECT_EQ(check.err, c.err);
    }
}

// A master's lost topic link: a translated line that drops the French name the master's
// translation gave a topic its English text mentions.
TEST(MasterCommand, CheckKnowsTheTopicsOfTheMasters) {
    HomeFixture fixture;
    fixture.externalDatabase({{"FFFF", "FFFF"}, {"old secret", "vieux secret"}});
    // The French line leaves out "vieux secret" although the English one mentions "old secret";
    // that gap is what the check must find.
    test::DatBuilder()
        .triple("2", "Nobody tells the old secret.", "Personne ne le dit.")
        .writeTo(fixture.home / "data" / "Txtinfodata.dat");
    PluginBuilder master = baseMaster();
    master.write(fixture.home / "Base.esm");
    PluginBuilder plugin;
    plugin.dependsOn("Base.esm");
    plugin.topic("Greeting 1", '\2');
    // Id and text repeat the triple above. The plugin holds no English, so the database is what
    // links this line to its English text.
    plugin.record("INFO").text("INAM", "2").sub("NAME", "Personne ne le dit.");
    const auto file = fixture.plugin(plugin, "Dep.esp");
    const CliRun beside = runCli({"check", file.string()}, fixture);
    EXPECT_EQ(beside.code, 5);
    EXPECT_EQ(beside.out, "record\ttag\tid\ttext\nINFO\tNAME\t2\tlien perdu : vieux secret\n");
    const CliRun alone =
        runCli({"check", file.string(), "--masters", (fixture.home / "data").string()}, fixture);
    // Without the master the topic is not known as one: no lost link. The database's name is
    // still missing from the French, which the consistency lines tell without an exit code.
    EXPECT_EQ(alone.code, 0);
    EXPECT_EQ(alone.out, "record\ttag\tid\ttext\n"
                         "INFO\tNAME\tGreeting 1/2\tnom VF absent : old secret (vieux secret)\n");
}

// The masters of the corpus: refused without the choice; with it, saved as the same records
// read as a plugin are, with dictionaries and edits made from their own rows.
TEST(MasterCommand, RealMastersSaveAsTheirPluginCopies) {
    const auto corpus = test::corpusDir();
    if (corpus.empty()) {
        GTEST_SKIP() << "the corpus of real plugins is not beside the sources";
    }
    int masters = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        RecordStore original;
        // A value returned by the reader means it failed, so unreadable entries are passed over
        // along with plain plugins.
        if (readPluginIntoStore(entry.path(), original) || !original.isMaster) {
            continue;
        }
        ++masters;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = test::readFile(entry.path());
        // The copy differs from the master in the type byte alone, so any other difference in the
        // results comes from how masters are treated.
        std::string asPlugin = bytes;
        asPlugin[kFileTypeByte] = '\0';

        // Every third name given a French name by hand.
        HomeFixture probe;
        // The rows are listed in a separate home, so this run cannot influence the two compared
        // below.
        const auto copy = probe.home / "copy.esp";
        test::writeFile(copy, asPlugin);
        const CliRun rows = runCli({"rows", copy.string()}, probe);
        ASSERT_EQ(rows.code, 0);
        std::istringstream lines(rows.out);
        std::string line;
        std::getline(lines, line);
        std::string edits = "tab\trecord\tnom_vf\n";
        for (int count = 0; std::getline(lines, line);) {
            std::vector<std::string> f;
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, '\t');) {
                f.push_back(field);
            }
            // `getline` yields no field after a final tab, so a row with an empty last column
            // comes out short. Padding to six keeps `f[5]` valid.
            f.resize(6);
            // The columns used are tab (0), marker (1), English name (3) and record (5). `++count`
            // stands last so that only eligible rows are counted: the 3rd, 6th and 9th of them are
            // edited, whatever was skipped between.
            if (f[1] != "N" && !f[3].empty() && f[3].find('\\') == std::string::npos &&
                ++count % 3 == 0) {
                // At most 20 bytes of the name are kept before the suffix: "Old Cave" in tab 0,
                // record 1 would give the edit "Old Cave (vf)".
                edits += f[0] + "\t" + f[5] + "\t" + f[3].substr(0, 20) + " (vf)\n";
            }
        }

        std::string outputs[2];
        std::string databases[2];
        for (const bool master : {false, true}) {
            // A new home for each pass, otherwise names recorded by the first would reach the
            // second and the databases could not be compared.
            HomeFixture fixture;
            const auto source = fixture.home / (master ? "m.esm" : "m.esp");
            test::writeFile(source, master ? bytes : asPlugin);
            test::writeFile(fixture.home / "edits.tsv", edits);
            const auto target = fixture.home / "out";
            if (master) {
                // Refused first in the same home, so anything the refusal left in the database
                // would show in the comparison below.
                EXPECT_EQ(
                    runCli({"translate", source.string(), "-o", target.string()}, fixture).code, 3);
            }
            std::vector<std::string> words{"translate", source.string(),
                                           "-o",        target.string(),
                                           "--edits",   (fixture.home / "edits.tsv").string()};
            if (master) {
                words.push_back("--allow-master");
            }
            const CliRun run = runCli(words, fixture);
            ASSERT_EQ(run.code, 0) << run.err;
            outputs[master ? 1 : 0] = test::readFile(target);
            databases[master ? 1 : 0] =
                test::readFile(fixture.home / "dataextra" / "Extradata.dat");
        }
        ASSERT_EQ(outputs[1].size(), outputs[0].size());
        EXPECT_EQ(outputs[1][kFileTypeByte], '\x01');
        // The type byte is the one difference expected, so it is levelled before the full
        // comparison.
        outputs[1][kFileTypeByte] = '\0';
        // Comparing inside `EXPECT_TRUE` makes a failure report the first difference instead of
        // printing two whole files.
        EXPECT_TRUE(outputs[1] == outputs[0]) << test::firstDifference(outputs[1], outputs[0]);
        EXPECT_EQ(databases[1], databases[0]);
    }
    // Without this, a corpus in which no master could be read would pass with nothing tested.
    EXPECT_GT(masters, 0);
}

} // namespace
} // namespace tradorel::test
