/*
 * Makes a hidden folder next to a target folder and later moves the files written in it into the
 * target by rename. A target that does not exist takes the whole staging folder at once. Otherwise
 * the files go in one at a time, and each file they replace is first set aside inside the staging
 * folder, so that a failed step can be rolled back. path_ tells who cleans up: while it is set,
 * the destructor deletes that folder, the files set aside included.
 */
#include "format/StagingFolder.h"

#include "format/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tradorel {
namespace {

namespace fs = std::filesystem;

// The code is passed in rather than read from errno here, since undo() makes system calls that may
// change errno; callers that undo save it first.
Error cannotWrite(const fs::path& file, int code) {
    return Error::cannotWrite(file, std::strerror(code));
}

// A rename changes the folder's entries, not the file's bytes, so the folder itself needs the
// fsync. A failure is ignored: the move has already happened.
void syncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// A file moved into the target: where it went, and where the file it replaced was kept.
struct Move {
    fs::path placed;
    fs::path kept; // empty when nothing was replaced
};

} // namespace

Result<StagingFolder> StagingFolder::beside(const fs::path& target) {
    const fs::path absolute = fs::absolute(target).lexically_normal();
    // A trailing slash leaves no filename: "/games/Data/" has the parent path "/games/Data", so
    // the name is "Data" and the parent "/games", the same as for "/games/Data".
    const fs::path name =
        absolute.has_filename() ? absolute.filename() : absolute.parent_path().filename();
    const fs::path parent =
        absolute.has_filename() ? absolute.parent_path() : absolute.parent_path().parent_path();
    // mkdtemp would make it readable by its owner only, which the target would keep.
    std::random_device random;
    for (int attempt = 0;; ++attempt) {
        const fs::path folder =
            parent / ("." + name.string() + ".tradorel-" + std::to_string(::getpid()) + "-" +
                      std::to_string(random() % 1000000));
        // mkdir both tests and takes the name in one step. The umask cuts 0777 down to the usual
        // permissions.
        if (::mkdir(folder.c_str(), 0777) == 0) {
            return StagingFolder(folder);
        }
        // Only a name already taken is worth another draw; any other error, or the 101st clash,
        // ends the search.
        if (errno != EEXIST || attempt == 100) {
            return cannotWrite(target, errno);
        }
    }
}

StagingFolder::~StagingFolder() {
    if (!path_.empty()) {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
}

std::optional<Error> StagingFolder::moveInto(const fs::path& target,
                                             const std::vector<fs::path>& files) {
    struct stat info {};
    // lstat does not follow links, so a dangling link counts as a target that is there, and stat
    // below then refuses it.
    if (::lstat(target.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            return cannotWrite(target, errno);
        }
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            return cannotWrite(target, errno);
        }
        path_.clear();
        syncFolder(fs::absolute(target).lexically_normal().parent_path());
        return std::nullopt;
    }
    if (::stat(target.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return cannotWrite(target, ENOTDIR);
    }
    // A folder, a pipe or a device where a file goes is never replaced.
    for (const fs::path& file : files) {
        if (auto refused = refuseSpecialFile(target / file)) {
            return refused;
        }
    }
    // The files replaced are kept here until every file is in place.
    const fs::path replaced = path_ / ".replaced";
    std::vector<Move> moves;
    std::vector<fs::path> madeFolders;
    // Goes backwards through what was recorded, so inner folders are removed before the outer
    // ones: rmdir takes only empty folders.
    const auto undo = [&] {
        for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
            if (!move->kept.empty()) {
                ::rename(move->kept.c_str(), move->placed.c_str());
            } else {
                ::unlink(move->placed.c_str());
            }
        }
        for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder) {
            ::rmdir(folder->c_str());
        }
    };
    for (const fs::path& file : files) {
        const fs::path placed = target / file;
        // The folders the file goes into, from the outermost.
        std::vector<fs::path> missing;
        for (fs::path folder = placed.parent_path(); folder != target && !fs::exists(folder);
             folder = folder.parent_path()) {
            // For "a/b/c.txt" with neither folder there, the walk goes up from b to a, and
            // inserting in front gives a, then a/b.
            missing.insert(missing.begin(), folder);
        }
        for (const fs::path& folder : missing) {
            if (::mkdir(folder.c_str(), 0777) != 0) {
                const int code = errno;
                undo();
                return cannotWrite(folder, code);
            }
            madeFolders.push_back(folder);
        }
        Move move{placed, {}};
        if (::lstat(placed.c_str(), &info) == 0) {
            move.kept = replaced / file;
            std::error_code ignored;
            // A failure here shows up in the rename below, which then has no folder to move into.
            fs::create_directories(move.kept.parent_path(), ignored);
            if (::rename(placed.c_str(), move.kept.c_str()) != 0) {
                const int code = errno;
                undo();
                return cannotWrite(placed, code);
            }
        }
        if (::rename((path_ / file).c_str(), placed.c_str()) != 0) {
            const int code = errno;
            // This move is not in moves yet, so undo() would not put its old file back.
            if (!move.kept.empty()) {
                ::rename(move.kept.c_str(), placed.c_str());
            }
            undo();
            return cannotWrite(placed, code);
        }
        moves.push_back(std::move(move));
    }
    syncFolder(target);
    return std::nullopt;
}

} // namespace tradorel
