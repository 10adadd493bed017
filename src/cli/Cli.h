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

// What becomes of the command's state (the loaded plugin, its rows) once the command is done.
enum class StateAtEnd {
    Freed,
    // Left for the process's end to take back: the program exits right after the command, and
    // freeing tens of thousands of small blocks one by one would only delay it.
    LeftToTheProcessEnd,
};

// Runs one command line (without the program name). `programHome` says where data/,
// dataextra/ and Tradorel.ini are unless --home names a folder that holds them all.
int run(const std::vector<std::string>& words, const HomePaths& programHome, std::ostream& out,
        std::ostream& err, StateAtEnd atEnd = StateAtEnd::Freed);
inline int run(const std::vector<std::string>& words, const std::filesystem::path& programHome,
               std::ostream& out, std::ostream& err) {
    return run(words, HomePaths{programHome}, out, err);
}

} // namespace tradorel::cli
