#include "catalogue/Messages.h"
#include "format/PluginReader.h"
#include "support/CliRunner.h"
#include "support/DatBuilder.h"
#include "support/HomeFixture.h"
#include "support/MasterPlugins.h"
#include "translation/MasterFiles.h"

#include <gtest/gtest.h>

namespace tradorel::test {
namespace {

namespace fs = std::filesystem;

const std::string kCellData(12, '\x01');

// A mod as the held-out ones are: a master, a plugin depending on it, and one depending on both,
// whose names put them in the wrong order. Zeta.esm holds a cave (baseMaster); Beta.esp a town
// whose door leads into the cave (its header counts 9 records); Alpha.esp a guide who travels to
// both. Alpha's DATA for Zeta.esm holds a size the English master does not have (built against
// another version of it).
struct Mod {
    PluginBuilder zeta, beta, alpha;
};

Mod threePlugins(const std::string& unknownCell = {}) {
    Mod mod;
    mod.zeta = baseMaster();
    const auto zetaSize = static_cast<std::int64_t>(mod.zeta.bytes().size());

    mod.beta.dependsOn("Morrowind.esm", 79837557).dependsOn("ZETA.ESM", zetaSize);
    mod.beta.declaredCount(9); // a notice of its load
    mod.beta.record("CELL").text("NAME", "Balmora").sub("DATA", kCellData).text("DNAM", "Old Cave");
    const auto betaSize = static_cast<std::int64_t>(mod.beta.bytes().size());

    mod.alpha.dependsOn("Zeta.esm", zetaSize + 7).dependsOn("Beta.esp", betaSize);
    auto& guide = mod.alpha.record("NPC_")
                      .text("NAME", "guide")
                      .text("FNAM", "Guide")
                      .text("DNAM", "Old Cave")
                      .text("DNAM", "Balmora");
    if (!unknownCell.empty()) {
        guide.text("DNAM", unknownCell);
    }
    return mod;
}

// The mod written in `folder` under the names its plugins give each other.
void write(const Mod& mod, const fs::path& folder) {
    fs::create_directories(folder);
    mod.zeta.write(folder / "Zeta.esm");
    mod.beta.write(folder / "Beta.esp");
    mod.alpha.write(folder / "Alpha.esp");
}

// The cave renamed in the master, the town in the plugin: each line for its own file.
const std::string kEdits = "plugin\ttab\trecord\tnom_vf\n"
                           "Zeta.esm\t0\t1\tGrotte ancienne\n"
                           "beta.esp\t0\t1\tBalmora Ouest\n";

struct ModFixture {
    HomeFixture home;
    fs::path mod = home.home / "mod";
    fs::path out = home.home / "fr";
    fs::path edits = home.home / "edits.tsv";

    ModFixture() { test::writeFile(edits, kEdits); }

    CliRun translate(std::vector<std::string> more = {}) const {
        std::vector<std::string> words{"translate-mod", mod.string(), "-o",
                                       out.string(),    "--edits",    edits.string()};
        words.insert(words.end(), more.begin(), more.end());
        return runCli(words, home);
    }
};

std::vector<MasterEntry> mastersOf(const fs::path& plugin) {
    RecordStore store;
    EXPECT_FALSE(readPluginIntoStore(plugin, store).has_value());
    return masterEntries(store);
}

std::uintmax_t databaseSize(const HomeFixture& home) {
    std::error_code missing;
    const std::uintmax_t size = fs::file_size(home.home / "dataextra" / "Extradata.dat", missing);
    return missing ? 0 : size;
}

bool holds(const fs::path& file, std::string_view text) {
    return test::readFile(file).find(text) != std::string::npos;
}

const std::string kSummaryHeader =
    "file\tnames_translated\tnames_left\ttexts_translated\ttexts_left\tcompiled_scripts_changed\t"
    "scripts_to_recompile\tunknown_references\tlost_links\n";

TEST(ModCommand, TranslatesMastersFirstAndFollowsTheirSizes) {
    ModFixture fixture;
    const Mod mod = threePlugins();
    write(mod, fixture.mod);
    const CliRun run = fixture.translate();
    ASSERT_EQ(run.code, 0) << run.err;

    // Zeta before Beta before Alpha, each once.
    EXPECT_EQ(run.out, kSummaryHeader + "Zeta.esm\t1\t1\t0\t1\t0\t0\t0\t0\n"
                                        "Beta.esp\t1\t0\t0\t0\t0\t0\t0\t0\n"
                                        "Alpha.esp\t0\t1\t0\t0\t0\t0\t0\t0\n");
    // The master's explanation once, the kept size told, the masters the folder lacks named.
    EXPECT_EQ(run.err.rfind(displayText(message::kMasterChange) + "\n", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find("CECI EST UN FICHIER MASTER", 10), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Alpha.esp : taille du master Zeta.esm gardée : " +
                           std::to_string(mod.zeta.bytes().size() + 7) +
                           " octets (le master anglais en a " +
                           std::to_string(mod.zeta.bytes().size()) + ")\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Beta.esp : master introuvable : Morrowind.esm\n"), std::string::npos);
    EXPECT_NE(run.err.find("\nBeta.esp : l'en-tête annonce 9 enregistrements, le fichier en "
                           "contient 1\n"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.err.ends_with("Mod traduit : 3 fichiers dans " + fixture.out.string() + "\n"))
        << run.err;

    // Every file under its own name; the names renamed across them.
    const fs::path zeta = fixture.out / "Zeta.esm";
    const fs::path beta = fixture.out / "Beta.esp";
    const fs::path alpha = fixture.out / "Alpha.esp";
    EXPECT_TRUE(holds(zeta, "Grotte ancienne"));
    EXPECT_TRUE(holds(beta, "Balmora Ouest"));
    EXPECT_TRUE(holds(beta, "Grotte ancienne"));
    EXPECT_TRUE(holds(alpha, "Grotte ancienne"));
    EXPECT_TRUE(holds(alpha, "Balmora Ouest"));
    EXPECT_FALSE(holds(alpha, "Old Cave"));

    // The DATA that held the English size takes the translated one; the other is kept; a
    // master outside the folder is not touched.
    const std::vector<MasterEntry> betaMasters = mastersOf(beta);
    ASSERT_EQ(betaMasters.size(), 2u);
    EXPECT_EQ(betaMasters[0].recordedSize, 79837557u);
    EXPECT_EQ(betaMasters[1].recordedSize, fs::file_size(zeta));
    EXPECT_NE(fs::file_size(zeta), mod.zeta.bytes().size());
    const std::vector<MasterEntry> alphaMasters = mastersOf(alpha);
    ASSERT_EQ(alphaMasters.size(), 2u);
    EXPECT_EQ(alphaMasters[0].recordedSize, mod.zeta.bytes().size() + 7);
    EXPECT_EQ(alphaMasters[1].recordedSize, fs::file_size(beta));

    // Nothing is left beside the output folder.
    for (const auto& entry : fs::directory_iterator(fixture.home.home.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tradorel-"), std::string::npos)
            << entry.path();
    }
}

TEST(ModCommand, ChecksEveryOutputAgainstTheOthers) {
    ModFixture fixture;
    write(threePlugins("Nowhere"), fixture.mod);
    const CliRun run = fixture.translate();
    EXPECT_EQ(run.code, 4) << run.err;
    EXPECT_TRUE(run.out.ends_with("Alpha.esp\t0\t1\t0\t0\t0\t0\t1\t0\n")) << run.out;
    EXPECT_NE(run.err.find("Alpha.esp : référence inconnue : NPC_ DNAM guide : Nowhere\n"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::exists(fixture.out / "Alpha.esp")); // the checks write nothing back
}

// The options of translate come through: --game-font writes the town's new name in the
// characters the game's fonts draw, in its plugin and in the one that names it.
TEST(ModCommand, TakesTheOptionsOfTranslate) {
    ModFixture fixture;
    write(threePlugins(), fixture.mod);
    test::writeFile(fixture.edits, "plugin\ttab\trecord\tnom_vf\nBeta.esp\t0\t1\tC\xC5\x93ur\n");
    const CliRun run = fixture.translate({"--game-font"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(holds(fixture.out / "Beta.esp", std::string("Coeur\0", 6)));
    EXPECT_TRUE(holds(fixture.out / "Alpha.esp", std::string("Coeur\0", 6)));
}

TEST(ModCommand, RefusesMastersThatNameEachOtherInACircle) {
    ModFixture fixture;
    fs::create_directories(fixture.mod);
    PluginBuilder first, second;
    first.dependsOn("Second.esp");
    second.dependsOn("First.esp");
    first.write(fixture.mod / "First.esp");
    second.write(fixture.mod / "Second.esp");
    PluginBuilder().write(fixture.mod / "Alone.omwaddon");
    const CliRun run = fixture.translate();
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "LES PLUGINS DE CE DOSSIER SE DÉSIGNENT MUTUELLEMENT COMME MASTERS :\n"
                       "First.esp -> Second.esp -> First.esp\n"
                       "AUCUN ORDRE DE TRADUCTION N'EST POSSIBLE, RIEN N'A ÉTÉ ÉCRIT.\n");
    EXPECT_FALSE(fs::exists(fixture.out));
}

// All or nothing: whatever stops the work, the output folder is as it was, and only the saves
// before the stop have written the external database.
TEST(ModCommand, LeavesTheOutputFolderAsItWasWhenAFileFails) {
    struct Case {
        std::string name;
        std::function<void(const ModFixture&)> spoil;
        int code;
        std::string errStart;
        bool databaseWritten;
    } cases[] = {
        {"a damaged plugin",
         [](const ModFixture& fixture) {
             test::writeFile(fixture.mod / "Broken.esp",
                             test::readFile(fixture.mod / "Beta.esp").substr(0, 40));
         },
         1, "FICHIER ENDOMMAGÉ", false},
        {"a refused edit of the last plugin",
         [](const ModFixture& fixture) {
             test::writeFile(fixture.edits, kEdits + "Alpha.esp\t0\t99\tNulle part\n");
         },
         2, "CECI EST UN FICHIER MASTER", true},
        {"an external database that cannot be written",
         [](const ModFixture& fixture) {
             fs::create_directories(fixture.home.home / "dataextra" / "Extradata.dat");
         },
         1, "CECI EST UN FICHIER MASTER", false},
        {"a folder where an output goes",
         [](const ModFixture& fixture) { fs::create_directories(fixture.out / "Alpha.esp" / "x"); },
         1, "ÉCHEC DE L'ÉCRITURE DU FICHIER", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ModFixture fixture;
        write(threePlugins(), fixture.mod);
        // An output folder from an earlier run, whose files must come out as they were.
        fs::create_directories(fixture.out);
        test::writeFile(fixture.out / "Beta.esp", "earlier");
        test::writeFile(fixture.out / "notes.txt", "mine");
        each.spoil(fixture);
        const CliRun run = fixture.translate();
        EXPECT_EQ(run.code, each.code) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(each.errStart, 0), 0u) << run.err;
        if (each.name == "an external database that cannot be written") {
            EXPECT_NE(run.err.find("ÉCHEC DE L'ÉCRITURE DU FICHIER :\n" +
                                   (fixture.home.home / "dataextra" / "Extradata.dat").string()),
                      std::string::npos)
                << run.err;
        }
        EXPECT_EQ(test::readFile(fixture.out / "Beta.esp"), "earlier");
        EXPECT_EQ(test::readFile(fixture.out / "notes.txt"), "mine");
        EXPECT_FALSE(fs::exists(fixture.out / "Zeta.esm"));
        EXPECT_EQ(fs::is_directory(fixture.out / "Alpha.esp" / "x"),
                  each.name == "a folder where an output goes");
        EXPECT_EQ(databaseSize(fixture.home) != 0, each.databaseWritten);
        for (const auto& entry : fs::directory_iterator(fixture.home.home.path())) {
            EXPECT_EQ(entry.path().filename().string().find(".tradorel-"), std::string::npos);
        }
    }
}

TEST(ModCommand, TheFilesOfTextsOfTheFolderAreTranslatedBesideThePlugins) {
    ModFixture fixture;
    write(threePlugins(), fixture.mod);
    const fs::path yaml = fixture.mod / "l10n" / "Gull" / "en.yaml";
    const fs::path lua = fixture.mod / "MWSE" / "mods" / "Gull" / "i18n" / "eng.lua";
    fs::create_directories(yaml.parent_path());
    fs::create_directories(lua.parent_path());
    test::writeFile(yaml, "greet: Welcome, {name}.\nbye: Farewell.\n");
    test::writeFile(lua, "return { menu = { title = \"Gull Rock\" } }\n");
    test::writeFile(
        fixture.home.home / "data" / "Txtl10ndata.dat",
        test::DatBuilder().triple("Gull/greet", "Welcome, {name}.", "Bienvenue, {name}.").bytes());
    // A texts file's lines apply to the file they name.
    const fs::path texts = fixture.home.home / "texts.tsv";
    test::writeFile(texts,
                    "plugin\tkind\trecord\tkey\tvf\n"
                    "MWSE/mods/Gull/i18n/eng.lua\ti18n\t1\tmenu/title\tRocher des Mouettes\n");
    const CliRun run = fixture.translate({"--texts", texts.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("\nMWSE/mods/Gull/i18n/eng.lua\t0\t0\t1\t0\t0\t0\t0\t0\n"
                           "l10n/Gull/en.yaml\t0\t0\t1\t1\t0\t0\t0\t0\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(test::readFile(fixture.out / "l10n" / "Gull" / "fr.yaml"),
              "greet: Bienvenue, {name}.\nbye: Farewell.\n");
    EXPECT_TRUE(holds(fixture.out / "MWSE" / "mods" / "Gull" / "i18n" / "fra.lua",
                      "title = \"Rocher des Mouettes\""));
    EXPECT_FALSE(fs::exists(fixture.out / "l10n" / "Gull" / "en.yaml"));

    // A file of texts that does more than return a table stops the whole: nothing is written.
    fs::remove_all(fixture.out);
    test::writeFile(lua, "os.exit(1) return {}\n");
    const CliRun refused = fixture.translate();
    EXPECT_EQ(refused.code, 1) << refused.err;
    EXPECT_FALSE(fs::exists(fixture.out));
}

// An output folder that exists keeps the files the mod does not write; those it writes are
// replaced.
TEST(ModCommand, AnExistingOutputFolderKeepsItsOtherFiles) {
    ModFixture fixture;
    write(threePlugins(), fixture.mod);
    fs::create_directories(fixture.out);
    test::writeFile(fixture.out / "Beta.esp", "earlier");
    test::writeFile(fixture.out / "notes.txt", "mine");
    ASSERT_EQ(fixture.translate().code, 0);
    EXPECT_TRUE(holds(fixture.out / "Beta.esp", "Balmora Ouest"));
    EXPECT_EQ(test::readFile(fixture.out / "notes.txt"), "mine");
}

TEST(ModCommand, RefusesAnOutputFolderInTheModOrTheHome) {
    ModFixture fixture;
    write(threePlugins(), fixture.mod);
    const std::string inMod = "LE DOSSIER DE SORTIE EST LE DOSSIER DU MOD OU SE TROUVE DEDANS :\n";
    const std::string inHome = "CE DOSSIER APPARTIENT À TRADOREL (DICTIONNAIRES, BASE EXTERNE OU "
                               "CONFIGURATION), IL NE PEUT PAS SERVIR DE SORTIE :\n";
    const fs::path home = fixture.home.home.path();
    const std::pair<fs::path, std::string> cases[] = {
        {fixture.mod, inMod},
        {fixture.mod / "fr", inMod},
        {fixture.mod / "sub" / ".." / "fr", inMod},
        {home, inHome},
        {home / "data", inHome},
        {home / "dataextra" / "fr", inHome},
    };
    for (const auto& [output, refusal] : cases) {
        SCOPED_TRACE(output.string());
        const std::string before = test::readFile(fixture.mod / "Zeta.esm");
        const CliRun run =
            runCli({"translate-mod", fixture.mod.string(), "-o", output.string()}, fixture.home);
        EXPECT_EQ(run.code, 1);
        const std::string end = refusal == inMod
                                    ? "\nCHOISISSEZ UN AUTRE DOSSIER. RIEN N'A ÉTÉ ÉCRIT.\n"
                                    : "\nRIEN N'A ÉTÉ ÉCRIT.\n";
        EXPECT_EQ(run.err, refusal + output.string() + end) << run.err;
        EXPECT_EQ(test::readFile(fixture.mod / "Zeta.esm"), before);
        EXPECT_EQ(databaseSize(fixture.home), 0u);
    }
}

TEST(ModCommand, RowsAndTextsOfAFolderNameTheirPlugin) {
    ModFixture fixture;
    write(threePlugins(), fixture.mod);
    const CliRun rows = runCli({"rows", fixture.mod.string()}, fixture.home);
    ASSERT_EQ(rows.code, 0) << rows.err;
    EXPECT_EQ(rows.out, "plugin\ttab\tmarker\tid\tnom_vo\tnom_vf\trecord\n"
                        "Zeta.esm\t0\t\tOld Cave\tOld Cave\tOld Cave\t1\n"
                        "Zeta.esm\t25\t\told secret\told secret\told secret\t2\n"
                        "Beta.esp\t0\t\tBalmora\tBalmora\tBalmora\t1\n"
                        "Alpha.esp\t20\t\tguide\tGuide\tGuide\t1\n");
    const CliRun texts = runCli({"texts", fixture.mod.string()}, fixture.home);
    ASSERT_EQ(texts.code, 0) << texts.err;
    EXPECT_EQ(texts.out.substr(0, texts.out.find('\n')),
              "plugin\tkind\tkey\trecord\tmarker\tvo\tvf");
    EXPECT_NE(texts.out.find("\nZeta.esm\tdialogue\t"), std::string::npos) << texts.out;
    // A plugin alone is listed as before.
    const CliRun alone = runCli({"rows", (fixture.mod / "Beta.esp").string()}, fixture.home);
    EXPECT_EQ(alone.out, "tab\tmarker\tid\tnom_vo\tnom_vf\trecord\n"
                         "0\t\tBalmora\tBalmora\tBalmora\t1\n");
}

TEST(ModCommand, EditsWithAPluginColumnApplyToTheirFile) {
    ModFixture fixture;
    write(threePlugins(), fixture.mod);
    // translate applies the lines of its own file only.
    const fs::path single = fixture.home.home / "Zeta-fr.esm";
    const CliRun one = runCli({"translate", (fixture.mod / "Zeta.esm").string(), "--allow-master",
                               "--edits", fixture.edits.string(), "-o", single.string()},
                              fixture.home);
    ASSERT_EQ(one.code, 0) << one.err;
    EXPECT_TRUE(holds(single, "Grotte ancienne"));

    // translate-mod refuses a line naming a plugin its folder does not hold, before any work.
    test::writeFile(fixture.edits, kEdits + "Gamma.esp\t0\t1\tX\n");
    const CliRun unknown = fixture.translate();
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.err,
              "ligne 4 (plugin) : AUCUN PLUGIN DE CE NOM DANS LE DOSSIER DU MOD : Gamma.esp\n");
    EXPECT_FALSE(fs::exists(fixture.out));

    // A texts file with the column: the master's line of dialogue, which the others lack (the
    // cave keeps the name the run above recorded in the external database).
    const CliRun texts = runCli({"texts", fixture.mod.string()}, fixture.home);
    const std::size_t line = texts.out.find("\nZeta.esm\tdialogue\t");
    ASSERT_NE(line, std::string::npos) << texts.out;
    const std::string fields =
        texts.out.substr(line + 1, texts.out.find('\n', line + 1) - line - 1);
    const fs::path textsFile = fixture.home.home / "texts.tsv";
    test::writeFile(textsFile, "plugin\tkind\tkey\trecord\tmarker\tvo\tvf\n" +
                                   fields.substr(0, fields.rfind('\t') + 1) +
                                   "Demandez le vieux secret.\n");
    test::writeFile(fixture.edits, kEdits);
    const CliRun withTexts = runCli({"translate-mod", fixture.mod.string(), "-o",
                                     fixture.out.string(), "--texts", textsFile.string()},
                                    fixture.home);
    ASSERT_EQ(withTexts.code, 0) << withTexts.err;
    EXPECT_TRUE(holds(fixture.out / "Zeta.esm", "Demandez le vieux secret."));
    EXPECT_NE(withTexts.out.find("\nZeta.esm\t1\t1\t1\t0\t"), std::string::npos) << withTexts.out;

    // Without the column, every line applies to every plugin, as for translate.
    test::writeFile(fixture.edits, "tab\trecord\tnom_vf\n0\t1\tGrotte ancienne\n");
    const CliRun everywhere = fixture.translate();
    EXPECT_EQ(everywhere.code, 2) << everywhere.err;
    EXPECT_NE(everywhere.err.find("Alpha.esp : ligne 2 : "), std::string::npos) << everywhere.err;
}

} // namespace
} // namespace tradorel::test
