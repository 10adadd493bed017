#pragma once

// A seeded generator of large, realistic test data for loading and saving: a plugin file with
// named objects of the 25 categories, cells with doors, dialogue with cell conditions, game
// settings, skills and bulky filler records, together with the dictionaries and the external
// database it is translated against. The same options always give the same bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tradorel::gen {

inline constexpr int kCategoryCount = 25;

// The 25 category record tags in tab order, as the program shows them.
extern const std::array<const char*, kCategoryCount> kCategoryTags;

struct GeneratorOptions {
    std::int32_t records = 100000; // records in the plugin, the header record included; >= 500
    std::uint32_t seed = 42;
    bool master = false; // the header says master: the same records, read as a master
};

// The row marker a load should give a named record, by where its name was put.
enum class ExpectedMarker {
    None,       // the name is in no file
    Dictionary, // in the category's dictionary (as English or as French)
    External,   // in the external database (which is searched first)
    Nameless,   // no usable name
    Count
};

// What was generated, to check the data against and to report.
struct GeneratedStats {
    std::map<std::string, std::int32_t> recordsByTag;
    // Rows a load gives, per category and expected marker (cells without a name give none).
    std::array<std::array<std::int32_t, static_cast<std::size_t>(ExpectedMarker::Count)>,
               kCategoryCount>
        expectedRows{};
    std::int32_t dictionaryPairs = 0;    // the 24 category dictionaries and the game settings
    std::int32_t externalPairs = 0;      // the placeholder pair included
    std::int32_t doorDestinations = 0;   // DNAM in cells
    std::int32_t travelDestinations = 0; // DNAM in NPC_
    std::int32_t dialogueCells = 0;      // ANAM in INFO
    std::int32_t cellConditions = 0;     // SCVR "BLX0" conditions in INFO
    std::int32_t gameSettingTexts = 0;   // GMST with STRV
    std::int32_t gameSettingsListed = 0; // of which the English text is in the dictionary
};

// One file of the program's home folder, by its path below the home ("data/Celldata.dat").
struct HomeFile {
    std::string relativePath;
    std::string bytes;
};

struct GeneratedData {
    std::string plugin;
    std::vector<HomeFile> homeFiles;
    GeneratedStats stats;
};

GeneratedData generateData(const GeneratorOptions& options);

// Where writeData put the files and how big they are.
struct WrittenData {
    std::filesystem::path plugin; // DIR/big.esp
    std::filesystem::path home;   // DIR/home, holding data/ and dataextra/
    std::uintmax_t pluginBytes = 0;
    std::uintmax_t dictionaryBytes =
        0; // every .dat file of the home, the external database included
};

// Writes DIR/big.esp, DIR/home/data/*.dat and DIR/home/dataextra/Extradata.dat, creating the
// folders. Throws std::filesystem::filesystem_error or std::runtime_error when a file cannot be
// written.
WrittenData writeData(const GeneratedData& data, const std::filesystem::path& dir);

} // namespace tradorel::gen
