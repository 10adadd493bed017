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

    std::string path(std::string_view name) const { return (fixture.home / name).string(); }
    CliRun run(const std::vector<std::string>& words) const { return runCli(words, fixture); }

    HomeFixture fixture;
};

} // namespace tradorel::test
