#pragma once

#include "dictionary/Paths.h"
#include "format/Error.h"

#include <filesystem>
#include <optional>

namespace tradorel {

// The user's folders as the freedesktop base-directory rules name them.
struct UserFolders {
    std::filesystem::path data;   // $XDG_DATA_HOME, or ~/.local/share
    std::filesystem::path config; // $XDG_CONFIG_HOME, or ~/.config
};

// Reads XDG_DATA_HOME, XDG_CONFIG_HOME and HOME; a relative value counts as unset.
UserFolders userFoldersFromEnvironment();

// Where the program's files live. A program with a data/ folder beside it (a build tree, an
// unpacked folder) keeps everything there, as it always has. An installed program, whose
// shipped files are in <prefix>/share/tradorel, keeps the user's dictionaries and database in
// the user's data folder and Tradorel.ini in the user's configuration folder, so that nothing
// is ever written under the installation prefix.
HomePaths resolveHomePaths(const std::filesystem::path& programFolder, const UserFolders& user);

// Makes an installed program's home usable: at the first start, its data/ folder is filled
// with a copy of the shipped dictionaries; dataextra/ and the configuration folder are
// created. Does nothing for a program that keeps its files beside it.
std::optional<Error> prepareHome(const HomePaths& paths);

} // namespace tradorel
