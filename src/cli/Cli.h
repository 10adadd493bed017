#pragma once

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

// Runs one command line (without the program name). `programHome` is the folder that holds
// data/ and dataextra/ unless --home names another.
int run(const std::vector<std::string>& words, const std::filesystem::path& programHome,
        std::ostream& out, std::ostream& err);

} // namespace tradorel::cli
