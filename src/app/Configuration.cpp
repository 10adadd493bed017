/*
 * Reads and writes the settings file, a text of bracketed groups holding "key = value" lines. On
 * the reading side the file is loaded whole, findValue picks out one raw value, and textSetting or
 * integerSetting turns it into a setting or falls back to the default. On the writing side the
 * content is built complete in memory from the same group and key names, then replaces the file in
 * one step. Nothing is cached between calls, so each public reader sees the file as it is at that
 * moment.
 */
#include "app/Configuration.h"

#include "format/AsciiCase.h"
#include "format/AtomicFile.h"
#include "format/TextLines.h"
#include "format/WholeFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

namespace tradorel {

namespace {

// The group and key names are shared by reader and writer. Changing one makes values already saved
// under the old name read as missing, hence as defaults.
constexpr std::string_view kBlockGroup = "Taille Enregistrement Bloc";
constexpr std::string_view kWindowGroup = "Fenetre";
constexpr std::string_view kPluginGroup = "Plugin Path";
constexpr std::string_view kSaveGroup = "Save Path";
constexpr std::string_view kDialogueGroup = "Dialogues";
constexpr std::string_view kMasterGroup = "Masters";
constexpr std::string_view kGameFontGroup = "Police";

constexpr std::string_view kBankKey = "Bank";
constexpr std::string_view kWidthKey = "WindowLargeur";
constexpr std::string_view kHeightKey = "WindowHauteur";
constexpr std::string_view kPlugPathKey = "PlugPath";
constexpr std::string_view kSavePathKey = "SavePath";
constexpr std::string_view kLinkTopicsKey = "AjouterSujets";
constexpr std::string_view kAllowMastersKey = "AutoriserModification";
constexpr std::string_view kGameFontKey = "CaracteresPoliceDuJeu";

// The whole file up to its first zero byte, or nothing when it cannot be opened (a folder of
// that name included).
std::optional<std::string> loadText(const std::filesystem::path& file) {
    std::optional<std::string> text = readExistingFile(file);
    if (text) {
        if (const auto zero = text->find('\0'); zero != std::string::npos) {
            text->resize(zero);
        }
    }
    return text;
}

// Only a bracket in the first column opens a group; an indented one is treated as an ordinary
// line.
bool isGroupLine(std::string_view line) {
    return line.starts_with('[');
}

// The raw value of `key` in the first group line naming `group`: the text after "=" and the
// spaces that follow it, up to the end of its line or a CR.
std::optional<std::string_view> findValue(std::string_view text, std::string_view group,
                                          std::string_view key) {
    LineReader lines(text);
    std::string_view line;
    bool inGroup = false;
    // Stops at the first group of that name, so a second group with the same name further down is
    // not searched.
    while (!inGroup && lines.next(line)) {
        if (isGroupLine(line)) {
            const std::string_view name = line.substr(1);
            // Without a closing bracket, find gives npos and the name runs to the end of the line.
            inGroup = equalsIgnoringAsciiCase(name.substr(0, name.find(']')), group);
        }
    }
    if (!inGroup) {
        return std::nullopt;
    }
    // The next group line ends the search, so a key of the same name in another group is not
    // taken.
    while (lines.next(line) && !isGroupLine(line)) {
        const auto start = line.find_first_not_of(' ');
        // Blank lines and comments are skipped before looking for "=", so a commented-out setting
        // does not count.
        if (start == std::string_view::npos || line[start] == ';') {
            continue;
        }
        line.remove_prefix(start);
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        std::string_view name = line.substr(0, equals);
        // Drops the spaces before "=". For a name that is empty or all spaces, npos + 1 wraps to 0
        // and leaves an empty name.
        name = name.substr(0, name.find_last_not_of(' ') + 1);
        if (!equalsIgnoringAsciiCase(name, key)) {
            continue;
        }
        std::string_view value = line.substr(equals + 1);
        // A value made only of spaces gives npos, which min brings down to the value's size, so
        // the result is empty instead of out of range. For "Bank = 800" followed by a CR, " 800"
        // and the CR become "800" after the next line.
        value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
        return value.substr(0, value.find('\r'));
    }
    return std::nullopt;
}

// An optional sign and the leading decimal digits, the rest ignored; no digit gives 0. A value
// beyond the 32-bit range is clamped to its nearest bound, as strtol does with a 32-bit long.
std::int32_t toInteger(std::string_view value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        negative = value[i] == '-';
        ++i;
    }
    // The negative side reaches one further: 2147483648 against 2147483647.
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t magnitude = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        // Clamping at each digit keeps the 64-bit product far from overflow however long the
        // number is. "2147483648" goes from 214748364 to 2147483648 at its last digit and is held
        // at 2147483647; more digits leave it there.
        magnitude = std::min(magnitude * 10 + (value[i] - '0'), limit);
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// The value found is a view into `text`, so it is copied into the returned string, which may
// outlive the loaded file. A key present with an empty value gives an empty string, not the
// default.
std::string textSetting(const std::optional<std::string>& text, std::string_view group,
                        std::string_view key, std::string_view defaultValue) {
    const auto value = text ? findValue(*text, group, key) : std::nullopt;
    return std::string(value.value_or(defaultValue));
}

std::int32_t integerSetting(const std::optional<std::string>& text, std::string_view group,
                            std::string_view key, std::int32_t defaultValue) {
    const auto value = text ? findValue(*text, group, key) : std::nullopt;
    // The default stands for a missing key only: "Bank = abc" reads as 0, not as `defaultValue`.
    return value ? toInteger(*value) : defaultValue;
}

} // namespace

std::string defaultFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset. The root already ends with a slash, so the step below adds
    // none to it.
    std::string folder = (home != nullptr && *home != '\0') ? home : "/";
    if (!folder.ends_with('/')) {
        folder += '/';
    }
    return folder;
}

std::string readSetting(const std::filesystem::path& file, std::string_view group,
                        std::string_view key, std::string_view defaultValue) {
    return textSetting(loadText(file), group, key, defaultValue);
}

std::int32_t readIntegerSetting(const std::filesystem::path& file, std::string_view group,
                                std::string_view key, std::int32_t defaultValue) {
    return integerSetting(loadText(file), group, key, defaultValue);
}

Settings readConfiguration(const std::filesystem::path& file) {
    // Loaded once, so that all the settings come from the same state of the file. When it cannot
    // be opened, each lookup below falls to its default.
    const auto text = loadText(file);
    const Settings defaults;
    const std::string folder = defaultFolder();
    Settings settings;
    settings.windowLargeur = integerSetting(text, kWindowGroup, kWidthKey, defaults.windowLargeur);
    settings.windowHauteur = integerSetting(text, kWindowGroup, kHeightKey, defaults.windowHauteur);
    settings.bank = integerSetting(text, kBlockGroup, kBankKey, defaults.bank);
    // The folders take their default from defaultFolder(), since those of a fresh Settings are
    // empty.
    settings.plugPath = textSetting(text, kPluginGroup, kPlugPathKey, folder);
    settings.savePath = textSetting(text, kSaveGroup, kSavePathKey, folder);
    // Any integer other than 0 turns a switch on; a word such as "oui" has no leading digit and
    // leaves it off.
    settings.linkTopics = integerSetting(text, kDialogueGroup, kLinkTopicsKey, 0) != 0;
    settings.allowMasters = integerSetting(text, kMasterGroup, kAllowMastersKey, 0) != 0;
    settings.gameFont = integerSetting(text, kGameFontGroup, kGameFontKey, 0) != 0;
    return settings;
}

std::optional<Error> writeConfiguration(const std::filesystem::path& file,
                                        const Settings& settings) {
    std::string content;
    // Every line passes through here, which gives each the same CR LF ending; findValue cuts the
    // CR off again.
    const auto line = [&content](std::string_view a, std::string_view b = {},
                                 std::string_view c = {}) {
        content.append(a).append(b).append(c).append("\r\n");
    };
    const auto group = [&line](std::string_view name) { line("[", name, "]"); };
    const auto setting = [&line](std::string_view key, std::string_view value) {
        // The spaces around "=" are dropped again by findValue, so they do not become part of the
        // key or the value.
        line(key, " = ", value);
    };

    line(";Tradorel Fichier d'initialisation");
    line(";");
    // Stands before the first group, where findValue does not look for keys.
    setting("PreferenceVersion", "1");
    line(";");
    group(kBlockGroup);
    setting(kBankKey, std::to_string(settings.bank));
    line(";");
    group(kWindowGroup);
    setting(kWidthKey, std::to_string(settings.windowLargeur));
    setting(kHeightKey, std::to_string(settings.windowHauteur));
    line(";");
    group(kPluginGroup);
    setting(kPlugPathKey, settings.plugPath);
    line(";");
    group(kSaveGroup);
    setting(kSavePathKey, settings.savePath);
    // A switch that is off writes nothing, and the missing key reads back as 0. As the file is
    // rebuilt whole, turning a switch off removes its three lines.
    if (settings.linkTopics) {
        line(";");
        group(kDialogueGroup);
        setting(kLinkTopicsKey, "1");
    }
    if (settings.allowMasters) {
        line(";");
        group(kMasterGroup);
        setting(kAllowMastersKey, "1");
    }
    if (settings.gameFont) {
        line(";");
        group(kGameFontGroup);
        setting(kGameFontKey, "1");
    }

    // The file is first touched here, once the whole content is ready.
    return writeFileAtomically(file, content);
}

std::string readPlugPath(const std::filesystem::path& file) {
    return readSetting(file, kPluginGroup, kPlugPathKey, defaultFolder());
}

std::string readSavePath(const std::filesystem::path& file) {
    return readSetting(file, kSaveGroup, kSavePathKey, defaultFolder());
}

} // namespace tradorel
