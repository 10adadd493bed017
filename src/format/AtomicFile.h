#pragma once

#include "format/Error.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace tradorel {

// What the write of writeFileAtomically fills the file with, in order.
class FileWriter {
  public:
    virtual ~FileWriter() = default;
    virtual void write(std::string_view bytes) = 0;
    // `bytes`, which are also the file open at `descriptor` from `offset`: copied by the system
    // from file to file where it can (nothing passes through memory), otherwise written.
    virtual void copy(int descriptor, std::int64_t offset, std::string_view bytes) = 0;
};

// Writes a file through a temporary file beside it (made by mkstemp), which takes the file's
// place only once it is completely written and synced to the disk; until then the old file
// stays as it was. The new file keeps the old one's permissions. A target that is a symbolic
// link has the file it points to replaced, the link staying. Temporary files that an
// interrupted earlier write left beside the same file are removed first. `write` fills the
// file. Nothing on success; otherwise a CannotWrite error naming `file`, with what the
// system said.
std::optional<Error> writeFileAtomically(const std::filesystem::path& file,
                                         const std::function<void(FileWriter&)>& write);

// The same with bytes already in memory.
std::optional<Error> writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// True when `name` is the name of a temporary file that writeFileAtomically makes (or an
// earlier version of the program made) for a file named `target`.
bool isTemporaryFor(std::string_view name, std::string_view target);

} // namespace tradorel
