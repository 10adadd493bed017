#include "WindowFixture.h"

#include <QKeyEvent>
#include <QTest>

namespace tradorel::test {
namespace {

constexpr int kMiscTab = 16;
constexpr int kWeaponTab = 19;
constexpr int kAllLines = 0;
constexpr int kToDo = 1;
constexpr int kMarkerT = 3;

// The sample plugin with a sword in two tabs, spelt with and without accents.
PluginBuilder swords() {
    PluginBuilder plugin = samplePlugin();
    plugin.object("MISC", "misc_blade", "\xC9p\xE9\x65 rouill\xE9\x65");
    plugin.object("WEAP", "long", "Longue EPEE");
    return plugin;
}

class SearchTest : public WindowTest {
  protected:
    void SetUp() override {
        openWindow();
        load(writePlugin(swords()));
        prompter.clearCalls();
    }

    ui::SearchBar& bar() { return window().searchBar(); }
    // Types `text` into the search field, as a new search, and waits for its count.
    void search(const QString& text) {
        bar().field().clear();
        for (const QChar typed : text) {
            // A key with its text, as a keyboard layout with accents sends it.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QCoreApplication::sendEvent(&bar().field(), &press);
        }
        ASSERT_TRUE(waitUntil([&] { return !bar().hitsLabel().text().isEmpty(); }));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&bar().field(), key, modifiers);
    }
    // The tab shown and its selected line.
    std::pair<int, int> where() {
        const int tab = window().panel().currentCategory();
        return {tab, window().panel().view(tab).selectedLine()};
    }
};

// Enter goes to the next hit, over every tab and round the end; Shift+Enter goes back.
TEST_F(SearchTest, FindsTextInEveryTabAccentsAndLetterCaseIgnored) {
    const auto lists = state.plugin.lists;
    search(QStringLiteral("épee"));
    EXPECT_EQ(bar().hitsLabel().text(), "2 résultats");
    EXPECT_EQ(where().first, 0); // typing alone moves nothing

    const struct {
        Qt::KeyboardModifiers modifiers;
        std::pair<int, int> at;
        const char* count;
    } steps[] = {
        {Qt::NoModifier, {kMiscTab, 0}, "1 / 2"},
        {Qt::NoModifier, {kWeaponTab, 0}, "2 / 2"},
        {Qt::NoModifier, {kMiscTab, 0}, "1 / 2"},
        {Qt::ShiftModifier, {kWeaponTab, 0}, "2 / 2"},
    };
    for (const auto& step : steps) {
        press(Qt::Key_Return, step.modifiers);
        EXPECT_EQ(where(), step.at);
        EXPECT_EQ(bar().hitsLabel().text(), step.count);
    }

    const struct {
        QString text;
        const char* count;
    } others[] = {
        {QStringLiteral("HELM"), "1 résultat"},       // ID and Nom VO of one line
        {QStringLiteral("bouclier"), "1 résultat"},   // Nom VF
        {QStringLiteral("armure"), "Aucun résultat"}, // a tab's caption is not a line
        {QStringLiteral("Ā"), "Aucun résultat"},      // in no Windows-1252 text
    };
    for (const auto& other : others) {
        search(other.text);
        EXPECT_EQ(bar().hitsLabel().text(), other.count) << other.text.toStdString();
    }
    EXPECT_EQ(state.plugin.lists, lists);
    EXPECT_TRUE(prompter.calls().empty());
}

// A new load starts without the last plugin's search.
TEST_F(SearchTest, ANewLoadClearsTheSearch) {
    search(QStringLiteral("épee"));
    load(writePlugin(swords(), "again.esp"));
    EXPECT_TRUE(bar().field().text().isEmpty());
    EXPECT_TRUE(bar().hitsLabel().text().isEmpty());
}

TEST_F(SearchTest, CtrlFGoesToTheFieldAndEscapeBackToTheLines) {
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    showTab(kArmourTab).setFocus();
    QTest::keyClick(&window().panel().view(kArmourTab), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(bar().field().hasFocus());
    press(Qt::Key_Escape);
    EXPECT_TRUE(window().panel().view(kArmourTab).hasFocus());
}

// Every control of the bar says what it does; a label's access letter leads to its control, and
// each filter names the marker it keeps (the order the filters are chosen by).
TEST_F(SearchTest, TheBarNamesItsControlsAndFilters) {
    EXPECT_EQ(bar().field().placeholderText(), "ID, Nom VO ou Nom VF (Ctrl+F)");
    EXPECT_EQ(labelsOf(bar(), bar().field()), QStringList{"&Rechercher :"});
    EXPECT_EQ(labelsOf(bar(), bar().filterList()), QStringList{"&Afficher :"});
    const struct {
        QPushButton* button;
        const char* text;
        const char* tip;
    } buttons[] = {
        {&bar().previousButton(), "Précédent", "Résultat précédent (Maj+F3)"},
        {&bar().nextButton(), "Suivant", "Résultat suivant (F3 ou Entrée)"},
    };
    for (const auto& expected : buttons) {
        EXPECT_EQ(expected.button->text(), QString::fromUtf8(expected.text));
        EXPECT_EQ(expected.button->toolTip(), QString::fromUtf8(expected.tip));
    }
    QStringList filters;
    for (int item = 0; item < bar().filterList().count(); ++item) {
        filters << bar().filterList().itemText(item);
    }
    EXPECT_EQ(filters, (QStringList{"Toutes les lignes", "Non traduites", "V : dictionnaire",
                                    "T : base externe", "* : modifiées", "N : sans nom"}));
    const std::vector<ui::RowFilterChoice>& choices = ui::rowFilterChoices();
    ASSERT_EQ(choices.size(), static_cast<std::size_t>(filters.size()));
    EXPECT_TRUE(choices[kAllLines].filter.all);
    for (std::size_t choice = kToDo; choice < choices.size(); ++choice) {
        const QString& label = filters[static_cast<int>(choice)];
        const std::string letter = choice == kToDo ? "" : label.left(1).toStdString();
        EXPECT_FALSE(choices[choice].filter.all) << label.toStdString();
        EXPECT_EQ(markerText(choices[choice].filter.marker), letter) << label.toStdString();
    }
}

// The filters hide lines and show them again; the lists behind them never change.
TEST_F(SearchTest, FiltersShowOnlyTheLinesWithAMarker) {
    const auto lists = state.plugin.lists;
    const struct {
        int choice;
        int armourLines;
        const char* firstId;
    } cases[] = {
        {kToDo, 1, "helm"},
        {kMarkerT, 1, "shield"},
        {kAllLines, 3, "helm"},
    };
    for (const auto& test : cases) {
        bar().filterList().setCurrentIndex(test.choice);
        const ui::RowFilterModel& shown = window().panel().filterModel(kArmourTab);
        ASSERT_EQ(shown.rowCount(), test.armourLines) << test.choice;
        EXPECT_EQ(shown.index(0, 1).data().toString().toStdString(), test.firstId);
        EXPECT_EQ(state.plugin.lists, lists);
    }

    // A search looks only at the lines shown.
    bar().filterList().setCurrentIndex(kToDo);
    search(QStringLiteral("l"));
    EXPECT_EQ(bar().hitsLabel().text(), "4 résultats"); // not the shield "T", nor the lever "N"
    bar().filterList().setCurrentIndex(kAllLines);
    ASSERT_TRUE(waitUntil([&] { return bar().hitsLabel().text() == "6 résultats"; }));
}

// An edit made under a filter reaches the right line of the list, and a save writes the same
// file whatever the filter.
TEST_F(SearchTest, ASaveWithAFilterWritesTheSameFileAsWithout) {
    const auto plugin = state.plugin.path;
    std::vector<std::string> saved;
    for (const int choice : {kToDo, kAllLines}) {
        SCOPED_TRACE(choice);
        if (choice == kAllLines) {
            load(plugin);
        }
        bar().filterList().setCurrentIndex(choice);
        ui::CategoryView& view = showTab(kArmourTab);
        view.selectLine(lineOf(kArmourTab, "helm"));
        menus().edit->trigger();
        confirmEdit(QStringLiteral("Casque de fer"));
        EXPECT_EQ(state.plugin.lists[kArmourTab][0].nomVf, "Casque de fer");
        const auto target = home.home / ("filter" + std::to_string(choice) + ".esp");
        prompter.nextFile(target);
        run(menus().saveAs);
        saved.push_back(readFile(target));
    }
    EXPECT_EQ(saved[0], saved[1]) << firstDifference(saved[0], saved[1]);
    EXPECT_NE(saved[0].find("Casque de fer"), std::string::npos);
    EXPECT_TRUE(prompter.messages().empty());
}

} // namespace
} // namespace tradorel::test
