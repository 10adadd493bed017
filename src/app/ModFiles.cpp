/*
 * Turns a mod's folder into the ordered list of files to translate. modFiles runs the steps of
 * kScans one after the other, joins their lists, and gives up at the first error. The plugin step
 * reads the plugins at the top of the folder and orders them by their masters; the step for texts
 * walks the whole tree. The order matters to translateMod, which corrects a master's recorded size
 * from the plugins it has already translated, so a master must come before those that name it.
 */
#include "app/ModFiles.h"

#include "format/AsciiCase.h"
#include "format/PluginReader.h"
#include "translation/MasterFiles.h"

#include <algorithm>
#include <map>
#include <optional>

namespace tradorel {
namespace {

namespace fs = std::filesystem;

// The regular files of the folder, in name order.
Result<std::vector<fs::path>> filesOf(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // An entry whose type cannot be read is passed over, while an error of the iteration
        // itself ends the loop and is returned below.
        std::error_code ignored;
        if (entry->is_regular_file(ignored)) {
            files.push_back(entry->path());
        }
    }
    if (error) {
        return Error::cannotOpen(folder, error.message());
    }
    // Directory iteration has no set order; pluginsInMasterOrder relies on this sort for its name
    // order.
    std::ranges::sort(files);
    return files;
}

// A plugin of the folder with the plugins of the folder it names as masters.
struct FolderPlugin {
    ModFile file;
    // Being indexes, these hold only while the list of plugins is neither reordered nor shortened.
    std::vector<std::size_t> masters; // indexes among the folder's plugins
};

// The circle of masters that `start` is on, its names in order, back to the first.
std::string circleFrom(const std::vector<FolderPlugin>& plugins, std::size_t start,
                       const std::vector<bool>& placed) {
    // Follows the first unplaced master from plugin to plugin until one comes up twice. Each
    // unplaced plugin must have an unplaced master, or `next` would be the end iterator; the
    // caller calls only when no plugin is ready. `start` may merely lead to the circle: if A names
    // B, B names C and C names B, the path is A, B, C and the result is "B -> C -> B", without A.
    std::vector<std::size_t> path{start};
    for (;;) {
        const std::size_t at = path.back();
        const auto next = std::ranges::find_if(plugins[at].masters,
                                               [&](std::size_t master) { return !placed[master]; });
        const auto seen = std::ranges::find(path, *next);
        if (seen != path.end()) {
            std::string names;
            for (auto step = seen; step != path.end(); ++step) {
                names += plugins[*step].file.name + " -> ";
            }
            return names + plugins[*next].file.name;
        }
        path.push_back(*next);
    }
}

// Reads every plugin of the folder, links each to its masters by index, then places them one at a
// time. One plugin that cannot be read fails the whole folder.
Result<std::vector<ModFile>> pluginsInMasterOrder(const fs::path& folder) {
    Result<std::vector<fs::path>> files = filesOf(folder);
    if (!files) {
        return files.error();
    }
    std::vector<FolderPlugin> plugins;
    std::vector<std::vector<std::string>> masterNames;
    for (const fs::path& file : *files) {
        if (!isPluginFileName(file.filename().string())) {
            continue;
        }
        // The store lasts for one turn of the loop: only the master flag and the masters' names
        // are kept from it.
        RecordStore store;
        if (auto error = readPluginIntoStore(file, store, {}, PluginBytes::Mapped)) {
            return *error;
        }
        plugins.push_back({{.kind = ModFileKind::Plugin,
                            .source = file,
                            .output = file.filename(),
                            .name = file.filename().string(),
                            .isMaster = store.isMaster},
                           {}});
        // Pushed once for each plugin, so that masterNames and plugins share their indexes.
        masterNames.push_back(masterFileNames(store));
    }
    std::map<std::string, std::size_t> byFoldedName;
    for (std::size_t index = 0; index < plugins.size(); ++index) {
        // Of two names that differ only by letter case, the first in name order is the one masters
        // are matched to.
        byFoldedName.try_emplace(foldAsciiCase(plugins[index].file.name), index);
    }
    for (std::size_t index = 0; index < plugins.size(); ++index) {
        for (const std::string& name : masterNames[index]) {
            const auto found = byFoldedName.find(foldAsciiCase(name));
            // A master outside the folder is dropped, as it would never be placed and its plugin
            // would wait for ever. A plugin naming itself is no link either, or it would count as
            // a circle.
            if (found != byFoldedName.end() && found->second != index) {
                plugins[index].masters.push_back(found->second);
            }
        }
    }
    // Each round takes, in name order, the first plugin whose masters are all placed.
    std::vector<ModFile> ordered;
    std::vector<bool> placed(plugins.size(), false);
    // Each round starts again from the first name and either places one plugin or returns an
    // error, so the loop ends. With A.esp naming C.esm and B.esp naming nothing, the rounds take
    // B.esp, C.esm, then A.esp.
    while (ordered.size() < plugins.size()) {
        std::optional<std::size_t> ready;
        for (std::size_t index = 0; index < plugins.size() && !ready; ++index) {
            if (!placed[index] && std::ranges::all_of(plugins[index].masters,
                                                      [&](std::size_t m) { return placed[m]; })) {
                ready = index;
            }
        }
        if (!ready) {
            const auto first =
                static_cast<std::size_t>(std::ranges::find(placed, false) - placed.begin());
            return Error::masterCycle(folder, circleFrom(plugins, first, placed));
        }
        placed[*ready] = true;
        ordered.push_back(plugins[*ready].file);
    }
    return ordered;
}

// The files of texts under the folder (symbolic links not followed), in path order.
Result<std::vector<ModFile>> textFilesUnder(const fs::path& folder) {
    std::vector<ModFile> found;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        // is_regular_file follows a link to its target, so links to files need the second test.
        if (!entry->is_regular_file(ignored) || entry->is_symlink(ignored)) {
            continue;
        }
        if (const DocumentKind* kind = englishFileKind(entry->path())) {
            // The path within the folder is kept for the output, so that files of the same name in
            // different subfolders do not collide.
            const fs::path relative = entry->path().lexically_relative(folder);
            found.push_back({.kind = ModFileKind::Texts,
                             .source = entry->path(),
                             .output = frenchFileBeside(*kind, relative),
                             .name = relative.generic_string(),
                             .document = kind});
        }
    }
    if (error) {
        return Error::cannotOpen(folder, error.message());
    }
    std::ranges::sort(found, {}, &ModFile::source);
    return found;
}

// One step of the scan: the files of one kind, in the order of their translation.
struct ModFileScan {
    ModFileKind kind;
    Result<std::vector<ModFile>> (*find)(const fs::path& folder);
};

// The order of the rows is the order of the result. A kind added here needs a row in kWork of
// ModOperation.cpp too, as workOf uses what it finds there without a test.
constexpr ModFileScan kScans[] = {
    {.kind = ModFileKind::Plugin, .find = pluginsInMasterOrder},
    {.kind = ModFileKind::Texts, .find = textFilesUnder},
};

} // namespace

bool isPluginFileName(std::string_view name) {
    const std::string folded = foldAsciiCase(name);
    return std::ranges::any_of(std::initializer_list<std::string_view>{".esp", ".esm", ".omwaddon"},
                               [&](std::string_view extension) {
                                   // The name must be longer than the extension: a file called
                                   // just ".esp" is not a plugin.
                                   return folded.size() > extension.size() &&
                                          folded.ends_with(extension);
                               });
}

Result<std::vector<ModFile>> modFiles(const fs::path& folder) {
    std::vector<ModFile> files;
    for (const ModFileScan& scan : kScans) {
        Result<std::vector<ModFile>> found = scan.find(folder);
        if (!found) {
            return found.error();
        }
        std::ranges::move(*found, std::back_inserter(files));
    }
    // A step that finds no file returns an empty list, not an error, so a mod with only texts or
    // only plugins passes; only a folder where all steps came back empty is refused.
    if (files.empty()) {
        return Error::nothingToTranslate(folder);
    }
    return files;
}

} // namespace tradorel
