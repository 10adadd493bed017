#pragma once

#include <filesystem>
#include <string_view>

namespace tradorel {

// The game-setting dictionary, inside data/.
inline constexpr std::string_view kGameSettingFile = "Gmstdata.dat";

// The files of the system, under the folder that holds data/ and dataextra/ (the program's
// folder, unless the command line names another). An installed program keeps its configuration
// and its shipped files apart from the user's dictionaries; empty folders mean `home`.
struct HomePaths {
    std::filesystem::path home;
    std::filesystem::path configFolder; // Tradorel.ini
    std::filesystem::path shareFolder;  // the user guide and the dictionaries shipped with it

    std::filesystem::path dataFile(std::string_view name) const { return home / "data" / name; }
    std::filesystem::path externalDatabase() const { return home / "dataextra" / "Extradata.dat"; }
    std::filesystem::path configuration() const { return orHome(configFolder) / "Tradorel.ini"; }
    std::filesystem::path userGuide() const { return orHome(shareFolder) / "Tradorel.html"; }
    std::filesystem::path skillTable() const { return dataFile("Skildata.dat"); }
    std::filesystem::path gameSettingDictionary() const { return dataFile(kGameSettingFile); }
    std::filesystem::path cellRenameFile() const { return dataFile("Vfvfdata.dat"); }
    std::filesystem::path propagationDictionary() const { return dataFile("Concat.dat"); }

  private:
    const std::filesystem::path& orHome(const std::filesystem::path& folder) const {
        return folder.empty() ? home : folder;
    }
};

} // namespace tradorel
