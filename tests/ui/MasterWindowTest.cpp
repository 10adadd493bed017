#include "WindowFixture.h"
#include "app/Configuration.h"
#include "catalogue/Messages.h"
#include "support/MasterPlugins.h"
#include "ui/TextTranslator.h"
#include "ui/TextWindow.h"

#include <QTest>

namespace tradorel::test {
namespace {

using Kind = ScriptedPrompter::Kind;

const std::string kOverwrite = "ECRASER LE FICHIER EN COURS :                      \r";
const std::string kExplanation = std::string(message::kMasterChange) + "\r\rSAUVEGARDER CE MASTER?";

class MasterWindowTest : public WindowTest {
  protected:
    void loadMaster() {
        PluginBuilder master = samplePlugin();
        master.master();
        file = writePlugin(master, "base.esm");
        load(file);
        original = readFile(file);
        prompter.clearCalls();
    }

    void expectChangeItems(bool usable) {
        for (QAction* item : menus().taskItems()) {
            const bool always = item == menus().load || item == menus().translateMod ||
                                item == menus().resetDatabase || item == menus().resetMemory;
            EXPECT_EQ(item->isEnabled(), always || usable) << item->text().toStdString();
        }
        EXPECT_TRUE(menus().allowMasters->isEnabled());
    }

    std::filesystem::path file;
    std::string original;
};

// The item is off by default; checked, a master already loaded becomes changeable at once and
// the choice is kept after the usual lines of Tradorel.ini; unchecked, both go back.
TEST_F(MasterWindowTest, TheFileMenuItemMakesALoadedMasterChangeable) {
    openWindow();
    EXPECT_TRUE(menus().allowMasters->isCheckable());
    EXPECT_FALSE(menus().allowMasters->isChecked());
    EXPECT_EQ(menus().allowMasters->text().toStdString(), "&Autoriser la modification des masters");
    loadMaster();
    const QLabel& master = window().statusFields().readOnly();
    EXPECT_EQ(master.text(), "Master : lecture seule");
    expectChangeItems(false);
    const std::string plain = readFile(home.home / "Tradorel.ini");

    menus().allowMasters->trigger();
    EXPECT_EQ(readFile(home.home / "Tradorel.ini"),
              plain + ";\r\n[Masters]\r\nAutoriserModification = 1\r\n");
    EXPECT_FALSE(master.isHidden());
    EXPECT_EQ(master.text(), "Master : modifiable");
    expectChangeItems(true);

    menus().allowMasters->trigger();
    EXPECT_EQ(readFile(home.home / "Tradorel.ini"), plain);
    EXPECT_EQ(master.text(), "Master : lecture seule");
    expectChangeItems(false);
    EXPECT_TRUE(prompter.calls().empty());
}

// A task reads the choice: while one runs, the choice stays as it was and the user is told why.
TEST_F(MasterWindowTest, TheChoiceDoesNotChangeDuringATask) {
    openWindow();
    load(writePlugin(samplePlugin()));
    prompter.clearCalls();
    Gate gate;
    prompter.nextAnswer(gate.answer());
    menus().save->trigger(); // the task waits in its question
    ASSERT_TRUE(waitUntil([&] { return !prompter.calls().empty(); }));
    menus().allowMasters->setChecked(true);
    EXPECT_FALSE(menus().allowMasters->isChecked());
    gate.open(false);
    window().tasks().waitForIdle();
    EXPECT_FALSE(state.mastersChangeable);
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{std::string(message::kBusy)});
    EXPECT_FALSE(readConfiguration(home.home / "Tradorel.ini").allowMasters);
}

// With the choice read from Tradorel.ini, a master is edited and saved as a plugin: the first
// save of the session explains what it means, and the save counts what its dependents name.
TEST_F(MasterWindowTest, AMasterIsSavedOnceTheUserHasReadWhatItMeans) {
    Settings settings;
    settings.allowMasters = true;
    ASSERT_FALSE(writeConfiguration(home.home / "Tradorel.ini", settings));
    openWindow();
    EXPECT_TRUE(menus().allowMasters->isChecked());
    loadMaster();
    EXPECT_EQ(window().statusFields().readOnly().text(), "Master : modifiable");
    expectChangeItems(true);
    editName(kCellTab, "Balmora", QStringLiteral("Balmora FR"));
    // The text window opens on it as on a plugin.
    menus().textWindows[0]->trigger();
    ASSERT_NE(window().textTranslator().window(), nullptr);
    QTest::mouseClick(&window().textTranslator().window()->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(prompter.calls().empty());

    // No to the explanation: nothing asked after it, nothing written.
    prompter.nextAnswer(false);
    run(menus().save);
    auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::Question);
    EXPECT_EQ(calls[0].title, "QUESTION");
    EXPECT_EQ(calls[0].text, kExplanation);
    EXPECT_EQ(readFile(file), original);
    expectChangeItems(true);

    prompter.clearCalls();
    prompter.nextAnswer(true);
    prompter.nextAnswer(true);
    run(menus().save);
    calls = prompter.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, kExplanation);
    EXPECT_EQ(calls[1].text, kOverwrite + file.string());
    const std::string saved = readFile(file);
    EXPECT_EQ(saved[kFileTypeByte], '\x01');
    EXPECT_NE(saved.find("Balmora FR"), std::string::npos);
    EXPECT_EQ(window().statusField(1).text(),
              "Master : cellules renommées : 1 ; sujets renommés : 0");
    EXPECT_EQ(shownLines(kCellTab)[0][0], "T");

    // Asked once a session: the next save asks only the usual question.
    prompter.clearCalls();
    prompter.nextAnswer(true);
    run(menus().save);
    calls = prompter.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, kOverwrite + file.string());
}

// Saved under a new name, a master keeps its extension, which its dependents name it by.
TEST_F(MasterWindowTest, SaveAsKeepsAMastersExtension) {
    openWindow();
    menus().allowMasters->trigger();
    loadMaster();
    prompter.nextAnswer(true);
    prompter.nextFile(home.home / "base-fr");
    run(menus().saveAs);
    const auto calls = prompter.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, kExplanation);
    EXPECT_EQ(calls[1].kind, Kind::SaveFile);
    EXPECT_EQ(calls[1].text, "ESM (*.esm)");
    const auto target = home.home / "base-fr.esm";
    EXPECT_EQ(state.plugin.path, target);
    const std::string saved = readFile(target);
    EXPECT_EQ(saved[kFileTypeByte], '\x01');
    EXPECT_NE(saved.find("Bottes"), std::string::npos); // translated at the load
    EXPECT_EQ(readFile(file), original);
    EXPECT_EQ(window().statusField(0).text(), "Fichier : base-fr.esm");

    // The same master under its new name: not asked again.
    prompter.clearCalls();
    prompter.nextAnswer(true);
    run(menus().save);
    ASSERT_EQ(prompter.calls().size(), 1u);
    EXPECT_EQ(prompter.calls()[0].text, kOverwrite + target.string());
}

} // namespace
} // namespace tradorel::test
