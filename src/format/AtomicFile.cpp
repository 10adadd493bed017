#include "format/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tradorel {
namespace fs = std::filesystem;
namespace {

// "." + the file's name + ".tmp", then mkstemp's six letters or digits.
constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::size_t kUniqueLength = 6;
// The name a temporary file is made under, before it is locked: ".", the file's name, ".new".
constexpr std::string_view kFreshMark = ".new";
// Links followed before giving up, as the system does.
constexpr int kMostLinks = 40;

std::string systemReason(int code) {
    return std::generic_category().message(code);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetterOrDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Earlier versions named the temporary file by the clock: digits, "-", digits.
bool isClockSuffix(std::string_view suffix) {
    const auto dash = suffix.find('-');
    const std::string_view stamp = suffix.substr(0, dash);
    const std::string_view counter =
        dash == std::string_view::npos ? std::string_view() : suffix.substr(dash + 1);
    return !stamp.empty() && !counter.empty() && std::ranges::all_of(stamp, isDigit) &&
           std::ranges::all_of(counter, isDigit);
}

// The file a path names once symbolic links are followed.
std::optional<fs::path> followLinks(fs::path file, std::string& reason) {
    for (int links = 0; links < kMostLinks; ++links) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(file, error))) {
            return file;
        }
        const fs::path target = fs::read_symlink(file, error);
        if (error) {
            reason = error.message();
            return std::nullopt;
        }
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    reason = systemReason(ELOOP);
    return std::nullopt;
}

// True when nothing holds the temporary file open at `path` for its write: a live write keeps
// an exclusive lock on its file from before the file has its temporary name until after it took
// the target's place, so a file named so but not locked is what a write killed before its
// rename left behind.
bool isAbandoned(const fs::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    struct stat opened {};
    struct stat named {};
    const bool abandoned = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
                           ::fstat(descriptor, &opened) == 0 &&
                           ::lstat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
                           opened.st_dev == named.st_dev;
    ::close(descriptor);
    return abandoned;
}

// Temporary files of writes to `target` that never reached their rename. Those of writes still
// running (another save to the same file at the same moment) stay.
void removeLeftovers(const fs::path& target) {
    const std::string name = target.filename().string();
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code error;
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        if (entry->is_regular_file(ignored) && !entry->is_symlink(ignored) &&
            isTemporaryFor(entry->path().filename().string(), name)) {
            leftovers.push_back(entry->path());
        }
    }
    for (const fs::path& leftover : leftovers) {
        if (isAbandoned(leftover)) {
            fs::remove(leftover, error);
        }
    }
}

// The process's file-creation mask, read without changing it where the system allows.
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Umask:")) {
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Buffered writes to an open file descriptor, which remember the first failure.
class DescriptorWriter : public FileWriter {
  public:
    explicit DescriptorWriter(int descriptor) : descriptor_(descriptor) {
        buffer_.reserve(kBufferSize);
    }
    int error() const { return error_; }
    // Everything buffered written; false once anything failed.
    bool finish() { return drain(); }

    void write(std::string_view bytes) override {
        if (buffer_.size() + bytes.size() > kBufferSize) {
            drain();
        }
        if (bytes.size() >= kBufferSize) {
            writeAll(bytes.data(), bytes.size()); // large writes go straight to the file
        } else {
            buffer_.append(bytes);
        }
    }

    void copy(int descriptor, std::int64_t offset, std::string_view bytes) override {
        if (bytes.size() < kBufferSize) {
            write(bytes); // a call of its own would cost more than the copy it saves
            return;
        }
        if (!drain()) {
            return;
        }
        // copy_file_range copies through the page cache a page at a time. A run that starts at
        // another place within its page than where it lands in the new file has every page
        // copied in two pieces, which is slower than writing it from memory; a copy that starts
        // or ends inside a page is slower too. Measured on the generated 100,000-record plugin,
        // whose runs all land elsewhere within their pages: the write took 36 ms copied file to
        // file and 29 ms written from the mapping (medians of 9 runs each).
        if ((offset - written_) % kPageSize != 0) {
            writeFromMemory(bytes);
            return;
        }
        const std::size_t head =
            static_cast<std::size_t>((kPageSize - offset % kPageSize) % kPageSize);
        const std::size_t pages = (bytes.size() - head) / kPageSize * kPageSize;
        writeAll(bytes.data(), head);
        copyPages(descriptor, offset + static_cast<std::int64_t>(head), bytes.substr(head, pages));
        writeAll(bytes.data() + head + pages, bytes.size() - head - pages);
    }

  private:
    static constexpr std::size_t kBufferSize = std::size_t{1} << 16;
    static constexpr std::int64_t kPageSize = 4096;

    // `bytes` of a mapping, its pages prefaulted in one call (MADV_POPULATE_READ) rather than
    // faulted in one by one (a kernel without it faults them in as they are written).
    void writeFromMemory(std::string_view bytes) {
        const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
        const std::uintptr_t first = start / kPageSize * kPageSize;
        ::madvise(reinterpret_cast<void*>(first), start + bytes.size() - first, MADV_POPULATE_READ);
        writeAll(bytes.data(), bytes.size());
    }

    // `bytes`, the file open at `descriptor` from `offset`, copied in the kernel
    // (copy_file_range) where it can.
    void copyPages(int descriptor, std::int64_t offset, std::string_view bytes) {
        auto from = static_cast<off_t>(offset);
        std::size_t copied = 0;
        while (copied < bytes.size()) {
            const ssize_t count = ::copy_file_range(descriptor, &from, descriptor_, nullptr,
                                                    bytes.size() - copied, 0);
            if (count > 0) {
                copied += static_cast<std::size_t>(count);
                advance(static_cast<std::size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                // The file ended early, or the system cannot copy between these two files: what
                // is left is written, which reports a failure of the disk itself.
                break;
            }
        }
        writeAll(bytes.data() + copied, bytes.size() - copied);
    }

    bool drain() {
        const bool written = writeAll(buffer_.data(), buffer_.size());
        buffer_.clear();
        return written;
    }

    bool writeAll(const char* data, std::size_t count) {
        while (error_ == 0 && count > 0) {
            const ssize_t written = ::write(descriptor_, data, count);
            if (written < 0) {
                if (errno != EINTR) {
                    error_ = errno;
                }
                continue;
            }
            data += written;
            count -= static_cast<std::size_t>(written);
            advance(static_cast<std::size_t>(written));
        }
        return error_ == 0;
    }

    // The disk starts on what is written, a few megabytes at a time, while the rest is still
    // being written: the sync at the end then waits only for the last of it. A failure here is
    // the sync's to report.
    void advance(std::size_t count) {
        written_ += static_cast<off_t>(count);
        if (written_ - syncStarted_ >= kSyncStep) {
            ::sync_file_range(descriptor_, syncStarted_, written_ - syncStarted_,
                              SYNC_FILE_RANGE_WRITE);
            syncStarted_ = written_;
        }
    }

    static constexpr off_t kSyncStep = off_t{8} << 20;

    int descriptor_;
    std::string buffer_;
    int error_ = 0;
    off_t written_ = 0;     // bytes in the file so far
    off_t syncStarted_ = 0; // those before this offset are on their way to the disk
};

// The temporary file beside the target; closed, and removed unless it took the target's place.
// It is made under a name no clean-up looks at, locked, and only then given its temporary name
// (without replacing anything): a file under that name is thus locked for as long as its write
// runs, and the lock is what tells a live write from a leftover (see removeLeftovers).
class Temporary {
  public:
    explicit Temporary(const fs::path& target) {
        const fs::path folder = target.parent_path();
        const std::string base = "." + target.filename().string();
        for (int attempt = 0; attempt < kAttempts && descriptor_ < 0; ++attempt) {
            std::string fresh =
                (folder / (base + std::string(kFreshMark) + std::string(kUniqueLength, 'X')))
                    .string();
            const int descriptor = ::mkostemp(fresh.data(), O_CLOEXEC);
            if (descriptor < 0) {
                error_ = errno;
                return;
            }
            ::flock(descriptor, LOCK_EX);
            name_ = (folder / (base + std::string(kTemporaryMark) +
                               fresh.substr(fresh.size() - kUniqueLength)))
                        .string();
            if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, name_.c_str(), RENAME_NOREPLACE) ==
                0) {
                descriptor_ = descriptor;
            } else if (errno == EEXIST) {
                ::unlink(fresh.c_str()); // a leftover of the same name: another name
                ::close(descriptor);
            } else if (errno == ENOENT) {
                // A clean-up took the file for a leftover before it was locked: another one.
                ::close(descriptor);
            } else {
                // A file system that cannot rename without replacing: the file keeps the name it
                // was made with, locked as long as its write runs.
                name_ = std::move(fresh);
                descriptor_ = descriptor;
            }
        }
        if (descriptor_ < 0 && error_ == 0) {
            error_ = EEXIST;
        }
        made_ = descriptor_ >= 0;
    }
    ~Temporary() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        if (made_ && !placed_) {
            std::error_code ignored;
            fs::remove(name_, ignored);
        }
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    int descriptor() const { return descriptor_; }
    // What the system said about the last step that failed.
    int error() const { return error_; }

    // Closes the file, then puts it in the target's place; the lock lasts until then, held by a
    // second descriptor of the same open file.
    bool closeAndRename(const fs::path& target, const DurableWriteCalls& calls) {
        const int lock = ::dup(descriptor_);
        const int closed = calls.close(descriptor_);
        descriptor_ = lock;
        if (lock < 0 || closed != 0 || calls.rename(name_.c_str(), target.c_str()) != 0) {
            error_ = errno;
            return false;
        }
        placed_ = true;
        return true;
    }

    // Gives the lock back once the file is in place; false, with what the system said, when
    // the close fails.
    bool release(const DurableWriteCalls& calls) {
        const int descriptor = std::exchange(descriptor_, -1);
        if (descriptor >= 0 && calls.close(descriptor) != 0) {
            error_ = errno;
            return false;
        }
        return true;
    }

  private:
    static constexpr int kAttempts = 16;

    std::string name_;
    int descriptor_ = -1;
    bool made_ = false;
    bool placed_ = false;
    int error_ = 0;
};

// Makes the rename itself last across a power cut: 0, or what the system said when the sync
// failed. A folder that cannot be opened for it is not synced.
int syncFolder(const fs::path& folder, const DurableWriteCalls& calls) {
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return 0;
    }
    const int failure = calls.syncFolder(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return failure;
}

// The refusal of `file`, whose status is `info`, when it is no regular file.
std::optional<Error> specialFileError(const fs::path& file, const struct stat& info) {
    if (S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    SpecialFile special = SpecialFile::Other;
    if (S_ISDIR(info.st_mode)) {
        special = SpecialFile::Folder;
    } else if (S_ISFIFO(info.st_mode)) {
        special = SpecialFile::Pipe;
    } else if (S_ISSOCK(info.st_mode)) {
        special = SpecialFile::Socket;
    } else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        special = SpecialFile::Device;
    }
    return Error::cannotWrite(file, special);
}

} // namespace

std::optional<Error> refuseSpecialFile(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return specialFileError(file, info);
}

bool isTemporaryFor(std::string_view name, std::string_view target) {
    if (name.size() <= 1 + target.size() || name[0] != '.' ||
        name.substr(1, target.size()) != target) {
        return false;
    }
    const std::string_view rest = name.substr(1 + target.size());
    // A write killed between making its file and giving it its temporary name leaves the name
    // it was made under.
    if (rest.starts_with(kFreshMark)) {
        const std::string_view suffix = rest.substr(kFreshMark.size());
        return suffix.size() == kUniqueLength && std::ranges::all_of(suffix, isLetterOrDigit);
    }
    if (rest.size() <= kTemporaryMark.size() || !rest.starts_with(kTemporaryMark)) {
        return false;
    }
    const std::string_view suffix = rest.substr(kTemporaryMark.size());
    return (suffix.size() == kUniqueLength && std::ranges::all_of(suffix, isLetterOrDigit)) ||
           isClockSuffix(suffix);
}

std::optional<Error> writeFileAtomically(const fs::path& file,
                                         const std::function<void(FileWriter&)>& write,
                                         const DurableWriteCalls& calls) {
    const auto failure = [&file](std::string reason) {
        return Error::cannotWrite(file, std::move(reason));
    };
    std::string reason;
    const std::optional<fs::path> target = followLinks(file, reason);
    if (!target) {
        return failure(reason);
    }
    struct stat old {};
    const bool replacing = ::stat(target->c_str(), &old) == 0;
    if (replacing) {
        if (auto special = specialFileError(file, old)) {
            return special;
        }
    }
    // Leftovers go first: they may be what filled the disk.
    removeLeftovers(*target);

    Temporary temporary(*target);
    if (temporary.descriptor() < 0) {
        return failure(systemReason(temporary.error()));
    }
    DescriptorWriter writer(temporary.descriptor());
    write(writer);
    if (writer.abandoned()) {
        return writer.abandoned();
    }
    if (!writer.finish()) {
        return failure(systemReason(writer.error()));
    }
    if (replacing) {
        // The owner too when the system allows it (root editing another user's file);
        // otherwise the new file belongs to whoever writes it, as any new file would.
        [[maybe_unused]] const bool ownerKept =
            ::fchown(temporary.descriptor(), old.st_uid, old.st_gid) == 0;
    }
    const mode_t mode = replacing ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(temporary.descriptor(), mode) != 0 ||
        calls.syncFile(temporary.descriptor()) != 0) {
        return failure(systemReason(errno));
    }
    if (!temporary.closeAndRename(*target, calls)) {
        return failure(systemReason(temporary.error()));
    }
    // The new file is in place from here on: a failure says so.
    const auto notSynced = [&file](int code) { return Error::notSynced(file, systemReason(code)); };
    if (const int code = syncFolder(target->parent_path(), calls); code != 0) {
        return notSynced(code);
    }
    if (!temporary.release(calls)) {
        return notSynced(temporary.error());
    }
    return std::nullopt;
}

std::optional<Error> writeFileAtomically(const fs::path& file, std::string_view bytes) {
    return writeFileAtomically(file, [bytes](FileWriter& out) { out.write(bytes); });
}

} // namespace tradorel
