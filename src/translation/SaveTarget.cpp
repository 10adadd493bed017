/*
 * Decides whether a save may write to a path. A special file is refused first; then the target,
 * the home's folders and its configuration file are all resolved the same way and compared, so a
 * link or ".." that leads into the home is caught however the path is spelled.
 */
#include "translation/SaveTarget.h"

#include "format/AtomicFile.h"

#include <algorithm>
#include <array>

namespace tradorel {
namespace fs = std::filesystem;
namespace {

// The path with its links followed and its "." and ".." resolved, as far as it exists.
fs::path resolved(const fs::path& path) {
    std::error_code error;
    fs::path result = fs::weakly_canonical(fs::absolute(path, error), error);
    // On an error the path is only normalised by its spelling, its links not followed.
    return error ? path.lexically_normal() : result;
}

// Compares whole components, so "/h/data2/x" is not inside "/h/data". The folder itself does not
// count: a component must be left after it.
bool isInside(const fs::path& path, const fs::path& folder) {
    const auto [inFolder, inPath] =
        std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return inFolder == folder.end() && inPath != path.end();
}

} // namespace

std::optional<Error> refuseSaveTarget(const fs::path& target, const HomePaths& paths) {
    if (auto special = refuseSpecialFile(target)) {
        return special;
    }
    const fs::path file = resolved(target);
    const std::array folders = {resolved(paths.dataFolder()), resolved(paths.userFolder())};
    const bool inHome =
        std::ranges::any_of(folders,
                            [&file](const fs::path& folder) { return isInside(file, folder); }) ||
        file == resolved(paths.configuration());
    if (inHome) {
        return Error::outputInHome(target);
    }
    return std::nullopt;
}

} // namespace tradorel
