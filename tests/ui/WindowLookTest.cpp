#include "WindowFixture.h"
#include "app/Configuration.h"
#include "ui/ElidedLabel.h"
#include "ui/QtText.h"

#include <QHeaderView>
#include <QTest>

namespace tradorel::test {
namespace {

// The two names share what the marker and the ID leave of the width, whatever the width; a name
// its column cuts short shows whole as a tooltip.
TEST_F(WindowTest, ColumnsShareTheWidthAndCutNamesShowWholeAsTooltips) {
    writeFile(home.home / "Tradorel.ini",
              "[Fenetre]\r\nWindowLargeur = 1600\r\nWindowHauteur = 1000\r\n");
    openWindow();
    PluginBuilder plugin = samplePlugin();
    const std::string longName = "The Imperial Legion Fort of Darius, Lower Barracks and Stores";
    plugin.record("CELL").text("NAME", longName);
    load(writePlugin(plugin));

    for (const int width : {1600, 800}) {
        SCOPED_TRACE(width);
        window().resize(width, 1000);
        ui::CategoryView& view = showTab(kCellTab);
        QCoreApplication::processEvents();
        const QHeaderView& header = *view.horizontalHeader();
        EXPECT_EQ(header.sectionSize(0), ui::CategoryView::kMarkerWidth);
        // A cell's ID is its name: the column follows the long one.
        EXPECT_GT(header.sectionSize(1), ui::CategoryView::kIdWidth);
        EXPECT_GE(header.sectionSize(1),
                  view.fontMetrics().horizontalAdvance(QString::fromStdString(longName)));
        EXPECT_EQ(showTab(kArmourTab).horizontalHeader()->sectionSize(1),
                  ui::CategoryView::kIdWidth);
        showTab(kCellTab);
        EXPECT_LE(std::abs(header.sectionSize(2) - header.sectionSize(3)), 1);
        EXPECT_EQ(header.length(), view.viewport()->width());

        const auto cell = [&](int line, int column) {
            return view.visualRect(view.model()->index(line, column)).center();
        };
        const int longLine = lineOf(kCellTab, longName);
        EXPECT_EQ(view.toolTipAt(cell(longLine, 2)).toStdString(),
                  width == 800 ? longName : std::string());
        EXPECT_EQ(view.toolTipAt(cell(lineOf(kCellTab, "Balmora"), 2)), QString());
    }
    // A new load without the long name: the ID column is back to its width.
    load(writePlugin(samplePlugin(), "short.esp"));
    EXPECT_EQ(showTab(kCellTab).horizontalHeader()->sectionSize(1), ui::CategoryView::kIdWidth);
}

// A section of -1 means that no arrow is shown. The header reference is taken once and read again
// after the second load, so the test relies on the view outliving a load.
TEST_F(WindowTest, TheSortedColumnShowsItsArrowUntilTheNextLoad) {
    openWindow();
    const auto plugin = writePlugin(samplePlugin());
    load(plugin);
    const QHeaderView& header = *showTab(kArmourTab).horizontalHeader();
    EXPECT_EQ(header.sortIndicatorSection(), -1);
    clickColumn(kArmourTab, 2);
    EXPECT_EQ(header.sortIndicatorSection(), 2);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);
    // The direction turns over with each accepted click, even on another column: column 2 sorted
    // ascending, so column 3 starts descending.
    clickColumn(kArmourTab, 3);
    EXPECT_EQ(header.sortIndicatorSection(), 3);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);

    // A click refused while a popup is open leaves the arrow as it was.
    ASSERT_NE(openEditor(kArmourTab, 0), nullptr);
    clickColumn(kArmourTab, 1);
    EXPECT_EQ(header.sortIndicatorSection(), 3);
    EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);
    window().nameEditor().close();

    load(plugin);
    EXPECT_EQ(header.sortIndicatorSection(), -1);
}

// Field 0 keeps its width and cuts a long name in the middle; its tooltip is the whole path.
TEST_F(WindowTest, TheFileFieldCutsALongNameInTheMiddle) {
    openWindow();
    const std::string name = "A_long_plugin_name_that_a_quarter_of_the_window_cannot_hold.esp";
    const auto plugin = writePlugin(samplePlugin(), name);
    load(plugin);
    // The cast to a reference throws std::bad_cast, and so fails the test, if field 0 is not an
    // ElidedLabel.
    auto& field = dynamic_cast<ui::ElidedLabel&>(window().statusField(0));
    EXPECT_EQ(field.text().toStdString(), "Fichier : " + name);
    const QString shown = field.shownText();
    EXPECT_TRUE(shown.startsWith("Fichier : A_")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("hold.esp")) << shown.toStdString();
    // U+2026 is the single-character ellipsis. The uncut text would pass the two checks above as
    // well, so this one proves that something was cut.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(ui::toPath(field.toolTip()), plugin);
}

// The load is what causes the configuration to be written here. Reading with a default of 0 makes
// an absent key fail instead of passing for a size.
TEST_F(WindowTest, TheWindowSizeIsWrittenAtTheNextConfigurationWrite) {
    openWindow();
    window().resize(1111, 777);
    const auto configuration = home.home / "Tradorel.ini";
    EXPECT_FALSE(std::filesystem::exists(configuration)); // a resize alone writes nothing
    load(writePlugin(samplePlugin()));
    EXPECT_EQ(readIntegerSetting(configuration, "Fenetre", "WindowLargeur", 0), 1111);
    EXPECT_EQ(readIntegerSetting(configuration, "Fenetre", "WindowHauteur", 0), 777);
}

// The counts of the current tab and of the plugin follow the tabs and the edits.
TEST_F(WindowTest, TheStatusBarCountsTheLinesTranslatedAndToDo) {
    openWindow();
    load(writePlugin(samplePlugin()));
    const QLabel& counts = window().statusFields().counts();
    showTab(kArmourTab);
    const std::string plugin = "  |  Noms ";
    ASSERT_TRUE(waitUntil([&] {
        return counts.text().toStdString() ==
               "Armure : 3 lignes, 2 traduites, 1 à faire" + plugin + "2 / 4 ; textes 0 / 0";
    })) << counts.text().toStdString();
    showTab(kActivatorTab);
    ASSERT_TRUE(waitUntil([&] {
        return counts.text().toStdString() ==
               "Activateur : 1 ligne, 0 traduite, 0 à faire" + plugin + "2 / 4 ; textes 0 / 0";
    })) << counts.text().toStdString();
    // Naming the helm moves one line from to do to translated: the tab goes from 2 and 1 to 3 and
    // 0, the plugin from 2 / 4 to 3 / 4. The activator has no name, so it counts neither as to do
    // nor among the 4.
    ASSERT_NE(openEditor(kArmourTab, lineOf(kArmourTab, "helm")), nullptr);
    confirmEdit(QStringLiteral("Casque de fer"));
    ASSERT_TRUE(waitUntil([&] {
        return counts.text().toStdString() ==
               "Armure : 3 lignes, 3 traduites, 0 à faire" + plugin + "3 / 4 ; textes 0 / 0";
    })) << counts.text().toStdString();
}

// With a master loaded, what would change it is greyed and the status bar says why.
TEST_F(WindowTest, AMasterFileIsShownReadOnly) {
    openWindow();
    PluginBuilder master = samplePlugin();
    master.master();
    load(writePlugin(master, "master.esm"));
    const QLabel& readOnly = window().statusFields().readOnly();
    EXPECT_FALSE(readOnly.isHidden());
    EXPECT_EQ(readOnly.text(), "Master : lecture seule");
    for (QAction* item : menus().taskItems()) {
        const bool usable = item == menus().load || item == menus().translateMod ||
                            item == menus().resetDatabase || item == menus().resetMemory;
        EXPECT_EQ(item->isEnabled(), usable) << item->text().toStdString();
    }

    load(writePlugin(samplePlugin()));
    EXPECT_TRUE(readOnly.isHidden());
    for (QAction* item : menus().taskItems()) {
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    }
}

} // namespace
} // namespace tradorel::test
