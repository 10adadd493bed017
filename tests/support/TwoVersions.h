#pragma once

#include "support/CliRunner.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel::test {

// A mod written twice from one description, as its English version and its French one.
enum class Version { English, French };

// An English text and its French translation (Windows-1252 bytes).
struct Text {
    std::string english;
    std::string french;
};

inline const std::string& pick(Version version, const Text& text) {
    return version == Version::English ? text.english : text.french;
}

// A home of its own for the command line, where the two versions of a mod are written as en.esp
// and fr.esp and `dict build` makes the dictionaries of data/ from them.
class TwoVersionsTest : public ::testing::Test {
  protected:
    // Writes both versions and builds the dictionaries; what `dict build` said.
    CliRun buildDictionaries(const std::string& english, const std::string& french) {
        writeFile(fixture.home / "en.esp", english);
        writeFile(fixture.home / "fr.esp", french);
        return run({"dict", "build", "--vo", path("en.esp"), "--vf", path("fr.esp"), "-o",
                    (fixture.home / "data").string(), "--force"});
    }

    // `texts` of en.esp given back unedited to `translate --texts` writes what a plain
    // `translate` writes.
    void expectUneditedTextsChangeNothing(const std::string& exported) const {
        writeFile(fixture.home / "texts.tsv", exported);
        ASSERT_EQ(run({"translate", path("en.esp"), "-o", path("plain.esp")}).code, 0);
        const CliRun again = run(
            {"translate", path("en.esp"), "--texts", path("texts.tsv"), "-o", path("same.esp")});
        ASSERT_EQ(again.code, 0) << again.err;
        EXPECT_EQ(readFile(fixture.home / "same.esp"), readFile(fixture.home / "plain.esp"));
    }

    // `translate` of en.esp into `output` with the texts file of `lines` (after its heading line):
    // what it said.
    CliRun translateWithTexts(const std::string& lines, std::string_view output = "out.esp") const {
        writeFile(fixture.home / "edits.tsv", "kind\trecord\tkey\tvf\n" + lines);
        return run({"translate", path("en.esp"), "--texts", path("edits.tsv"), "-o", path(output)});
    }

    // The texts file of the one line `line` is refused as a whole: the translation writes
    // nothing and says `message`. What it said.
    CliRun expectTextRefused(const std::string& line, std::string_view message) const {
        const CliRun refused = translateWithTexts(line + "\n", "refused.esp");
        EXPECT_EQ(refused.code, cli::kRefusedEdits);
        EXPECT_NE(refused.err.find(message), std::string::npos) << refused.err;
        EXPECT_FALSE(std::filesystem::exists(fixture.home / "refused.esp"));
        return refused;
    }

    // The file `name` of the home holds `expected`, byte for byte.
    void expectFileHolds(std::string_view name, const std::string& expected) const {
        const std::string actual = readFile(fixture.home / name);
        EXPECT_TRUE(actual == expected) << firstDifference(actual, expected);
    }

    std::string path(std::string_view name) const { return (fixture.home / name).string(); }
    CliRun run(const std::vector<std::string>& words) const { return runCli(words, fixture); }

    HomeFixture fixture;
};

// The same with the dictionaries built before each test from the two versions of the mod that
// `mod` writes.
class TwoVersionsOfAModTest : public TwoVersionsTest {
  protected:
    virtual std::string mod(Version version) const = 0;

    void SetUp() override {
        build = buildDictionaries(mod(Version::English), mod(Version::French));
        ASSERT_EQ(build.code, 0) << build.err;
    }

    CliRun build; // what `dict build` said
};

} // namespace tradorel::test
