#pragma once

#include "dictionary/Paths.h"
#include "format/Error.h"

#include <filesystem>
#include <optional>

namespace tradorel {

// Refuses a path a save must not write the plugin to (nor the review page its own): one that is
// there and is no regular file (a folder, a named pipe, a socket, a device), or one of the files of
// the home in use (anything under its data/ or dataextra/, and its configuration file), symbolic
// links followed. Writing over the loaded plugin itself is allowed. Nothing, or why not.
std::optional<Error> refuseSaveTarget(const std::filesystem::path& target, const HomePaths& paths);

} // namespace tradorel
