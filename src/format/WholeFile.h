#pragma once

#include "format/Result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tradorel {

// What tells whether a file is still the one read, with the same content, without reading it
// again: which file it is (device and inode), its size and the times of its last changes.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

// True when the file open at `descriptor` still has the size and times of `identity`, and
// `path` still names that file.
bool isStillSameFile(int descriptor, const std::filesystem::path& path,
                     const FileIdentity& identity);

// The identity of the file `path` names now; nothing when there is none (or it cannot be asked).
std::optional<FileIdentity> identityOfFileAt(const std::filesystem::path& path);

// A file's bytes, read into a buffer allocated for them (never zero-filled before the read) or
// mapped.
struct FileBytes {
    std::shared_ptr<const char[]> data;
    std::size_t size = 0;
    // For a read-only mapping of the file (mapFileBytes): the file, open for reading while
    // `data` lives (closed with the mapping), so that its bytes can also be copied file to
    // file (copy_file_range). -1 when the bytes are a buffer, not a mapping.
    int descriptor = -1;
    // For a mapping: the file as it was when mapped.
    FileIdentity identity;
};

// The whole content of a regular file, read with as few system calls as it takes; when it is
// missing, is not a regular file or cannot be read to its end, an Error of kind CannotOpen with
// what the system said.
Result<FileBytes> readFileBytes(const std::filesystem::path& file);

// The same bytes mapped read-only from the file (mmap) instead of copied: nothing is read or
// cleared up front, and the pages are the page cache's pages of the file. The view is of the
// file as it is while mapped, so this suits a run that ends soon after, not bytes kept for long:
// a file truncated by another program meanwhile reads as zeros past its new end (MappingGuard),
// and its identity tells that it changed. The pages are faulted in as they are first read, and
// may be released and faulted in again (RecordStore::passRecord). An empty file is read
// instead (mmap refuses a length of zero).
Result<FileBytes> mapFileBytes(const std::filesystem::path& file);

// The same as a string. Unlike readWholeFile, never creates the file.
std::optional<std::string> readExistingFile(const std::filesystem::path& file);

} // namespace tradorel
