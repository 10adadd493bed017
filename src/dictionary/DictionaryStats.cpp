/*
 * Turns dictionary files into figures: the bytes are decoded in the shape the file's name gives,
 * then the entries are walked once to count repeated keys and texts left the same. The folder
 * version gathers the .dat paths, sorts them and runs the same count on each file in turn.
 */
#include "dictionary/DictionaryStats.h"

#include "format/WholeFile.h"

#include <algorithm>
#include <set>
#include <string>
#include <system_error>

namespace tradorel {

DictionaryStats statsOf(const std::filesystem::path& file, std::string_view bytes) {
    DictionaryStats stats;
    stats.file = file;
    stats.shape = shapeForFileName(file);
    DatContent content = decodeExactly(bytes, stats.shape);
    stats.entries = content.entries.size();
    stats.cut = content.cut;
    std::set<std::string_view> keys;
    for (const DatTexts& entry : content.entries) {
        // Three entries with one key count as two duplicates, since the first insertion succeeds.
        if (!keys.insert(entry.front()).second) {
            ++stats.duplicates;
        }
        // The translation is the last text, the original the one before it.
        if (entry[entry.size() - 1] == entry[entry.size() - 2]) {
            ++stats.equal;
        }
    }
    return stats;
}

std::optional<std::vector<DictionaryStats>> statsOfFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return std::nullopt;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".dat") {
            files.push_back(entry.path());
        }
    }
    // A directory iterator gives no set order, so sorting keeps the result the same from run to
    // run.
    std::sort(files.begin(), files.end());
    std::vector<DictionaryStats> all;
    for (const auto& file : files) {
        // A file that cannot be read still gets its row, with the figures of empty bytes.
        all.push_back(statsOf(file, readExistingFile(file).value_or(std::string())));
    }
    return all;
}

} // namespace tradorel
