/*
 * Runs the two save commands from the window's menus and checks the file on disk, the dialogs
 * recorded by the scripted prompter, the shown lines and the status bar. The fixture loads a
 * sample plugin and keeps its bytes, so that a refused or declined save can be compared with them.
 * Answers are queued before a command runs, because the prompter takes them in order while the
 * command is asking. Recorded calls are cleared beforehand where a test counts them, so that index
 * 0 is the command's first dialog. The last test calls the task functions directly, since the menu
 * items are disabled there.
 */
#include "WindowFixture.h"
#include "app/Configuration.h"
#include "catalogue/Messages.h"

#include <QTest>
#include <sys/stat.h>

namespace tradorel::test {
namespace {

using Kind = ScriptedPrompter::Kind;

// The question is compared whole, so the padding and the final carriage return count; the full
// path of the file follows directly.
const std::string kOverwrite = "ECRASER LE FICHIER EN COURS :                      \r";

class SaveTest : public WindowTest {
  protected:
    void SetUp() override {
        openWindow();
        plugin = writePlugin(samplePlugin());
        load(plugin);
        original = readFile(plugin);
        // Drops the dialogs recorded while opening and loading, so each test counts from zero.
        prompter.clearCalls();
    }

    // Renames "Iron Helm" through the dialog.
    void editHelm(const QString& name) {
        // A failed ASSERT returns from this helper only: confirmEdit is skipped, but the calling
        // test goes on.
        ASSERT_NE(openEditor(kArmourTab, lineOf(kArmourTab, "helm")), nullptr);
        confirmEdit(name);
    }

    std::filesystem::path plugin;
    // The plugin's bytes as loaded, for checking that a save left the file alone.
    std::string original;
};

TEST_F(SaveTest, SaveAsksNamingTheFileAndNoChangesNothing) {
    editHelm("Casque de fer");
    prompter.nextAnswer(false);
    run(menus().save);

    const auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::Question);
    EXPECT_EQ(calls[0].title, "QUESTION");
    EXPECT_EQ(calls[0].text, kOverwrite + plugin.string());
    EXPECT_EQ(calls[0].icon, ui::MessageIcon::Question);
    EXPECT_EQ(readFile(plugin), original);
    // The edit is still pending after a No, so the line keeps its "*" marker.
    EXPECT_EQ(shownLines(kArmourTab)[0][0], "*");
    // A declined save also has to give back every task menu item, or the window would be left
    // without its commands.
    for (QAction* item : menus().taskItems()) {
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    }
}

TEST_F(SaveTest, SaveWritesTheEditedNamesAndShowsThemRecorded) {
    editHelm("Casque de fer");
    prompter.nextAnswer(true);
    run(menus().save);

    // Only messages are listed here; the overwrite question is recorded as another kind and does
    // not count.
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_NE(readFile(plugin).find("Casque de fer"), std::string::npos);
    // The columns are marker, ID, Nom VO and Nom VF. Saving turns the marker from "*" to "T", and
    // the Nom VO stays "Iron Helm".
    EXPECT_EQ(shownLines(kArmourTab)[0],
              (std::vector<std::string>{"T", "helm", "Iron Helm", "Casque de fer"}));
    EXPECT_EQ(window().statusField(0).text(), "Fichier : mod.esp");
    EXPECT_EQ(window().statusField(1).text(), ""); // the progress is over
    EXPECT_TRUE(menus().save->isEnabled());
    EXPECT_EQ(window().panel().view(kArmourTab).selectedLine(),
              0); // the edited line stays selected
}

TEST_F(SaveTest, SaveSaysHowManyScriptsNeedRecompiling) {
    home.dictionary("Celldata.dat", {{"Balmora", "Balmora FR"}});
    PluginBuilder scripted = samplePlugin();
    // The 9 letters of the name and 43 zero bytes make a 52-byte header. The script's source names
    // Balmora, which the dictionary renames, so the save changes the source text.
    scripted.record("SCPT")
        .sub("SCHD", std::string("goBalmora") + std::string(43, '\0'))
        .sub("SCTX", "COC \"Balmora\"");
    const auto file = writePlugin(scripted, "scripted.esp");
    load(file);
    prompter.clearCalls();
    prompter.nextAnswer(true);
    run(menus().save);

    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_NE(readFile(file).find("COC \"Balmora FR\""), std::string::npos);
    // The literals are split after each \xA9 because a hex escape takes in every hex digit that
    // follows: the "e" of "es" would otherwise become part of it.
    EXPECT_EQ(window().statusField(1).text(),
              QString::fromUtf8("Scripts à recompiler : 1 : goBalmora "
                                "(donn\xC3\xA9"
                                "es compil\xC3\xA9"
                                "es plus anciennes que la source)"));
}

TEST_F(SaveTest, SaveAsCancelledChangesNothing) {
    const std::string configuration = readFile(home.home / "Tradorel.ini");
    prompter.nextFile({});
    run(menus().saveAs);
    const auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::SaveFile);
    EXPECT_EQ(calls[0].title, "Fichier ESP a sauvegarder");
    EXPECT_EQ(calls[0].text, "ESP (*.esp)");
    EXPECT_EQ(calls[0].folder, defaultFolder());
    EXPECT_EQ(state.plugin.path, plugin);
    // A cancel must not store a save folder either, so the settings file is compared whole.
    EXPECT_EQ(readFile(home.home / "Tradorel.ini"), configuration);
}

TEST_F(SaveTest, SaveAsOntoTheLoadedFileIsRefused) {
    // All three names stand for the loaded mod.esp: "mod" gains the extension, and the doubled
    // extension counts as one.
    for (const char* typed : {"mod", "mod.esp", "mod.esp.esp"}) {
        SCOPED_TRACE(typed);
        prompter.clearCalls();
        prompter.nextFile(home.home / typed);
        run(menus().saveAs);
        const auto calls = prompter.calls();
        // The file dialog and the refusal, with no question about replacing the file in between.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].kind, Kind::Message);
        EXPECT_EQ(calls[1].title, "INFORMATION");
        EXPECT_EQ(calls[1].icon, ui::MessageIcon::Information);
        EXPECT_EQ(calls[1].text,
                  "LE NOM DU FICHIER DE SORTIE EST IDENTIQUE AU NOM DU FICHIER D'ENTREE.\r"
                  "   ENTREZ UN NOM DIFFERENT OU UTILISEZ 'SAUVEGARDER' POUR L'ECRASE.");
        EXPECT_EQ(readFile(plugin), original);
        EXPECT_TRUE(menus().saveAs->isEnabled());
    }
}

TEST_F(SaveTest, SaveAsAddsTheExtensionAndMakesTheNewFileCurrent) {
    // The folder's own name ends in .esp, so the extension has to be judged on the last part of
    // the path: "out.esp/Traduit" still becomes "out.esp/Traduit.esp".
    std::filesystem::create_directories(home.home / "out.esp");
    editHelm("Casque de fer");
    prompter.nextFile(home.home / "out.esp" / "Traduit");
    run(menus().saveAs);

    const auto target = home.home / "out.esp" / "Traduit.esp";
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_NE(readFile(target).find("Casque de fer"), std::string::npos);
    EXPECT_EQ(readFile(plugin), original);
    EXPECT_EQ(state.plugin.path, target);
    EXPECT_EQ(window().statusField(0).text(), "Fichier : Traduit.esp");
    // The folder is stored with a final slash, and the next file dialog is given it in that form.
    const std::string folder = (home.home / "out.esp").string() + "/";
    EXPECT_EQ(readSetting(home.home / "Tradorel.ini", "Save Path", "SavePath", ""), folder);

    // The next "Sauvegarder" names the new file, and the next save-as starts in its folder.
    prompter.clearCalls();
    prompter.nextAnswer(false);
    run(menus().save);
    EXPECT_EQ(prompter.calls().at(0).text, kOverwrite + target.string());
    prompter.nextFile({});
    run(menus().saveAs);
    // Calls were not cleared between the two commands: 0 is the overwrite question, 1 the file
    // dialog.
    EXPECT_EQ(prompter.calls().at(1).folder, folder);
}

TEST_F(SaveTest, SaveAsAsksBeforeReplacingAFile) {
    const auto target = home.home / "other.esp";
    writeFile(target, "an older translation");
    editHelm("Casque de fer");
    // No comes first on purpose: it leaves the old file, the pending edit and the current plugin
    // in place for the Yes round. After a Yes, the target itself would be the loaded file.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        prompter.clearCalls();
        prompter.nextFile(target);
        prompter.nextAnswer(yes);
        run(menus().saveAs);
        const auto calls = prompter.calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].kind, Kind::Question);
        EXPECT_EQ(calls[1].title, "QUESTION");
        EXPECT_EQ(calls[1].text,
                  "LE FICHIER EXISTE DEJA :\r" + target.string() + "\rLE REMPLACER?");
        EXPECT_EQ(calls[1].icon, ui::MessageIcon::Question);
        // Compares two truths: the old content must still be there after a No and be gone after a
        // Yes.
        EXPECT_EQ(readFile(target) == "an older translation", !yes);
        EXPECT_EQ(state.plugin.path, yes ? target : plugin);
        EXPECT_TRUE(menus().saveAs->isEnabled());
    }
}

TEST_F(SaveTest, AFailedSaveIsReportedAndTheFileStaysCurrent) {
    // The parent folder does not exist, so the file cannot be created there.
    const auto target = home.home / "no such folder" / "out.esp";
    prompter.nextFile(target);
    run(menus().saveAs);
    const auto messages = prompter.messages();
    ASSERT_EQ(messages.size(), 1u);
    // rfind from position 0 tests for a prefix, leaving the reason after the path free to vary.
    EXPECT_EQ(messages[0].rfind("ÉCHEC DE L'ÉCRITURE DU FICHIER :\r" + target.string(), 0), 0u)
        << messages[0];
    EXPECT_EQ(state.plugin.path, plugin);
    EXPECT_EQ(window().statusField(0).text(), "Fichier : mod.esp");
    EXPECT_TRUE(menus().save->isEnabled());
}

// A named pipe or a file of the home is refused before any question, and stays as it was.
TEST_F(SaveTest, SaveAsRefusesOutputsThatAreNoPluginFiles) {
    const auto pipe = home.home / "pipe.esp";
    // Opening a pipe for writing normally waits for a reader, so a save that got that far could
    // hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    editHelm("Casque de fer");
    // Each output is paired with words its refusal must contain. The pipe is refused for its type,
    // x.esp for the folder it would go into, though no such file exists yet.
    for (const auto& [target, says] :
         {std::pair{pipe, std::string("tube nomm\xC3\xA9")},
          std::pair{home.home / "dataextra" / "x.esp", std::string("DICTIONNAIRES DE TRADOREL")}}) {
        SCOPED_TRACE(target.string());
        prompter.clearCalls();
        prompter.nextFile(target);
        run(menus().saveAs);
        const auto calls = prompter.calls();
        ASSERT_EQ(calls.size(), 2u); // the dialog, then the refusal
        EXPECT_EQ(calls[1].title, "INFORMATION");
        EXPECT_NE(calls[1].text.find(says), std::string::npos) << calls[1].text;
        EXPECT_EQ(state.plugin.path, plugin);
        EXPECT_EQ(shownLines(kArmourTab)[0][0], "*"); // nothing applied
    }
    // The pipe must still be a pipe, not replaced by a regular file of the same name.
    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_FALSE(std::filesystem::exists(home.home / "dataextra" / "x.esp"));
}

// Both saves are greyed for a master file, and each task still refuses one on its own.
TEST_F(WindowTest, BothSavesRefuseAMasterFile) {
    // Built on WindowTest, not SaveTest, so the master is the first plugin loaded.
    openWindow();
    PluginBuilder master = samplePlugin();
    master.master();
    const auto file = writePlugin(master, "master.esm");
    load(file);
    const std::string before = readFile(file);
    for (const auto task : {ui::saveTask, ui::saveAsTask}) {
        EXPECT_FALSE(menus().save->isEnabled());
        EXPECT_FALSE(menus().saveAs->isEnabled());
        prompter.clearCalls();
        struct : ui::TaskUi {
            void setStatusText(int, std::string_view) override {}
            void disableTaskMenus() override {}
            void enableTaskMenus(Loaded) override {}
            void emptyTabs() override {}
            void forgetUndoHistory() override {}
            void openPage(const std::filesystem::path&) override {}
        } ui;
        // The call runs on the test's own thread, so the refusal is already recorded when the
        // calls are read.
        task({state, prompter, ui});
        const auto calls = prompter.calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, Kind::Message);
        EXPECT_EQ(calls[0].title, "INFORMATION");
        EXPECT_EQ(calls[0].text, "CECI EST UN FICHIER MASTER FONCTION NON DISPONIBLE.\rPOUR LE "
                                 "MODIFIER : Fichier > Autoriser la modification des masters");
        EXPECT_EQ(calls[0].icon, ui::MessageIcon::Stop);
        EXPECT_EQ(readFile(file), before);
    }
}

} // namespace
} // namespace tradorel::test
