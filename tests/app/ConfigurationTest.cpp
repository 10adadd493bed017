/*
 * Checks the reading and writing of the settings file with real files in a temporary folder, and
 * the default folder against the HOME variable. Fixture tests start with no file; those that need
 * one write it by hand or through writeConfiguration, then compare what the readers return or the
 * exact bytes on disk. For the optional settings, a file written without them is the baseline, and
 * their groups are expected appended to it.
 */
#include "app/Configuration.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Gives each test a folder of its own, removed afterwards, and the path of a settings file in it
// that SetUp does not create.
class ConfigurationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random number makes it unlikely that tests run at the same time share a folder,
        // which the first to finish would delete under the other.
        folder_ = fs::temp_directory_path() /
                  ("tradorel-configuration-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
        file_ = folder_ / "Tradorel.ini";
    }

    void TearDown() override {
        // With the error_code overload a failed removal does not throw, so cleaning up cannot fail
        // a test.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    void writeFile(std::string_view content) const {
        // Binary mode keeps line ends and zero bytes as given, and trunc drops the content of the
        // previous case, since one test may write the file many times.
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }

    std::string readFile() const {
        std::ifstream in(file_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
    fs::path file_;
};

// A missing file is no error: the whole read gives the defaults, and the single lookups hand back
// the caller's own fallback unchanged, even a negative one.
TEST_F(ConfigurationTest, MissingFileGivesEveryDefault) {
    const Settings settings = readConfiguration(file_);
    EXPECT_EQ(settings.windowLargeur, 800);
    EXPECT_EQ(settings.windowHauteur, 600);
    EXPECT_EQ(settings.bank, 50000);
    EXPECT_EQ(settings.plugPath, defaultFolder());
    EXPECT_EQ(settings.savePath, defaultFolder());
    EXPECT_EQ(readSetting(file_, "Plugin Path", "PlugPath", "fallback"), "fallback");
    EXPECT_EQ(readIntegerSetting(file_, "Fenetre", "WindowLargeur", -3), -3);
}

TEST_F(ConfigurationTest, FindsTextValuesByGroupAndKey) {
    // This text is no value in the files below, so a key that was not found can be told from one
    // found with an empty value, which gives empty text.
    constexpr std::string_view kDefault = "DEFAULT";
    struct Case {
        const char* name;
        std::string content;
        std::string expected; // the value looked up as group "Plugin Path", key "PlugPath"
    };
    // The two contents with a zero byte need the s suffix: a plain literal turned into a
    // std::string would stop at that byte, and the rest would never reach the file. The cases
    // expecting kDefault are lookups that must miss. For instance, the second [PLUGIN PATH] does
    // hold the key, but the search stays within the first group of that name, which has only X.
    const std::vector<Case> cases = {
        {"case and blanks ignored", "[plugin path]\n  plugpath   =   D:/Mods/\n", "D:/Mods/"},
        {"CR LF lines", ";c\r\n[Plugin Path]\r\nPlugPath = /m/\r\n", "/m/"},
        {"trailing spaces kept", "[Plugin Path]\r\nPlugPath = /m/  \r\n", "/m/  "},
        {"empty value is empty text", "[Plugin Path]\r\nPlugPath =\r\n", ""},
        {"last line without end", "[Plugin Path]\nPlugPath = /m/", "/m/"},
        {"value keeps later '='", "[Plugin Path]\nPlugPath = a=b\n", "a=b"},
        {"duplicate key: first wins", "[Plugin Path]\nPlugPath = /a/\nPlugPath = /b/\n", "/a/"},
        {"comment skipped", "[Plugin Path]\n  ;PlugPath = /hidden/\nPlugPath = /m/\n", "/m/"},
        {"line without '=' matches nothing", "[Plugin Path]\nPlugPath\nPlugPath = /m/\n", "/m/"},
        {"group without ']' runs to line end", "[Plugin Path\r\nPlugPath = /m/\r\n", "/m/"},
        {"zero byte cuts the value", "[Plugin Path]\nPlugPath = /m/\0rest"s, "/m/"},
        {"missing group", "[Save Path]\nPlugPath = /m/\n", std::string(kDefault)},
        {"key under the wrong group", "[Fenetre]\nPlugPath = /m/\n[Plugin Path]\nX = 1\n",
         std::string(kDefault)},
        {"'[' in first column ends the group", "[Plugin Path]\n[Other\nPlugPath = /m/\n",
         std::string(kDefault)},
        {"only the first matching group is searched",
         "[Plugin Path]\nX = 1\n[PLUGIN PATH]\nPlugPath = /m/\n", std::string(kDefault)},
        {"group name must have the same length",
         "[Plugin Paths]\nPlugPath = /a/\n[Plugin Pat]\nPlugPath = /b/\n", std::string(kDefault)},
        {"key must have the same length", "[Plugin Path]\nPlugPat = /a/\nPlugPaths = /b/\n",
         std::string(kDefault)},
        {"tab is not blank", "[Plugin Path]\n\tPlugPath = /a/\nPlugPath\t= /b/\n",
         std::string(kDefault)},
        {"zero byte ends the text", "[Plugin Path]\n\0PlugPath = /m/\n"s, std::string(kDefault)},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, as the line number is the same for all cases.
        SCOPED_TRACE(c.name);
        writeFile(c.content);
        EXPECT_EQ(readSetting(file_, "Plugin Path", "PlugPath", kDefault), c.expected);
    }
}

// The number is read from the start of the value up to the first character that does not fit, and
// a value without a number counts as 0. The default of 77 is for a missing key only, so neither
// "large" nor an empty value gives it.
TEST_F(ConfigurationTest, ConvertsIntegerValuesLikeAtoi) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* value;
        std::int32_t expected;
    };
    // A sign must touch its digits, hence 0 for "- 5". Values out of range stop at the nearest
    // limit instead of wrapping: 2147483648 is one above the maximum and gives 2147483647, while
    // -2147483648 is the minimum itself and still fits.
    const std::vector<Case> cases = {{"1024", 1024},
                                     {"1024px", 1024},
                                     {"large", 0},
                                     {"", 0},
                                     {"-15", -15},
                                     {"+7", 7},
                                     {"-", 0},
                                     {"- 5", 0},
                                     {"2147483647", kMax},
                                     {"2147483648", kMax},
                                     {"-2147483648", kMin},
                                     {"99999999999999999999", kMax},
                                     {"-99999999999", kMin}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Lower case names and extra blanks make each case pass through the loose matching of
        // group and key as well.
        writeFile("[fenetre]\r\n  windowlargeur   =   "s + c.value + "\r\n");
        EXPECT_EQ(readIntegerSetting(file_, "Fenetre", "WindowLargeur", 77), c.expected);
    }
    // The file of the last case is still there and has the group but not this key, so the default
    // comes back.
    EXPECT_EQ(readIntegerSetting(file_, "Fenetre", "WindowHauteur", 77), 77);
}

// Fixes the file byte for byte, comment lines and CR LF ends included, then reads it back to show
// that both directions agree.
TEST_F(ConfigurationTest, WritesTheSixteenLinesAndReadsThemBack) {
    Settings settings;
    settings.bank = 10;
    settings.windowLargeur = -1;
    settings.windowHauteur = 1024;
    settings.plugPath = "/mnt/Mods/";
    // The inner space and the two at the end must survive the round trip, which works only because
    // the reader does not trim the end of a value.
    settings.savePath = "/home/a b/  ";
    writeFile(std::string(4096, 'x')); // a longer previous content is replaced entirely

    // The returned value is true when it holds an error, so ASSERT_FALSE means that the write
    // succeeded; going on after a failure would compare a stale file.
    ASSERT_FALSE(writeConfiguration(file_, settings));

    EXPECT_EQ(readFile(), ";Tradorel Fichier d'initialisation\r\n"
                          ";\r\n"
                          "PreferenceVersion = 1\r\n"
                          ";\r\n"
                          "[Taille Enregistrement Bloc]\r\n"
                          "Bank = 10\r\n"
                          ";\r\n"
                          "[Fenetre]\r\n"
                          "WindowLargeur = -1\r\n"
                          "WindowHauteur = 1024\r\n"
                          ";\r\n"
                          "[Plugin Path]\r\n"
                          "PlugPath = /mnt/Mods/\r\n"
                          ";\r\n"
                          "[Save Path]\r\n"
                          "SavePath = /home/a b/  \r\n");
    const Settings read = readConfiguration(file_);
    EXPECT_EQ(read.bank, settings.bank);
    EXPECT_EQ(read.windowLargeur, settings.windowLargeur);
    EXPECT_EQ(read.windowHauteur, settings.windowHauteur);
    EXPECT_EQ(read.plugPath, settings.plugPath);
    EXPECT_EQ(read.savePath, settings.savePath);
}

TEST_F(ConfigurationTest, KeepsTheTopicLinkOptionOnlyWhenSet) {
    Settings settings;
    settings.plugPath = "/p/";
    settings.savePath = "/s/";
    ASSERT_FALSE(writeConfiguration(file_, settings));
    // The file with the option off is the baseline: turning it on may add lines at the end but
    // must not alter a byte before them.
    const std::string plain = readFile();
    EXPECT_FALSE(readConfiguration(file_).linkTopics);

    settings.linkTopics = true;
    ASSERT_FALSE(writeConfiguration(file_, settings));
    EXPECT_EQ(readFile(), plain + ";\r\n[Dialogues]\r\nAjouterSujets = 1\r\n");
    EXPECT_TRUE(readConfiguration(file_).linkTopics);
}

// The choice is written after the usual lines, and only when on, so that a file written with
// it off is the file of a program without it.
TEST_F(ConfigurationTest, KeepsTheMasterChoiceOnlyWhenSet) {
    Settings settings;
    settings.plugPath = "/p/";
    settings.savePath = "/s/";
    ASSERT_FALSE(writeConfiguration(file_, settings));
    const std::string plain = readFile();
    EXPECT_FALSE(readConfiguration(file_).allowMasters);

    settings.allowMasters = true;
    ASSERT_FALSE(writeConfiguration(file_, settings));
    EXPECT_EQ(readFile(), plain + ";\r\n[Masters]\r\nAutoriserModification = 1\r\n");
    EXPECT_TRUE(readConfiguration(file_).allowMasters);
    // Each option is read from its own group, so turning one on must leave the other off.
    EXPECT_FALSE(readConfiguration(file_).linkTopics);

    settings.linkTopics = true;
    ASSERT_FALSE(writeConfiguration(file_, settings));
    // The order of the groups is fixed by the writer, not by the order of setting: linkTopics was
    // turned on last, yet its group comes before the masters one.
    EXPECT_EQ(readFile(), plain + ";\r\n[Dialogues]\r\nAjouterSujets = 1\r\n" +
                              ";\r\n[Masters]\r\nAutoriserModification = 1\r\n");
    const Settings both = readConfiguration(file_);
    EXPECT_TRUE(both.linkTopics);
    EXPECT_TRUE(both.allowMasters);
}

TEST_F(ConfigurationTest, KeepsTheGameFontChoiceOnlyWhenSet) {
    Settings settings;
    settings.plugPath = "/p/";
    settings.savePath = "/s/";
    ASSERT_FALSE(writeConfiguration(file_, settings));
    const std::string plain = readFile();
    EXPECT_FALSE(readConfiguration(file_).gameFont);

    // Two options are set together to pin the place of the font group, which comes after the
    // masters group.
    settings.gameFont = true;
    settings.allowMasters = true;
    ASSERT_FALSE(writeConfiguration(file_, settings));
    EXPECT_EQ(readFile(), plain + ";\r\n[Masters]\r\nAutoriserModification = 1\r\n" +
                              ";\r\n[Police]\r\nCaracteresPoliceDuJeu = 1\r\n");
    EXPECT_TRUE(readConfiguration(file_).gameFont);

    settings.gameFont = false;
    settings.allowMasters = false;
    ASSERT_FALSE(writeConfiguration(file_, settings));
    // Turned off again, the options leave no trace: the file is rewritten whole and equals the
    // baseline, with no "= 0" lines left behind.
    EXPECT_EQ(readFile(), plain);
    EXPECT_FALSE(readConfiguration(file_).gameFont);
}

TEST_F(ConfigurationTest, WriteReportsAFileThatCannotBeCreated) {
    // The folder "missing" does not exist and the writer does not create it, so opening the file
    // fails. The error must name the full path asked for and carry the system's own message.
    const auto error = writeConfiguration(folder_ / "missing" / "Tradorel.ini", Settings{});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, ErrorKind::CannotWrite);
    EXPECT_EQ(error->file, folder_ / "missing" / "Tradorel.ini");
    EXPECT_EQ(error->detail, "No such file or directory");
}

TEST(DefaultFolderTest, IsTheHomeFolderEndingWithASlash) {
    const char* saved = std::getenv("HOME");
    // The text is copied because the pointer from getenv may no longer be valid once setenv or
    // unsetenv has run. The optional keeps an unset HOME apart from an empty one, so that either
    // can be restored exactly.
    const std::optional<std::string> previous =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    struct Case {
        std::optional<std::string> home;
        std::string expected;
    };
    // A slash is added only where it is lacking, so "/home/ann/" does not get a second one. An
    // empty HOME and an unset one both give "/".
    const std::vector<Case> cases = {
        {"/home/ann", "/home/ann/"}, {"/home/ann/", "/home/ann/"}, {"", "/"}, {std::nullopt, "/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home.value_or("(unset)"));
        if (c.home) {
            // The last argument, 1, replaces a value already set; with 0 the earlier one would
            // stay.
            setenv("HOME", c.home->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
        // EXPECT rather than ASSERT, since a fatal failure would return here and leave HOME
        // changed for the tests that follow in the same process.
        EXPECT_EQ(defaultFolder(), c.expected);
    }
    if (previous) {
        setenv("HOME", previous->c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

} // namespace
} // namespace tradorel
