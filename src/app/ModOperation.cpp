#include "app/ModOperation.h"

#include "app/WorkLeft.h"
#include "format/AsciiCase.h"
#include "format/AtomicFile.h"
#include "format/StagingFolder.h"
#include "translation/DocumentMemory.h"
#include "translation/DocumentTranslation.h"
#include "translation/LoadPlugin.h"
#include "translation/MasterFiles.h"

#include <algorithm>
#include <map>

namespace tradorel {
namespace {

namespace fs = std::filesystem;

fs::path resolved(const fs::path& path) {
    std::error_code ignored;
    fs::path full = fs::weakly_canonical(fs::absolute(path, ignored), ignored);
    return full.empty() ? fs::absolute(path, ignored).lexically_normal() : full;
}

// True when `path` is `folder` or lies inside it (both resolved).
bool within(const fs::path& path, const fs::path& folder) {
    const auto [end, rest] = std::ranges::mismatch(folder, path);
    return end == folder.end() || (std::next(end) == folder.end() && end->empty());
}

// The sizes of a plugin of the folder that others may name as their master: its English file's,
// and its translation's.
struct MasterSizes {
    std::uint64_t english = 0;
    std::uint64_t translated = 0;
};

// Gives each DATA naming a translated master of the folder that master's new size, where it
// held the English one; the others are kept and told.
void followMasterSizes(RecordStore& plugin, const std::map<std::string, MasterSizes>& translated,
                       ModFileOutcome& outcome) {
    for (const MasterEntry& master : masterEntries(plugin)) {
        const auto found = translated.find(foldAsciiCase(master.name));
        if (found == translated.end() || !master.recordedSize) {
            continue;
        }
        if (*master.recordedSize == found->second.english) {
            if (found->second.translated != found->second.english) {
                recordMasterSize(plugin, master, found->second.translated);
            }
        } else {
            outcome.keptMasterSizes.push_back(
                {master.name, *master.recordedSize, found->second.english});
        }
    }
}

RowCounts countNames(const LoadedPlugin& plugin) {
    RowCounts counts;
    for (const TranslationList& list : plugin.lists) {
        counts += countRows(list);
    }
    return counts;
}

std::optional<Error> fileSizeOf(const fs::path& file, std::uint64_t& size) {
    std::error_code error;
    size = fs::file_size(file, error);
    if (error) {
        return Error::cannotOpen(file, error.message());
    }
    return std::nullopt;
}

// What the files of one run share: the request and the steps, the workspace the plugins are
// translated on, the staging folder and the sizes of the plugins translated so far.
struct ModRun {
    const AppState& state;
    const ModRequest& request;
    const ModSteps& steps;
    const StatusSink& status;
    fs::path staging;
    AppState work;
    std::map<std::string, MasterSizes> translated; // by folded file name
    bool stopped = false;                          // a step stopped the work
};

// A plugin: loaded, its masters' sizes followed, the step before its save, saved into the
// staging folder.
std::optional<Error> translatePlugin(ModRun& run, const ModFile& file, ModFileOutcome& done) {
    AppState& work = run.work;
    if (auto error = loadAndConvert(work, file.source, run.status, run.request.bytes)) {
        return error;
    }
    followMasterSizes(work.plugin.store, run.translated, done);
    if (run.steps.beforeSave && !run.steps.beforeSave(work, file)) {
        run.stopped = true;
        return std::nullopt;
    }
    const fs::path target = run.staging / file.output;
    const SaveOutcome saved = saveLoadedPlugin(work, target, run.request.save, run.status,
                                               [&](const SavePreparation& preparation) {
                                                   if (run.steps.prepared) {
                                                       run.steps.prepared(file, preparation);
                                                   }
                                               });
    if (saved.error && saved.error->kind == ErrorKind::DatabaseNotWritten) {
        // A plugin saved without its database is no good either: the plugins after it would not
        // find the names it recorded. Nothing of the mod will be in place, so the error is the
        // database's alone.
        return Error::cannotWrite(run.state.paths.externalDatabase(), *saved.error);
    }
    if (saved.error) {
        return saved.error;
    }
    done.names = countNames(work.plugin);
    done.texts = countAllTexts(work);
    done.compiledScriptsChanged = saved.summary.compiledScriptsChanged;
    done.scriptsToRecompile = saved.summary.scriptsToRecompile;
    // Any plugin of the folder may be another's master, a master file or not.
    MasterSizes sizes;
    if (auto error = fileSizeOf(file.source, sizes.english)) {
        return error;
    }
    if (auto error = fileSizeOf(target, sizes.translated)) {
        return error;
    }
    run.translated.insert_or_assign(foldAsciiCase(file.output.filename().string()), sizes);
    return std::nullopt;
}

// A plugin in place: checked against the output folder, its masters looked for there.
void checkPluginOutput(ModRun& run, const ModFile& file, ModFileOutcome& done) {
    const fs::path& folder = run.request.outputFolder;
    Result<CheckReport> report =
        checkPlugin(run.work, folder / file.output, folder, {}, run.request.bytes);
    if (report) {
        done.check = std::move(*report);
    } else {
        done.checkError = report.error();
    }
}

// A file of texts: read, translated from the dictionary of its kind (and the memory), the same
// English filled when asked, written into the staging folder.
std::optional<Error> translateTexts(ModRun& run, const ModFile& file, ModFileOutcome& done) {
    Result<TextDocument> document = readTextDocument(*file.document, file.source);
    if (!document) {
        return document.error();
    }
    DocumentTranslation translation = translateDocument(*document, run.state.paths);
    done.refusedTexts = std::move(translation.refused);
    if (run.steps.beforeTextsWrite && !run.steps.beforeTextsWrite(*document, file)) {
        run.stopped = true;
        return std::nullopt;
    }
    if (run.request.save.fillIdentical) {
        fillIdenticalDocumentTexts(*document, TextMemory::read(run.state.paths));
    }
    const fs::path target = run.staging / file.output;
    std::error_code ignored;
    fs::create_directories(target.parent_path(), ignored);
    if (auto error = writeTranslatedDocument(*document, target, run.state.paths)) {
        return error;
    }
    std::vector<Notice> notices;
    const Result<int> remembered = rememberDocumentTexts(*document, run.state.paths, notices);
    reportNotices(run.status, notices);
    if (!remembered) {
        return remembered.error();
    }
    const DocumentTranslation counts = documentCounts(*document);
    done.texts = RowCounts{.rows = counts.texts,
                           .translated = counts.translated,
                           .toDo = counts.texts - counts.translated};
    return std::nullopt;
}

// What each kind of file goes through: its translation into the staging folder, then, once
// every file is in place, its check (none for a kind that names no cell).
struct ModFileWork {
    ModFileKind kind;
    std::optional<Error> (*translate)(ModRun& run, const ModFile& file, ModFileOutcome& done);
    void (*check)(ModRun& run, const ModFile& file, ModFileOutcome& done);
};

constexpr ModFileWork kWork[] = {
    {.kind = ModFileKind::Plugin, .translate = translatePlugin, .check = checkPluginOutput},
    {.kind = ModFileKind::Texts, .translate = translateTexts, .check = nullptr},
};

const ModFileWork& workOf(ModFileKind kind) {
    return *std::ranges::find(kWork, kind, &ModFileWork::kind);
}

} // namespace

bool ModOutcome::checksFoundSomething() const {
    return std::ranges::any_of(files, [](const ModFileOutcome& file) {
        return !file.check.unresolved.empty() || !file.check.lost.empty();
    });
}

std::optional<Error> refuseModOutput(const ModRequest& request, const HomePaths& paths) {
    const fs::path output = resolved(request.outputFolder);
    if (within(output, resolved(request.modFolder))) {
        return Error::outputIsModFolder(request.outputFolder);
    }
    for (const fs::path& folder : {paths.home, paths.configFolder, paths.shareFolder}) {
        if (!folder.empty() && output == resolved(folder)) {
            return Error::outputFolderOfHome(request.outputFolder);
        }
    }
    for (const fs::path& folder : {paths.dataFolder(), paths.userFolder()}) {
        if (within(output, resolved(folder))) {
            return Error::outputFolderOfHome(request.outputFolder);
        }
    }
    return std::nullopt;
}

ModOutcome translateMod(const AppState& state, const ModRequest& request,
                        const std::vector<ModFile>& files, const ModSteps& steps,
                        const StatusSink& status) {
    ModOutcome outcome;
    if ((outcome.error = refuseModOutput(request, state.paths))) {
        return outcome;
    }
    Result<StagingFolder> staging = StagingFolder::beside(request.outputFolder);
    if (!staging) {
        outcome.error = staging.error();
        return outcome;
    }
    // A folder or a pipe where an output goes is refused before any work.
    for (const ModFile& file : files) {
        if ((outcome.error = refuseSpecialFile(request.outputFolder / file.output))) {
            return outcome;
        }
    }
    if (steps.agreeToMasterChange &&
        std::ranges::any_of(files, [](const ModFile& file) { return file.isMaster; }) &&
        !steps.agreeToMasterChange()) {
        outcome.stopped = true;
        return outcome;
    }

    ModRun run{state, request, steps, status, staging->path()};
    // A workspace of its own: the plugin loaded in the window stays as it is.
    run.work.paths = state.paths;
    run.work.settings = state.settings;
    run.work.mastersChangeable = true;
    std::vector<fs::path> written;
    for (const ModFile& file : files) {
        ModFileOutcome& done = outcome.files.emplace_back();
        done.name = file.name;
        if (steps.starting) {
            steps.starting(file);
        }
        report(status, ProgressStep{Phase::File, static_cast<std::int32_t>(outcome.files.size()),
                                    static_cast<std::int32_t>(files.size()), file.name});
        if ((outcome.error = workOf(file.kind).translate(run, file, done)) || run.stopped) {
            outcome.stopped = run.stopped;
            return outcome;
        }
        written.push_back(file.output);
    }
    // The last plugin read goes before the files are moved.
    run.work.plugin = LoadedPlugin{};
    if ((outcome.error = staging->moveInto(request.outputFolder, written))) {
        return outcome;
    }
    for (std::size_t index = 0; index < files.size(); ++index) {
        if (const auto check = workOf(files[index].kind).check) {
            check(run, files[index], outcome.files[index]);
        }
    }
    return outcome;
}

ModOutcome translateMod(const AppState& state, const ModRequest& request, const ModSteps& steps,
                        const StatusSink& status) {
    Result<std::vector<ModFile>> files = modFiles(request.modFolder);
    if (!files) {
        ModOutcome outcome;
        outcome.error = files.error();
        return outcome;
    }
    return translateMod(state, request, *files, steps, status);
}

} // namespace tradorel
