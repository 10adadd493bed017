/*
 * Starts the program's state on an empty temporary home and on one with a configuration file.
 * startUp fills the settings, paths and sort directions of the state it is given, and a missing
 * file or key leaves the default value.
 */
#include "app/StartUp.h"

#include "support/PluginBuilder.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

TEST(StartUp, UsesDefaultsWithoutCreatingTheConfiguration) {
    test::TempDir home;
    AppState state;
    // Set to the opposite value first, so that the 1 expected below proves startUp resets it.
    state.sortDirection.fill(-1);
    startUp(state, home.path());
    EXPECT_EQ(state.settings.windowLargeur, 800);
    EXPECT_EQ(state.settings.windowHauteur, 600);
    EXPECT_EQ(state.settings.bank, 50000);
    EXPECT_FALSE(std::filesystem::exists(home / "Tradorel.ini"));
    for (const TranslationList& list : state.plugin.lists) {
        EXPECT_TRUE(list.empty());
    }
    for (int direction : state.sortDirection) {
        EXPECT_EQ(direction, 1);
    }
    EXPECT_FALSE(state.plugin.loaded);
    EXPECT_EQ(state.paths.externalDatabase(), home / "dataextra" / "Extradata.dat");
}

TEST(StartUp, ReadsTheConfigurationOfItsHome) {
    test::TempDir home;
    // The window height is left out on purpose: it must come back as 600 beside the two values
    // that are read.
    test::writeFile(home / "Tradorel.ini",
                    "[Taille Enregistrement Bloc]\r\nBank = 10\r\n[Fenetre]\r\n"
                    "WindowLargeur = 1024\r\n");
    AppState state;
    startUp(state, home.path());
    EXPECT_EQ(state.settings.bank, 10);
    EXPECT_EQ(state.settings.windowLargeur, 1024);
    EXPECT_EQ(state.settings.windowHauteur, 600);
}

} // namespace
} // namespace tradorel
