/*
 * Drives the window's mod translation from its menu item, on a two-file mod the fixture writes to
 * disk. The answers are queued in the prompter before the task runs, in the order the task asks
 * for them: the mod folder, the output folder, then the question about masters. The tests then
 * compare the recorded calls and what lies in the output folder.
 */
#include "WindowFixture.h"
#include "catalogue/Messages.h"

namespace tradorel::test {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptedPrompter::Kind;

// The parentheses matter: this is twelve bytes of value 1, while braces would build a string of
// two characters.
const std::string kCellData(12, '\x01');

// A master whose cave the shipped dictionary renames and a plugin whose door leads there.
class ModTaskTest : public WindowTest {
  protected:
    // The mod is written before a test calls openWindow(), and the master is built first because
    // the plugin records its size.
    ModTaskTest() {
        home.dictionary("Celldata.dat", {{"Old Cave", "Grotte ancienne"}});
        PluginBuilder master;
        master.master();
        master.record("CELL").text("NAME", "Old Cave").sub("DATA", kCellData);
        PluginBuilder plugin;
        // The size is taken from the finished master, so a record added to it after this line
        // would make the two disagree.
        plugin.dependsOn("Base.esm", static_cast<std::int64_t>(master.bytes().size()));
        plugin.record("CELL")
            .text("NAME", "Balmora")
            .sub("DATA", kCellData)
            .text("DNAM", "Old Cave");
        fs::create_directories(mod);
        master.write(mod / "Base.esm");
        plugin.write(mod / "Dep.esp");
    }

    fs::path mod = home.home / "mod";
    // The fixture leaves this folder uncreated, so its existence after a run tells whether the
    // task wrote.
    fs::path out = home.home / "fr";
};

// The two folders, the master question, then the summary; the loaded plugin stays.
TEST_F(ModTaskTest, TranslatesTheFolderAndShowsTheSummary) {
    openWindow();
    load(writePlugin(samplePlugin()));
    const auto linesBefore = shownLines(kArmourTab);
    prompter.clearCalls();
    EXPECT_EQ(menus().translateMod->text().toStdString(), "&Traduire un mod...");
    prompter.nextFile(mod);
    prompter.nextFile(out);
    prompter.nextAnswer(true);
    run(menus().translateMod);

    const std::vector<ScriptedPrompter::Call> calls = prompter.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, Kind::Folder);
    EXPECT_EQ(calls[0].title, "Dossier du mod à traduire");
    EXPECT_EQ(calls[1].kind, Kind::Folder);
    EXPECT_EQ(calls[1].title, "Dossier où écrire le mod traduit");
    EXPECT_EQ(calls[2].kind, Kind::Question);
    EXPECT_EQ(calls[2].text,
              std::string(message::kMasterChange) + "\r\rTRADUIRE LE MOD ET MODIFIER SES MASTERS?");
    EXPECT_EQ(calls[3].kind, Kind::Message);
    EXPECT_EQ(calls[3].title, "MOD TRADUIT");
    // Base.esm has its one cell renamed, hence 1 / 1; Dep.esp counts 0 / 1 because no dictionary
    // entry covers Balmora.
    EXPECT_EQ(calls[3].text,
              "FICHIERS ÉCRITS DANS :\r" + out.string() +
                  "\r\rBase.esm : noms 1 / 1, textes 0 / 0, scripts compilés modifiés 0, à "
                  "recompiler 0, références inconnues 0, liens perdus 0"
                  "\rDep.esp : noms 0 / 1, textes 0 / 0, scripts compilés modifiés 0, à "
                  "recompiler 0, références inconnues 0, liens perdus 0");
    // The door follows the renamed cave although Dep.esp had no name of its own translated.
    EXPECT_NE(readFile(out / "Dep.esp").find("Grotte ancienne"), std::string::npos);
    EXPECT_EQ(shownLines(kArmourTab), linesBefore);
    EXPECT_TRUE(menus().translateMod->isEnabled());
    EXPECT_TRUE(menus().save->isEnabled());
}

// No to the master question: nothing is written.
TEST_F(ModTaskTest, WritesNothingWhenTheMastersMayNotChange) {
    openWindow();
    prompter.nextFile(mod);
    prompter.nextFile(out);
    prompter.nextAnswer(false);
    run(menus().translateMod);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_TRUE(menus().translateMod->isEnabled());
}

// An output folder inside the mod is refused before any question.
TEST_F(ModTaskTest, RefusesAnOutputFolderInsideTheMod) {
    openWindow();
    prompter.nextFile(mod);
    prompter.nextFile(mod / "fr");
    run(menus().translateMod);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_TRUE(prompter.messages()[0].starts_with("LE DOSSIER DE SORTIE EST LE DOSSIER DU MOD"));
    // No answer was queued for the master question, so asking it would show up here.
    EXPECT_EQ(prompter.unscripted(), 0);
    EXPECT_FALSE(fs::exists(mod / "fr"));
}

} // namespace
} // namespace tradorel::test
