#include "format/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tradorel {
namespace {

// Opens the file, asks `allocate(size)` for room and reads the file into it; a file that grows
// or shrinks meanwhile is read as it is when the read ends. False on any failure.
template <typename Allocate, typename Shrink>
bool readInto(const std::filesystem::path& file, Allocate allocate, Shrink shrink) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return false;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    char* into = allocate(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = ::read(fd, into + done, size - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            ::close(fd);
            return false;
        }
        if (count == 0) {
            break; // the file shrank
        }
        done += static_cast<std::size_t>(count);
    }
    ::close(fd);
    shrink(done);
    return true;
}

} // namespace

std::optional<FileBytes> readFileBytes(const std::filesystem::path& file) {
    FileBytes bytes;
    const bool read = readInto(
        file,
        [&](std::size_t size) {
            bytes.data = std::make_shared_for_overwrite<char[]>(size == 0 ? 1 : size);
            return bytes.data.get();
        },
        [&](std::size_t size) { bytes.size = size; });
    if (!read) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> readExistingFile(const std::filesystem::path& file) {
    std::string text;
    const bool read = readInto(
        file,
        [&](std::size_t size) {
            text.resize(size);
            return text.data();
        },
        [&](std::size_t size) { text.resize(size); });
    if (!read) {
        return std::nullopt;
    }
    return text;
}

} // namespace tradorel
