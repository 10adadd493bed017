#pragma once

#include "dictionary/Paths.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace tradorel::cli {

// Exit codes of tradorel-cli.
inline constexpr int kSuccess = 0;
inline constexpr int kRefusedPlugin = 1;
inline constexpr int kUsageError = 2;
inline constexpr int kRefusedEdits = 2;
inline constexpr int kMasterFile = 3;
inline constexpr int kUnresolvedReferences = 4;
inline constexpr int kLostTopicLinks = 5;

// Runs one command line (without the program name). `programHome` says where data/,
// dataextra/ and Tradorel.ini are unless --home names a folder that holds them all.
int run(const std::vector<std::string>& words, const HomePaths& programHome, std::ostream& out,
        std::ostream& err);
inline int run(const std::vector<std::string>& words, const std::filesystem::path& programHome,
               std::ostream& out, std::ostream& err) {
    return run(words, HomePaths{programHome}, out, err);
}

} // namespace tradorel::cli
