/*
 * Builds a small installation tree for each test and checks where the program then keeps its
 * files. resolveHomePaths chooses the paths from the program's folder and the user's two XDG
 * folders: a `data` folder beside the program makes that folder the home, otherwise the home lies
 * in the user's data folder. prepareHome then takes those paths, makes the folders and copies the
 * shipped dictionaries, and returns an error only when it fails.
 */
#include "app/Home.h"

#include "app/StartUp.h"
#include "support/PluginBuilder.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

// A prefix laid out as `cmake --install` lays it out, and the user's XDG folders.
struct Installation {
    // Must stay the first member: the paths below are initialised from it, in the order of
    // declaration.
    test::TempDir root;
    std::filesystem::path bin = root / "usr/bin";
    std::filesystem::path shared = root / "usr/share/tradorel";
    UserFolders user{root / "home/.local/share", root / "home/.config"};

    Installation() {
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(shared / "data");
        test::writeFile(shared / "data" / "Miscdata.dat", "shipped");
    }
};

TEST(Home, AProgramWithDataBesideItKeepsEverythingInItsFolder) {
    Installation installed;
    // The only difference from the installation of the next test, so this folder alone decides
    // where the home is.
    std::filesystem::create_directories(installed.bin / "data");
    const HomePaths paths = resolveHomePaths(installed.bin, installed.user);
    EXPECT_EQ(paths.home, installed.bin);
    EXPECT_EQ(paths.configuration(), installed.bin / "Tradorel.ini");
    EXPECT_EQ(paths.userGuide(), installed.bin / "Tradorel.html");
    EXPECT_FALSE(prepareHome(paths));
    // The user's folders are named in the paths' input but must not be created when the program
    // keeps to its own folder.
    EXPECT_FALSE(std::filesystem::exists(installed.root / "home"));
}

TEST(Home, AnInstalledProgramKeepsTheUsersFilesInTheXdgFolders) {
    Installation installed;
    const HomePaths paths = resolveHomePaths(installed.bin, installed.user);
    const std::filesystem::path home = installed.user.data / "tradorel";
    EXPECT_EQ(paths.home, home);
    EXPECT_EQ(paths.dataFile("Miscdata.dat"), home / "data" / "Miscdata.dat");
    EXPECT_EQ(paths.externalDatabase(), home / "dataextra" / "Extradata.dat");
    EXPECT_EQ(paths.configuration(), installed.user.config / "tradorel" / "Tradorel.ini");
    EXPECT_EQ(paths.userGuide(), installed.shared / "Tradorel.html");

    // The configuration lies outside the home here, so startUp has to keep the resolved paths
    // whole and not derive them again from the home.
    AppState state;
    startUp(state, paths);
    EXPECT_EQ(state.paths.configuration(), paths.configuration());
}

TEST(Home, TheFirstStartCopiesTheShippedDictionariesAndLaterStartsKeepTheUsers) {
    Installation installed;
    const HomePaths paths = resolveHomePaths(installed.bin, installed.user);
    ASSERT_FALSE(prepareHome(paths));
    EXPECT_EQ(test::readFile(paths.dataFile("Miscdata.dat")), "shipped");
    EXPECT_TRUE(std::filesystem::is_directory(paths.home / "dataextra"));
    EXPECT_TRUE(std::filesystem::is_directory(installed.user.config / "tradorel"));

    // Both files now differ from the first copy, so the text read after the second call tells
    // whether prepareHome copied again.
    test::writeFile(paths.dataFile("Miscdata.dat"), "the user's own");
    test::writeFile(installed.shared / "data" / "Miscdata.dat", "a newer package");
    ASSERT_FALSE(prepareHome(paths));
    EXPECT_EQ(test::readFile(paths.dataFile("Miscdata.dat")), "the user's own");
}

TEST(Home, AHomeThatCannotBeMadeIsReported) {
    Installation installed;
    // Only the parent is made, so that a regular file can take the place of the user's data
    // folder. The home would be a folder below that file, which no file system allows.
    std::filesystem::create_directories(installed.root / "home/.local");
    test::writeFile(installed.root / "home/.local/share", "a file where a folder should be");
    const auto error = prepareHome(resolveHomePaths(installed.bin, installed.user));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, ErrorKind::CannotWrite);
}

} // namespace
} // namespace tradorel
