#pragma once

// The files of a mod: a folder of plugins that depend on each other (and on masters of other
// mods), which a translation takes as one.

#include "format/Result.h"
#include "translation/TextDocument.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tradorel {

// What a file of a mod's folder is, as far as its translation goes.
enum class ModFileKind {
    Plugin, // .esp, .esm or .omwaddon (letter case ignored)
    Texts,  // a file of texts of a Lua mod (englishFileKind: l10n/<Context>/en.yaml, i18n/eng.lua)
};

// One file of the mod to translate.
struct ModFile {
    ModFileKind kind = ModFileKind::Plugin;
    std::filesystem::path source; // in the mod's folder
    std::filesystem::path output; // where its translation goes, relative to the output folder
    std::string name;             // the file's name, as the summary shows it (UTF-8)
    bool isMaster = false;        // a plugin whose header says it is a master
    const DocumentKind* document = nullptr; // the kind of a file of texts
};

// The files of the mod's folder to translate, in the order of their translation: the plugins
// first, each after the plugins of the folder it names as masters (MAST, letter case ignored;
// in name order where that leaves a choice), then the files of the other kinds: the files of
// texts anywhere under the folder, in path order, each written as its kind's French file beside
// where it stands (l10n/<Context>/fr.yaml, i18n/fra.lua) and named by its path in the folder. Each
// kind is found by one step of the scan. Refused: a folder that cannot be read, a plugin that
// cannot be (CannotOpen or what its split says), plugins that name each other in a circle
// (MasterCycle), a folder with nothing to translate (NothingToTranslate).
Result<std::vector<ModFile>> modFiles(const std::filesystem::path& folder);

// True for a file name a plugin has.
bool isPluginFileName(std::string_view name);

} // namespace tradorel
