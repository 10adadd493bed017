/*
 * Loads plugins through the menu with scripted answers to the file dialog, then compares the tabs,
 * the status bar, the enabled items and the remembered folder. Loads that succeed replace the
 * lines shown; loads that are cancelled or refused must leave the earlier state as it was. That is
 * why several tests take a copy of the lines, the path or the status text before the load they
 * examine. Files that a test needs damaged or blocked are put in place before the window opens.
 */
#include "WindowFixture.h"
#include "app/Configuration.h"
#include "catalogue/Messages.h"

#include <QTest>

namespace tradorel::test {
namespace {

using Kind = ScriptedPrompter::Kind;
using Lines = std::vector<std::vector<std::string>>;

TEST_F(WindowTest, CancellingTheFirstLoadChangesNothing) {
    openWindow();
    // An empty path is the scripted form of a cancelled file dialog.
    prompter.nextFile({});
    run(menus().load);

    const auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::OpenFile);
    EXPECT_EQ(calls[0].title, "Fichier ESP a charger");
    EXPECT_EQ(calls[0].text, "Plugins (*.esp *.esm);;ESP (*.esp)");
    EXPECT_EQ(calls[0].folder, defaultFolder());

    EXPECT_TRUE(state.plugin.path.empty());
    EXPECT_FALSE(menus().save->isEnabled());
    EXPECT_FALSE(menus().saveAs->isEnabled());
    EXPECT_FALSE(menus().textWindows[0]->isEnabled());
    EXPECT_TRUE(menus().load->isEnabled());
    // A cancelled dialog must not store a folder either, so no configuration file appears.
    EXPECT_FALSE(std::filesystem::exists(home.home / "Tradorel.ini"));
    EXPECT_EQ(window().statusField(0).text(), "Fichier :");
}

// The plugin lies in a subfolder, so the folder remembered afterwards differs from the one the
// home itself would give.
TEST_F(WindowTest, LoadingFillsTheTabsAndRemembersTheFolder) {
    openWindow();
    std::filesystem::create_directories(home.home / "mods");
    load(writePlugin(samplePlugin(), "mods/sample.esp"));

    EXPECT_EQ(shownLines(kArmourTab), (Lines{{"", "helm", "Iron Helm", "Iron Helm"},
                                             {"V", "boots", "Boots", "Bottes"},
                                             {"T", "shield", "Shield", "Mon bouclier"}}));
    EXPECT_EQ(shownLines(kActivatorTab), (Lines{{"N", "lever", "", ""}}));
    EXPECT_EQ(shownLines(kCellTab).size(), 1u);
    EXPECT_EQ(window().statusField(0).text(), "Fichier : sample.esp");
    EXPECT_EQ(window().statusField(1).text(), ""); // the progress is over
    EXPECT_EQ(state.plugin.path, home.home / "mods" / "sample.esp");

    // The folder is stored with a slash at its end, and the next file dialog is given exactly that
    // text.
    const std::string folder = (home.home / "mods").string() + "/";
    EXPECT_EQ(readSetting(home.home / "Tradorel.ini", "Plugin Path", "PlugPath", ""), folder);
    prompter.clearCalls();
    prompter.nextFile({});
    run(menus().load);
    // This second dialog is cancelled; it is there to show which folder it starts in.
    EXPECT_EQ(prompter.calls().at(0).folder, folder);
}

// The second plugin holds a single weapon, so the tab with index 19 has one line and the other
// tabs must have been emptied.
TEST_F(WindowTest, ASecondLoadShowsOnlyTheSecondPlugin) {
    openWindow();
    load(writePlugin(samplePlugin()));
    PluginBuilder second;
    second.object("WEAP", "sword", "Sword");
    load(writePlugin(second, "second.esp"));

    for (int category = 0; category < kCategoryCount; ++category) {
        EXPECT_EQ(shownLines(category).size(), category == 19 ? 1u : 0u) << category;
    }
    EXPECT_EQ(window().statusField(0).text(), "Fichier : second.esp");
}

TEST_F(WindowTest, LoadingAgainLeavesNoLineSelected) {
    openWindow();
    const auto plugin = writePlugin(samplePlugin());
    load(plugin);
    // A line is selected first, so that the -1 expected after the second load can come from
    // nothing but the load.
    window().panel().view(kArmourTab).selectLine(1);
    load(plugin); // same lines, same counts: still a new plugin
    EXPECT_EQ(window().panel().view(kArmourTab).selectedLine(), -1);
}

TEST_F(WindowTest, CancellingALaterLoadKeepsThePlugin) {
    openWindow();
    const auto plugin = writePlugin(samplePlugin());
    load(plugin);
    const Lines before = shownLines(kArmourTab);
    prompter.nextFile({});
    run(menus().load);
    EXPECT_EQ(shownLines(kArmourTab), before);
    EXPECT_EQ(state.plugin.path, plugin);
    EXPECT_TRUE(menus().save->isEnabled());
}

// A dictionary file cut short is named once the load is done, on one line in the progress
// field; its entries before the damage still translate.
TEST_F(WindowTest, ADamagedDictionaryIsNamedInTheStatusBar) {
    const auto armour = home.home / "data" / "Armodata.dat";
    // The file holds one whole pair, then a count of 9 followed by three bytes. With counts of
    // four bytes the pair takes 4 + 5 + 4 + 6 = 19 bytes, the position at which the message places
    // entry 2. The second count and "cut" add 4 + 3, which gives the 26 bytes it also names.
    DatBuilder().pair("Boots", "Bottes").count(9).raw("cut").writeTo(armour);
    openWindow();
    load(writePlugin(samplePlugin()));
    // The pair before the damage is still used for the "boots" line.
    EXPECT_EQ(shownLines(kArmourTab)[1],
              (std::vector<std::string>{"V", "boots", "Boots", "Bottes"}));
    EXPECT_EQ(window().statusField(1).text().toStdString(),
              "FICHIER INCOMPLET OU D'UNE AUTRE FORME : " + armour.string() +
                  " LU EN PAIRES, L'ENTRÉE 2 EST COUPÉE À LA POSITION 19 (FICHIER DE 26 OCTETS).");
    EXPECT_TRUE(prompter.calls().size() == 1u); // the file dialog only
}

// The folder cannot be remembered: the user is told why, and the load goes on.
TEST_F(WindowTest, AConfigurationFileThatCannotBeWrittenIsReported) {
    const auto configuration = home.home / "Tradorel.ini";
    // A folder in the place of Tradorel.ini makes writing that file fail, without any need to
    // change access rights.
    std::filesystem::create_directories(configuration);
    openWindow();
    load(writePlugin(samplePlugin()));
    EXPECT_EQ(prompter.messages(),
              std::vector<std::string>{"ÉCHEC DE L'ÉCRITURE DU FICHIER :\r" +
                                       configuration.string() +
                                       "\rc'est un dossier\rLE FICHIER N'A PAS ÉTÉ MODIFIÉ."});
    // A warning, not a stop: the load itself succeeded, as the lines and the file name below show.
    EXPECT_EQ(prompter.calls().back().icon, ui::MessageIcon::Warning);
    EXPECT_EQ(shownLines(kArmourTab).size(), 3u);
    EXPECT_EQ(window().statusField(0).text(), "Fichier : mod.esp");
}

// A file that cannot be loaded is refused with a message naming it; nothing is created and
// whatever was loaded stays as it was.
TEST_F(WindowTest, AnUnreadableFileIsRefusedAndThePluginStays) {
    // One refused file: make prepares it on disk, or does nothing for the missing one, and message
    // is the text expected before its path.
    struct Case {
        const char* what;
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* message;
    };
    const Case cases[] = {
        {"missing", "missing.esp", [](const std::filesystem::path&) {},
         "IMPOSSIBLE DE LIRE LE FICHIER :\r"},
        {"not a plugin", "text.esp",
         [](const std::filesystem::path& file) { writeFile(file, "not a plugin at all, no"); },
         "CE FICHIER N'EST PAS UN PLUGIN (PAS D'EN-TÊTE TES3) :\r"},
    };
    openWindow();
    // The pass without a plugin has to come first, since the second pass loads one that then stays
    // for the remaining cases.
    for (bool loadedBefore : {false, true}) {
        if (loadedBefore) {
            load(writePlugin(samplePlugin()));
        }
        // Taken once per pass and compared after each refused file, so a change left by the first
        // case would show in the second too.
        const Lines before = shownLines(kArmourTab);
        const auto pathBefore = state.plugin.path;
        const QString fieldBefore = window().statusField(0).text();
        for (const Case& refused : cases) {
            SCOPED_TRACE(std::string(refused.what) + (loadedBefore ? ", loaded" : ", first"));
            const auto file = home.home / refused.name;
            refused.make(file);
            // Compared again after the load: the missing file must still be missing, and the text
            // file must still be there.
            const bool existed = std::filesystem::exists(file);
            prompter.clearCalls();
            load(file);

            // The file dialog is not among the messages, so the refusal is expected as the sole
            // entry.
            EXPECT_EQ(prompter.messages(),
                      std::vector<std::string>{refused.message + file.string()});
            EXPECT_EQ(prompter.calls().back().icon, ui::MessageIcon::Stop);
            EXPECT_EQ(std::filesystem::exists(file), existed);
            EXPECT_EQ(shownLines(kArmourTab), before);
            EXPECT_EQ(state.plugin.path, pathBefore);
            EXPECT_EQ(window().statusField(0).text(), fieldBefore);
            // Save and edit depend on the plugin loaded before, not on the refused file: greyed in
            // the first pass, usable in the second.
            EXPECT_EQ(menus().save->isEnabled(), loadedBefore);
            EXPECT_EQ(menus().edit->isEnabled(), loadedBefore);
            EXPECT_TRUE(menus().load->isEnabled());
        }
    }
}

} // namespace
} // namespace tradorel::test
