#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tradorel {

// A file's bytes in a buffer of their own, never zero-filled before the read.
struct FileBytes {
    std::shared_ptr<char[]> data;
    std::size_t size = 0;
};

// The whole content of a regular file, read with as few system calls as it takes; nothing when
// it is missing, is not a regular file or cannot be read to its end.
std::optional<FileBytes> readFileBytes(const std::filesystem::path& file);

// The same as a string. Unlike readWholeFile, never creates the file.
std::optional<std::string> readExistingFile(const std::filesystem::path& file);

} // namespace tradorel
