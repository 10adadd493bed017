#pragma once

#include <filesystem>
#include <string_view>

namespace tradorel {

// Dictionaries inside data/ that the operations name themselves.
inline constexpr std::string_view kGameSettingFile = "Gmstdata.dat";
inline constexpr std::string_view kCellDictionaryFile = "Celldata.dat";
inline constexpr std::string_view kRegionDictionaryFile = "Regndata.dat";
inline constexpr std::string_view kSkillTableFile = "Skildata.dat";
inline constexpr std::string_view kCellRenameFile = "Vfvfdata.dat";
inline constexpr std::string_view kPropagationFile = "Concat.dat";
// The user's own database, inside dataextra/.
inline constexpr std::string_view kExternalDatabaseFile = "Extradata.dat";
// The words the user added to the French spelling dictionary, inside dataextra/: UTF-8, one a
// line.
inline constexpr std::string_view kPersonalWordListFile = "Mots.txt";

// The files of the system, under the folder that holds data/ and dataextra/ (the program's
// folder, unless the command line names another). An installed program keeps its configuration
// and its shipped files apart from the user's dictionaries; empty folders mean `home`.
struct HomePaths {
    std::filesystem::path home;
    std::filesystem::path configFolder; // Tradorel.ini
    std::filesystem::path shareFolder;  // the user guide and the dictionaries shipped with it

    // The dictionaries, and the user's own files (the external database and what goes with it).
    std::filesystem::path dataFolder() const { return home / "data"; }
    std::filesystem::path userFolder() const { return home / "dataextra"; }

    std::filesystem::path dataFile(std::string_view name) const { return dataFolder() / name; }
    std::filesystem::path externalDatabase() const { return userFolder() / kExternalDatabaseFile; }
    std::filesystem::path personalWordList() const { return userFolder() / kPersonalWordListFile; }
    std::filesystem::path configuration() const { return orHome(configFolder) / "Tradorel.ini"; }
    std::filesystem::path userGuide() const { return orHome(shareFolder) / "Tradorel.html"; }
    std::filesystem::path skillTable() const { return dataFile(kSkillTableFile); }
    std::filesystem::path gameSettingDictionary() const { return dataFile(kGameSettingFile); }
    std::filesystem::path cellRenameFile() const { return dataFile(kCellRenameFile); }
    std::filesystem::path propagationDictionary() const { return dataFile(kPropagationFile); }
    std::filesystem::path cellDictionary() const { return dataFile(kCellDictionaryFile); }
    std::filesystem::path regionDictionary() const { return dataFile(kRegionDictionaryFile); }

  private:
    const std::filesystem::path& orHome(const std::filesystem::path& folder) const {
        return folder.empty() ? home : folder;
    }
};

} // namespace tradorel
