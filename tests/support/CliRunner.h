#pragma once

#include "cli/Cli.h"
#include "support/HomeFixture.h"

#include <sstream>
#include <string>
#include <vector>

namespace tradorel::test {

// What one in-process run of tradorel-cli gave.
struct CliRun {
    int code;
    std::string out, err;
};

inline CliRun runCli(const std::vector<std::string>& words,
                     const std::filesystem::path& programHome) {
    std::ostringstream out, err;
    const int code = cli::run(words, programHome, out, err);
    return {code, out.str(), err.str()};
}

// A run whose program folder is the fixture's home.
inline CliRun runCli(const std::vector<std::string>& words, const HomeFixture& fixture) {
    return runCli(words, fixture.home.path());
}

} // namespace tradorel::test
