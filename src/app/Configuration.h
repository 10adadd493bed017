#pragma once

#include "format/Error.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tradorel {

// The values kept in Tradorel.ini, as held in memory. Texts are Windows-1252 bytes.
struct Settings {
    std::int32_t windowLargeur = 800; // client width of the main window, pixels
    std::int32_t windowHauteur = 600; // client height of the main window with its menu bar
    std::int32_t bank = 50000;        // capacity of the record-size table, less two
    std::string plugPath;             // folder offered by the load dialog, with trailing '/'
    std::string savePath;             // folder offered by the save-as dialog, with trailing '/'
    // "Ajouter les sujets": a save appends to every line of dialogue left in English the French
    // names of the topics it mentions. Written to the file only when set, after its 16 lines.
    bool linkTopics = false;
    // "Autoriser la modification des masters": a master loads changeable. Written to the file
    // only when set, after the lines above.
    bool allowMasters = false;
    // "Caractères de la police du jeu": a save writes names and texts in the characters the
    // game's fonts draw. Written to the file only when set, after the lines above.
    bool gameFont = false;
};

// The folder offered when none is remembered: the user's home folder ($HOME, else "/"),
// ending with '/'.
std::string defaultFolder();

// The text value of `key` in `group`, or `defaultValue` when the file, the group or the key is
// missing. Groups and keys compare without regard to ASCII letter case. The value runs from
// after "=" and the spaces that follow it to the end of its line; an empty value reads as "".
std::string readSetting(const std::filesystem::path& file, std::string_view group,
                        std::string_view key, std::string_view defaultValue);

// As readSetting, the value converted like atoi: an optional sign and the leading decimal
// digits, anything after them ignored; a value with no leading digit reads as 0.
std::int32_t readIntegerSetting(const std::filesystem::path& file, std::string_view group,
                                std::string_view key, std::int32_t defaultValue);

// Every setting of the file, each with its default when missing; both folders default to
// defaultFolder().
Settings readConfiguration(const std::filesystem::path& file);

// The folder offered by the load dialog, read again from the file before each load.
std::string readPlugPath(const std::filesystem::path& file);
// The folder offered by the save-as dialog, read again from the file before each save as.
std::string readSavePath(const std::filesystem::path& file);

// Replaces the file with the program's fixed layout of 16 lines (comments, groups and
// "Key = value" lines), each ending with CR LF, texts written as they stand. The file is
// replaced whole (see writeFileAtomically): a failure leaves it as it was and says why.
std::optional<Error> writeConfiguration(const std::filesystem::path& file,
                                        const Settings& settings);

} // namespace tradorel
