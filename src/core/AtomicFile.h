#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace tradorel {

// Writes a file through a temporary file beside it, which takes the file's place only once it
// is completely written and flushed; until then the old file stays as it was. `write` fills
// the stream. Nothing on success; otherwise what the system said.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& file,
                                               const std::function<void(std::ostream&)>& write);

} // namespace tradorel
