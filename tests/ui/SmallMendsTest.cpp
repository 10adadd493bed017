#include "WindowFixture.h"
#include "ui/BrowserOpener.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

namespace tradorel::test {
namespace {

constexpr int kBookTab = 6;

TEST_F(WindowTest, TheGuideClosesWithEscape) {
    openWindow();
    menus().help->trigger();
    ui::HelpWindow* help = window().helpWindow();
    ASSERT_NE(help, nullptr);
    help->activateWindow();
    help->searchField().setFocus();
    ASSERT_TRUE(waitUntil([&] { return help->searchField().hasFocus(); }));
    QTest::keyClick(&help->searchField(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return window().helpWindow() == nullptr; }));
}

TEST_F(WindowTest, TheGuideCountsTheTabsOfTheWindow) {
    openWindow();
    menus().help->trigger(); // no guide beside the program: the copy built into it
    ASSERT_NE(window().helpWindow(), nullptr);
    const QString guide = window().helpWindow()->browser().toPlainText();
    EXPECT_TRUE(guide.contains(QString("%1 onglets").arg(kCategoryCount)));
    EXPECT_EQ(kCategoryCount, window().panel().tabs().count());
}

// After a load, the tabs start at the first one that holds lines, whichever was shown before; a
// refused load leaves the tab where it was.
TEST_F(WindowTest, ANewLoadShowsTheFirstTabWithLines) {
    openWindow();
    PluginBuilder books;
    books.object("BOOK", "bk_one", "One Book");
    window().panel().tabs().setCurrentIndex(kArmourTab);
    load(writePlugin(books, "books.esp"));
    EXPECT_EQ(window().panel().currentCategory(), kBookTab);

    window().panel().tabs().setCurrentIndex(kArmourTab);
    load(writePlugin(samplePlugin()));
    EXPECT_EQ(window().panel().currentCategory(), kCellTab);

    window().panel().tabs().setCurrentIndex(kArmourTab);
    writeFile(home.home / "broken.esp", "not a plugin at all, too short?");
    load(home.home / "broken.esp");
    prompter.clearCalls();
    EXPECT_EQ(window().panel().currentCategory(), kArmourTab);
}

// The real opener hears from xdg-open whether a browser took the address. The program looked
// for is a script of the test's own folder, first on the search path.
class BrowserOpenerTest : public ::testing::Test {
  protected:
    BrowserOpenerTest() : path_(qgetenv("PATH")) {
        qputenv("PATH", QByteArray::fromStdString(folder_.path().string()) + ":" + path_);
    }
    ~BrowserOpenerTest() override { qputenv("PATH", path_); }

    void opener(const std::string& script) {
        const auto file = folder_ / "xdg-open";
        writeFile(file, "#!/bin/sh\n" + script + "\n");
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }

    // Opens an address and says whether the opener reported that no browser opened it, once the
    // opener has ended.
    bool notOpened() {
        QObject context;
        bool failed = false;
        ui::openInBrowser(QUrl::fromLocalFile(QStringLiteral("/guide.html")), context,
                          [&failed] { failed = true; });
        // The script leaves a file as it ends; a little more time lets its end be heard.
        QTest::qWait(50);
        for (int tries = 0; tries < 100 && !failed; ++tries) {
            QTest::qWait(20);
        }
        return failed;
    }

    TempDir folder_;
    QByteArray path_;
};

TEST_F(BrowserOpenerTest, SaysWhenNoBrowserOpened) {
    opener("exit 3");
    EXPECT_TRUE(notOpened());
}

TEST_F(BrowserOpenerTest, SaysNothingWhenABrowserOpened) {
    opener("echo \"$1\" > \"$(dirname \"$0\")/opened\"; exit 0");
    EXPECT_FALSE(notOpened());
    EXPECT_EQ(readFile(folder_ / "opened"), "file:///guide.html\n");
}

TEST_F(BrowserOpenerTest, SaysWhenThereIsNoOpenerAtAll) {
    qputenv("PATH", QByteArray::fromStdString(folder_.path().string()));
    EXPECT_TRUE(notOpened());
}

} // namespace
} // namespace tradorel::test
