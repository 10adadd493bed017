#pragma once

#include "format/DatLayout.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace tradorel {

// What one dictionary file holds.
struct DictionaryStats {
    std::filesystem::path file;
    EntryShape shape = EntryShape::Pairs;
    std::size_t entries = 0;
    std::size_t duplicates = 0; // entries whose key an earlier entry already has: never used
    std::size_t equal = 0;      // entries whose original and translation are the same text
    std::optional<DatBreak> cut;
};

// The figures of a file's bytes, read in the shape its name tells.
DictionaryStats statsOf(const std::filesystem::path& file, std::string_view bytes);

// The figures of every .dat file of `folder`, by file name; nothing when the folder is missing.
// Reads without creating anything.
std::optional<std::vector<DictionaryStats>> statsOfFolder(const std::filesystem::path& folder);

} // namespace tradorel
