#pragma once

#include "format/Error.h"
#include "format/Progress.h"
#include "format/RecordStore.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace tradorel {

// Offsets in the header record of the two fields the system reads.
inline constexpr std::int64_t kFileTypeOffset = 28;
inline constexpr std::int64_t kRecordCountOffset = 320;
inline constexpr std::int32_t kMasterFileType = 1;
// The description the launcher shows: a zero-padded field of HEDR's data (after the version,
// the file type and the 32-byte author), so at most one byte less than its size.
inline constexpr std::int32_t kDescriptionOffset = 40;
inline constexpr std::int32_t kDescriptionSize = 256;
inline constexpr int kLongestDescription = kDescriptionSize - 1;

// How a plugin's bytes are held once read: copied into memory (a plugin kept open for long, as
// in the window), or mapped from the file (a command that ends right after; see mapFileBytes).
enum class PluginBytes { Copied, Mapped };

// Splits a plugin file into `store` (which it replaces), one block per record, reporting
// "Lecture bloc : TAG" after each. Records are read up to the end of the file, whatever the
// header's count says, or up to zero bytes that run to the end of the file (padding); the count
// in block 0 is then set to the last record number. A damaged file (zero bytes where a tag
// should start with data after them among the cases) is refused with the reason and `store`
// is left as it was.
std::optional<Error> readPluginIntoStore(const std::filesystem::path& file, RecordStore& store,
                                         const StatusSink& status = {},
                                         PluginBytes bytes = PluginBytes::Copied);

// The same split over bytes already in memory; `file` only names them in an error.
std::optional<Error> splitPlugin(std::string_view bytes, const std::filesystem::path& file,
                                 RecordStore& store, const StatusSink& status = {});

} // namespace tradorel
