/*
 * Loads small plugins built in memory, with the header marked as a master or not, and checks when
 * such a file may be edited and saved. It then compares the bytes and the database that a master's
 * save leaves with those of the same records saved as a plugin. The remaining tests take the other
 * side: a plugin names its masters in its header, they are looked up in a folder, and their cell
 * and topic names are joined with the French ones of a database. Homes are temporary folders, and
 * a save writes to the home's database as well as to the file.
 */
#include "catalogue/Messages.h"
#include "format/RecordAccess.h"
#include "support/HomeFixture.h"
#include "support/MasterPlugins.h"
#include "translation/LoadPlugin.h"
#include "translation/MasterFiles.h"
#include "translation/MasterRule.h"
#include "translation/RowState.h"
#include "translation/SavePlugin.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

using test::HomeFixture;
using test::kFileTypeByte;
using test::PluginBuilder;

// The tab index of the topics, passed to confirmEdit as kCellTab is for the cells.
constexpr int kTopicTab = 25;

// A small mod with every kind of thing a save changes: names, a renamed cell and its doors,
// a topic and the AddTopic that gives it, a dialogue cell, a game setting.
PluginBuilder mod(bool master) {
    // The flag given here is the sole difference between the two forms of the mod, which is what
    // lets their saved bytes be compared.
    PluginBuilder plugin;
    plugin.master(master);
    plugin.record("GMST").text("NAME", "sYes").sub("STRV", "Yes");
    plugin.object("MISC", "cup", "Cup");
    test::addOldCave(plugin);
    test::addRecordsNamingTheCave(plugin);
    // This line names the cave in ANAM and the topic in its script, so renaming either has to
    // reach into a record that is neither a cell nor a topic.
    plugin.record("INFO")
        .text("INAM", "1")
        .text("ANAM", "Old Cave")
        .sub("NAME", "Ask about the old secret.")
        .sub("BNAM", "AddTopic \"old secret\"");
    return plugin;
}

// The cave and the topic have no entry here, so they keep their names unless a test edits them,
// while Balmora is renamed by the load alone.
struct MasterHome : HomeFixture {
    MasterHome() {
        dictionary("Gmstdata.dat", {{"Yes", "Oui"}});
        dictionary("Miscdata.dat", {{"Cup", "Tasse"}});
        dictionary("Celldata.dat", {{"Balmora", "Balmora FR"}});
    }
};

// Loads `file` and, when asked, gives the cave and the topic French names by hand.
AppState loaded(const MasterHome& home, const std::filesystem::path& file, bool allowed,
                bool edit) {
    AppState state = home.state();
    state.mastersChangeable = allowed;
    // The load returns an error or nothing, so false means success.
    EXPECT_FALSE(loadAndConvert(state, file));
    if (edit) {
        // The edits go by tab and row number, so row 0 must hold the cave in one tab and the topic
        // in the other for the names given here.
        EXPECT_EQ(confirmEdit(state, kCellTab, 0, "Grotte ancienne", "Old Cave").verdict,
                  EditVerdict::Stored);
        EXPECT_EQ(confirmEdit(state, kTopicTab, 0, "vieux secret", "old secret").verdict,
                  EditVerdict::Stored);
    }
    return state;
}

// Without the choice a master is read only, whatever the edit; with it, it is a plugin.
TEST(Master, IsChangedOnlyWhenAllowed) {
    struct Case {
        bool master;
        bool allowed;
        Loaded loaded;
        bool changeable;
    } cases[] = {
        {false, false, Loaded::Plugin, true},
        {false, true, Loaded::Plugin, true},
        {true, false, Loaded::Master, false},
        {true, true, Loaded::ChangeableMaster, true},
    };
    for (const Case& c : cases) {
        // The trace is two digits, master then allowed: "10" is a master without the choice.
        SCOPED_TRACE(std::to_string(c.master) + std::to_string(c.allowed));
        MasterHome home;
        AppState state = home.state();
        EXPECT_EQ(loadedNow(state), Loaded::Nothing);
        state.mastersChangeable = c.allowed;
        // The file is called m.esm in all four cases, even for the plain plugin, so what is loaded
        // is judged by the header and not by the extension.
        ASSERT_FALSE(loadAndConvert(state, home.plugin(mod(c.master), "m.esm")));
        EXPECT_EQ(loadedNow(state), c.loaded);
        EXPECT_EQ(mayChangeLoadedFile(state), c.changeable);
        EXPECT_EQ(savesAChangedMaster(state), c.master && c.allowed);
        // The extension offered follows the header too: the plain plugin read from m.esm is
        // offered .esp.
        EXPECT_EQ(saveAsExtension(state), c.master ? ".esm" : ".esp");
        const EditOutcome edit = confirmEdit(state, kCellTab, 0, "Grotte", "Old Cave");
        EXPECT_EQ(edit.verdict, c.changeable ? EditVerdict::Stored : EditVerdict::MasterFile);
        // A refused save must return its message and also leave no output file behind, which the
        // last check of the loop covers.
        const std::optional<Error> error = savePlugin(state, home.home / "out.esm");
        EXPECT_EQ(error.has_value(), !c.changeable);
        if (error) {
            EXPECT_EQ(userMessage(*error), "CECI EST UN FICHIER MASTER FONCTION NON DISPONIBLE.");
        }
        EXPECT_EQ(std::filesystem::exists(home.home / "out.esm"), c.changeable);
    }
}

// A master's save writes what the same records read as a plugin give, the header's file type
// kept; the database it leaves is the plugin's too, so its dependents take its names.
TEST(Master, SavesExactlyWhatThePluginPathWrites) {
    // The run without edits covers what the dictionaries rename by themselves; the run with edits
    // adds names given by hand.
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit);
        MasterHome pluginHome;
        AppState plugin = loaded(pluginHome, pluginHome.plugin(mod(false), "mod.esp"), false, edit);
        SaveSummary pluginSummary;
        ASSERT_FALSE(savePlugin(plugin, pluginHome.home / "out.esp", {}, &pluginSummary));

        // A second home, because a save writes Extradata.dat into the home: the two databases are
        // compared further down and must not mix.
        MasterHome masterHome;
        AppState master = loaded(masterHome, masterHome.plugin(mod(true), "mod.esm"), true, edit);
        SaveSummary masterSummary;
        ASSERT_FALSE(savePlugin(master, masterHome.home / "out.esm", {}, &masterSummary));

        const std::string pluginBytes = test::readFile(pluginHome.home / "out.esp");
        std::string masterBytes = test::readFile(masterHome.home / "out.esm");
        // Asserted first, since the lines below index into the bytes and change one of them.
        ASSERT_EQ(masterBytes.size(), pluginBytes.size());
        EXPECT_EQ(masterBytes[kFileTypeByte], '\x01');
        EXPECT_EQ(pluginBytes[kFileTypeByte], '\0');
        // The file type is the one byte allowed to differ. It is made equal after both values are
        // checked, so the rest can be compared whole.
        masterBytes[kFileTypeByte] = '\0';
        EXPECT_EQ(masterBytes, pluginBytes) << test::firstDifference(masterBytes, pluginBytes);
        EXPECT_EQ(test::readFile(masterHome.home / "dataextra" / "Extradata.dat"),
                  test::readFile(pluginHome.home / "dataextra" / "Extradata.dat"));
        EXPECT_EQ(masterSummary.referencesRewritten, pluginSummary.referencesRewritten);
        // The one setting is sYes, whose Yes becomes Oui by the dictionary.
        EXPECT_EQ(masterSummary.gameSettingsTranslated, 1);
        EXPECT_EQ(master.plugin.lists, plugin.plugin.lists);

        // Balmora by its dictionary, the cave and the topic by hand.
        const MasterRenames renames = masterRenames(master.plugin);
        EXPECT_EQ(renames.cells, edit ? 2 : 1);
        EXPECT_EQ(renames.topics, edit ? 1 : 0);
        if (edit) {
            // The topic's new name must have reached the script text that gives it, and the cave's
            // old name must be gone from the whole file, ANAM of the line included.
            EXPECT_NE(masterBytes.find("AddTopic \"vieux secret\""), std::string::npos);
            EXPECT_EQ(masterBytes.find("Old Cave"), std::string::npos);
        }
    }
}

TEST(MasterFiles, ListsTheMastersOfTheHeaderInOrder) {
    PluginBuilder plugin;
    plugin.dependsOn("Morrowind.esm", 79837557).dependsOn("Mod Base.esm").object("MISC", "a", "A");
    RecordStore store;
    ASSERT_FALSE(splitPlugin(plugin.bytes(), "p.esp", store));
    EXPECT_EQ(masterFileNames(store), (std::vector<std::string>{"Morrowind.esm", "Mod Base.esm"}));
    // A store with no records gives an empty list and not a failure.
    EXPECT_TRUE(masterFileNames(RecordStore{}).empty());
}

// Found by its name, else with letter case ignored; its cells and topics read, the greetings
// and the journal left out.
TEST(MasterFiles, ReadsTheMastersFoundAndNamesTheOthers) {
    test::TempDir folder;
    PluginBuilder base;
    base.master().record("CELL").text("NAME", "Old Cave").sub("DATA", std::string(12, '\x01'));
    // A cell with an empty name, which must not appear among the cells read.
    base.record("CELL").text("NAME", "").sub("DATA", std::string(12, '\0'));
    base.topic("old secret");
    base.topic("Greeting 1", '\2');
    base.topic("quest_a", '\4');
    // The header asks for Base.esm while the disk has BASE.ESM, so the lookup has to ignore case
    // and return the name as it is on disk.
    base.write(folder / "BASE.ESM");
    // Four bytes are too few for a record header, so this master is found but cannot be read.
    test::writeFile(folder / "Broken.esm", "TES3");

    PluginBuilder plugin;
    plugin.dependsOn("Base.esm").dependsOn("Missing.esm").dependsOn("Broken.esm");
    RecordStore store;
    ASSERT_FALSE(splitPlugin(plugin.bytes(), "p.esp", store));
    const std::vector<MasterLookup> masters = readMastersOf(store, folder.path());
    // There is one result for each master of the header, in its order, found or not.
    ASSERT_EQ(masters.size(), 3u);
    EXPECT_EQ(masters[0].name, "Base.esm");
    EXPECT_EQ(masters[0].file, folder / "BASE.ESM");
    EXPECT_TRUE(masters[0].read());
    EXPECT_EQ(masters[0].cells, (std::vector<std::string>{"Old Cave"}));
    EXPECT_EQ(masters[0].topics, (std::vector<std::string>{"old secret"}));
    EXPECT_FALSE(masters[1].read());
    EXPECT_TRUE(masters[1].file.empty());
    // A missing master has an empty file path and no error; a broken one carries its error.
    // Callers can tell the two apart by that.
    EXPECT_FALSE(masters[1].error);
    EXPECT_FALSE(masters[2].read());
    ASSERT_TRUE(masters[2].error);
    EXPECT_EQ(masters[2].error->kind, ErrorKind::FileTooShort);

    // Known by the names the master holds and the French names the home gives them.
    const DictionaryIndex database = DictionaryIndex::fromBytes(test::HomeFixture::encode(
        {{"FFFF", "FFFF"}, {"Old Cave", "Grotte ancienne"}, {"old secret", "vieux secret"}}));
    // Cells come back as one flat list, the master's name followed by its French one, while topics
    // come as pairs. The database holds a cell and a topic together, and each list takes only the
    // names its masters have of that kind.
    EXPECT_EQ(cellsKnownFromMasters(masters, {&database}),
              (std::vector<std::string>{"Old Cave", "Grotte ancienne"}));
    const TranslationList topics = topicsKnownFromMasters(masters, {&database});
    ASSERT_EQ(topics.size(), 1u);
    EXPECT_EQ(topics[0].nomVo, "old secret");
    EXPECT_EQ(topics[0].nomVf, "vieux secret");
}

TEST(NormaliseSaveAsPath, GivesAMasterItsOwnExtension) {
    const std::pair<std::string, std::string> cases[] = {
        {"/mods/Mod", "/mods/Mod.esm"},
        {"/mods/Mod.esm", "/mods/Mod.esm"},
        {"/mods/Mod.esp", "/mods/Mod.esp.esm"},
    };
    for (const auto& [chosen, expected] : cases) {
        EXPECT_EQ(normaliseSaveAsPath(chosen, ".esm"), std::filesystem::path(expected)) << chosen;
    }
}

} // namespace
} // namespace tradorel
