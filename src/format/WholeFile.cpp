#include "format/WholeFile.h"

#include "format/MappingGuard.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tradorel {
namespace {

// What the system said about a failed call on `file`.
Error systemError(const std::filesystem::path& file, int code) {
    return Error::cannotOpen(file, std::strerror(code));
}

// Nothing when `file` is a regular file, else why it cannot be read as one. Checked before the
// file is opened: opening a pipe would wait for a writer.
std::optional<Error> notARegularFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error) {
        return systemError(file, error.value());
    }
    if (std::filesystem::is_regular_file(status)) {
        return std::nullopt;
    }
    return systemError(file, std::filesystem::is_directory(status) ? EISDIR : EINVAL);
}

// Opens the file, asks `allocate(size)` for room and reads the file into it; a file that grows
// or shrinks meanwhile is read as it is when the read ends. Nothing, or why it failed.
template <typename Allocate, typename Shrink>
std::optional<Error> readInto(const std::filesystem::path& file, Allocate allocate, Shrink shrink) {
    if (auto error = notARegularFile(file)) {
        return error;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return systemError(file, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int code = S_ISREG(info.st_mode) ? errno : EINVAL;
        ::close(fd);
        return systemError(file, code);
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
            const int code = errno;
            ::close(fd);
            return systemError(file, code);
        }
        if (count == 0) {
            break; // the file shrank
        }
        done += static_cast<std::size_t>(count);
    }
    ::close(fd);
    shrink(done);
    return std::nullopt;
}

// Room for `size` bytes. A large file goes into an anonymous mapping of its own, aligned on 2 MiB
// and marked MADV_HUGEPAGE so that the kernel backs it with transparent huge pages: faulting in
// tens of megabytes 4 KiB at a time is what a load would otherwise spend its time on, and malloc
// would hand such a block fresh pages anyway.
std::shared_ptr<char[]> bufferFor(std::size_t size) {
    constexpr std::size_t kHugePage = std::size_t{1} << 21;
    if (size >= kHugePage) {
        const std::size_t length = (size + kHugePage - 1) / kHugePage * kHugePage;
        const std::size_t reserved = length + kHugePage;
        void* mapped =
            ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped != MAP_FAILED) {
            const auto base = reinterpret_cast<std::uintptr_t>(mapped);
            auto* aligned = reinterpret_cast<char*>((base + kHugePage - 1) / kHugePage * kHugePage);
            ::madvise(aligned, length, MADV_HUGEPAGE);
            return std::shared_ptr<char[]>(
                aligned, [mapped, reserved](char*) { ::munmap(mapped, reserved); });
        }
    }
    return std::make_shared_for_overwrite<char[]>(size == 0 ? 1 : size);
}

FileIdentity identityOf(const struct stat& info) {
    const auto nanoseconds = [](const timespec& time) {
        return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
    };
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::int64_t>(info.st_size), nanoseconds(info.st_mtim),
                        nanoseconds(info.st_ctim)};
}

} // namespace

bool isStillSameFile(int descriptor, const std::filesystem::path& path,
                     const FileIdentity& identity) {
    struct stat open {};
    struct stat named {};
    return ::fstat(descriptor, &open) == 0 && identityOf(open) == identity &&
           ::stat(path.c_str(), &named) == 0 && identityOf(named) == identity;
}

std::optional<FileIdentity> identityOfFileAt(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return identityOf(info);
}

Result<FileBytes> readFileBytes(const std::filesystem::path& file) {
    FileBytes bytes;
    std::optional<Error> error = readInto(
        file,
        [&](std::size_t size) {
            std::shared_ptr<char[]> buffer = bufferFor(size);
            bytes.data = buffer;
            return buffer.get();
        },
        [&](std::size_t size) { bytes.size = size; });
    if (error) {
        return std::move(*error);
    }
    return bytes;
}

Result<FileBytes> mapFileBytes(const std::filesystem::path& file) {
    if (auto error = notARegularFile(file)) {
        return std::move(*error);
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return systemError(file, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        ::close(fd);
        return readFileBytes(file);
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
        ::close(fd);
        return readFileBytes(file);
    }
    // Read in order, once: the kernel may read ahead aggressively and drop what was read.
    ::madvise(mapped, size, MADV_SEQUENTIAL);
    auto guard = std::make_shared<MappingGuard>(mapped, size);
    return FileBytes{std::shared_ptr<const char[]>(static_cast<const char*>(mapped),
                                                   [size, fd, guard](const char* bytes) {
                                                       ::munmap(const_cast<char*>(bytes), size);
                                                       ::close(fd);
                                                   }),
                     size, fd, identityOf(info)};
}

std::optional<std::string> readExistingFile(const std::filesystem::path& file) {
    std::string text;
    const std::optional<Error> error = readInto(
        file,
        [&](std::size_t size) {
            text.resize(size);
            return text.data();
        },
        [&](std::size_t size) { text.resize(size); });
    if (error) {
        return std::nullopt;
    }
    return text;
}

} // namespace tradorel
