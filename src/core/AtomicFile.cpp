/*
 * Streams the caller's content into a uniquely named sibling file, then renames that file over the
 * target. Failures come back as text, and once the stream has opened, each failing return removes
 * the temporary first.
 */
#include "core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>

namespace tradorel {
namespace {

// Staying in the target's folder keeps the later rename within one directory. For "a/b.dat" the
// result is "a/.b.dat.tmp<stamp>-0"; the counter separates two calls that read the same clock
// value.
std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    std::string name = ".";
    name += file.filename().string();
    name += ".tmp";
    name += std::to_string(stamp);
    name += "-";
    name += std::to_string(counter++);
    return file.parent_path() / name;
}

} // namespace

std::optional<std::string> writeFileAtomically(const std::filesystem::path& file,
                                               const std::function<void(std::ostream&)>& write) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        return "c'est un dossier";
    }
    const std::filesystem::path temporary = temporaryBeside(file);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return std::string(std::strerror(errno));
        }
        write(out);
        out.flush();
        if (!out) {
            // Read before close and remove, which may change errno.
            const std::string reason = std::strerror(errno);
            out.close();
            std::filesystem::remove(temporary, error);
            return reason;
        }
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return "fermeture impossible";
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        // A second code, so that the clean-up cannot overwrite the rename's error returned below.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return error.message();
    }
    return std::nullopt;
}

} // namespace tradorel
