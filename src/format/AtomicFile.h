#pragma once

#include "format/Error.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

namespace tradorel {

// What the write of writeFileAtomically fills the file with, in order.
class FileWriter {
  public:
    virtual ~FileWriter() = default;
    virtual void write(std::string_view bytes) = 0;
    // `bytes`, which are also the file open at `descriptor` from `offset`: copied in the kernel
    // (copy_file_range, nothing passes through user memory) where it can, otherwise written.
    virtual void copy(int descriptor, std::int64_t offset, std::string_view bytes) = 0;
    // Gives the write up: the file stays as it was and writeFileAtomically returns `why`.
    void abandon(Error why) { abandoned_ = std::move(why); }
    const std::optional<Error>& abandoned() const { return abandoned_; }

  private:
    std::optional<Error> abandoned_;
};

// The calls that make a write last across a crash, in the order a write makes them: the sync of
// the new file, its close, its rename over the target, the sync of the folder, the close of the
// lock it held; and the lock of the home's external database. A test gives its own to see that
// order or make one fail; every other caller uses the system's.
struct DurableWriteCalls {
    int (*syncFile)(int descriptor) = ::fsync;
    int (*rename)(const char* from, const char* to) = std::rename;
    int (*syncFolder)(int descriptor) = ::fsync;
    int (*close)(int descriptor) = ::close;
    int (*lock)(int descriptor, int operation) = ::flock;
};

// Refuses a file that is there (symbolic links followed) and is no regular file: a folder, a
// named pipe, a socket or a device is never replaced by what is written for it. A CannotWrite
// error naming `file` and what it is, or nothing.
std::optional<Error> refuseSpecialFile(const std::filesystem::path& file);

// Writes a file through a temporary file beside it (made by mkstemp), which takes the file's
// place only once it is completely written and synced to the disk; until then the old file
// stays as it was. The new file keeps the old one's permissions. A target that is a symbolic
// link has the file it points to replaced, the link staying. Temporary files that an
// interrupted earlier write left beside the same file are removed first; those of writes still
// running are not. A target that is there and is no regular file is refused
// (refuseSpecialFile). `write` fills the file, or abandons it. Nothing on success; otherwise a
// CannotWrite error naming `file`, with what the system said, or what `write` abandoned for;
// or, when the new file took the target's place but its folder's sync or its last close failed,
// a NotSynced error with what the system said.
std::optional<Error> writeFileAtomically(const std::filesystem::path& file,
                                         const std::function<void(FileWriter&)>& write,
                                         const DurableWriteCalls& calls = {});

// The same with bytes already in memory.
std::optional<Error> writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// True when `name` is the name of a temporary file that writeFileAtomically makes (or an
// earlier version of the program made) for a file named `target`: ".", the name, ".tmp" and
// six letters or digits (or the clock's digits), or ".new" and six letters or digits, the name
// it is made under before it is locked.
bool isTemporaryFor(std::string_view name, std::string_view target);

} // namespace tradorel
