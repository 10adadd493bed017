/*
 * Decides which folders the program reads and writes, and fills them at the first start. The
 * environment gives the user's base folders, resolveHomePaths chooses a layout from them and from
 * what exists on disk, and prepareHome makes that layout ready. An empty shareFolder marks the
 * layout kept beside the program, and is what prepareHome tests before doing anything. The
 * filesystem calls that touch the disk take an error_code, so that a failure comes back as a value
 * and not as an exception.
 */
#include "app/Home.h"

#include <cstdlib>

namespace tradorel {
namespace {

constexpr const char* kFolderName = "tradorel";

// Unset, empty and relative values all give an empty path, so callers have one case to test.
std::filesystem::path absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    std::filesystem::path folder(value);
    return folder.is_absolute() ? folder : std::filesystem::path{};
}

bool isFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

std::optional<Error> failure(const std::filesystem::path& file, const std::error_code& error) {
    return Error::cannotWrite(file, error.message());
}

} // namespace

UserFolders userFoldersFromEnvironment() {
    const std::filesystem::path home = absoluteVariable("HOME");
    UserFolders folders{absoluteVariable("XDG_DATA_HOME"), absoluteVariable("XDG_CONFIG_HOME")};
    if (folders.data.empty()) {
        folders.data = home / ".local" / "share";
    }
    if (folders.config.empty()) {
        folders.config = home / ".config";
    }
    return folders;
}

HomePaths resolveHomePaths(const std::filesystem::path& programFolder, const UserFolders& user) {
    const std::filesystem::path shared = programFolder.parent_path() / "share" / kFolderName;
    // A data/ folder beside the program wins even when the shared one exists, and the program's
    // folder is also the fallback when neither does. For a program in /usr/bin, the shared folder
    // tried is /usr/share/tradorel.
    if (isFolder(programFolder / "data") || !isFolder(shared / "data")) {
        return HomePaths{programFolder};
    }
    HomePaths paths{user.data / kFolderName};
    paths.configFolder = user.config / kFolderName;
    paths.shareFolder = shared;
    return paths;
}

std::optional<Error> prepareHome(const HomePaths& paths) {
    if (paths.shareFolder.empty()) {
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path data = paths.dataFolder();
    if (!isFolder(data)) {
        // Copied beside the final place first, so that an interrupted first start is redone.
        const std::filesystem::path partial = paths.home / "data.partial";
        // Clears what an interrupted copy left. Its error is not looked at: the next call sets
        // `error` anew.
        std::filesystem::remove_all(partial, error);
        std::filesystem::create_directories(partial, error);
        if (error) {
            return failure(partial, error);
        }
        std::filesystem::copy(paths.shareFolder / "data", partial,
                              std::filesystem::copy_options::recursive, error);
        if (error) {
            return failure(partial, error);
        }
        // The rename stays within one parent folder, so data/ appears only once its copy is
        // complete, and its presence can stand for a finished first start.
        std::filesystem::rename(partial, data, error);
        if (error) {
            return failure(data, error);
        }
    }
    // Done at each start: a folder that already exists is no error here.
    for (const std::filesystem::path& folder : {paths.userFolder(), paths.configFolder}) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            return failure(folder, error);
        }
    }
    return std::nullopt;
}

} // namespace tradorel
