#pragma once

#include "format/Result.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tradorel {

// A file's bytes, read into a buffer of their own (never zero-filled before the read) or mapped.
struct FileBytes {
    std::shared_ptr<const char[]> data;
    std::size_t size = 0;
    // For a read-only mapping of the file (mapFileBytes): the file, open for reading while
    // `data` lives (closed with the mapping), so that its bytes can also be copied file to
    // file. -1 when the bytes are a buffer of their own.
    int descriptor = -1;
};

// The whole content of a regular file, read with as few system calls as it takes; when it is
// missing, is not a regular file or cannot be read to its end, an Error of kind CannotOpen with
// what the system said.
Result<FileBytes> readFileBytes(const std::filesystem::path& file);

// The same bytes mapped read-only from the file instead of copied: nothing is read or cleared
// up front, and the pages are the system's cached pages of the file. The view is of the file as
// it is while mapped, so this suits a run that ends soon after, not bytes kept for long: a file
// cut short by another program meanwhile would fault when read. The pages come in as they are
// first read, and may be given back and read again (RecordStore::passRecord). An empty file is
// read.
Result<FileBytes> mapFileBytes(const std::filesystem::path& file);

// The same as a string. Unlike readWholeFile, never creates the file.
std::optional<std::string> readExistingFile(const std::filesystem::path& file);

} // namespace tradorel
