#include "cli/Cli.h"
#include "cli/ExamplePlugin.h"
#include "support/HomeFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace tradorel::test {
namespace {

// The files of examples/ are made by this test from the description in ExamplePlugin.cpp:
// the English plugin, its French version and the dictionaries `dict build` makes from the two.
// With TRADOREL_UPDATE_EXAMPLES set it writes them; otherwise it checks that they are what the
// description and the dictionary tools make today.
TEST(Examples, AreWhatTheDescriptionAndDictBuildMake) {
    const std::filesystem::path examples = test::examplesDir();
    ASSERT_TRUE(std::filesystem::is_directory(examples)) << examples;
    test::HomeFixture fixture;
    const auto english = fixture.home / "Gull_Rock.esp";
    const auto french = fixture.home / "Gull_Rock-vf.esp";
    test::writeFile(english, test::gullRock(Language::English, Language::English));
    test::writeFile(french, test::gullRock(Language::French, Language::French));
    const auto built = fixture.home / "built";
    std::ostringstream out, err;
    ASSERT_EQ(cli::run({"dict", "build", "--vo", english.string(), "--vf", french.string(), "-o",
                        built.string()},
                       fixture.home.path(), out, err),
              cli::kSuccess)
        << err.str();

    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> files = {
        {english, examples / "Gull_Rock.esp"},
        {french, examples / "vf" / "Gull_Rock.esp"},
    };
    for (const auto& entry : std::filesystem::directory_iterator(built)) {
        files.emplace_back(entry.path(), examples / "home" / "data" / entry.path().filename());
    }
    if (std::getenv("TRADOREL_UPDATE_EXAMPLES")) {
        for (const auto& [made, committed] : files) {
            std::filesystem::create_directories(committed.parent_path());
            std::filesystem::copy_file(made, committed,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    for (const auto& [made, committed] : files) {
        SCOPED_TRACE(committed.string());
        const std::string expected = test::readFile(made);
        const std::string actual = test::readFile(committed);
        EXPECT_TRUE(actual == expected) << test::firstDifference(actual, expected);
    }
    // Nothing in the example's data/ that the build does not make.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(examples / "home" / "data")) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names.size(), files.size() - 2);
}

} // namespace
} // namespace tradorel::test
