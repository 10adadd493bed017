#pragma once

// The translation of a whole mod, as the window's "Traduire un mod..." and the command line's
// translate-mod do it: every file of the mod's folder translated with the same home into an
// output folder, masters first, then every plugin checked against the others.

#include "app/AppState.h"
#include "app/CheckOperation.h"
#include "app/ModFiles.h"
#include "app/RowCounts.h"
#include "app/SaveOperation.h"
#include "format/Error.h"
#include "format/PluginReader.h"
#include "format/Progress.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tradorel {

struct ModRequest {
    std::filesystem::path modFolder;
    std::filesystem::path outputFolder;
    SaveOptions save; // as for one plugin
    PluginBytes bytes = PluginBytes::Copied;
};

// What the programs do between the steps: each may stop the whole, and nothing is written then.
struct ModSteps {
    // Once, before any file, when the mod holds a master (which will change): true to go on.
    std::function<bool()> agreeToMasterChange;
    // Before each file (the command line names it in the notices of its load and save).
    std::function<void(const ModFile& file)> starting;
    // After each plugin's load, before its save (the command line applies its edits files
    // there): false to stop, once the step has said why.
    std::function<bool(AppState& work, const ModFile& file)> beforeSave;
    // After each file of texts is translated, before it is written (the command line applies
    // its texts file there): false to stop, once the step has said why.
    std::function<bool(TextDocument& document, const ModFile& file)> beforeTextsWrite;
    // What the work before each plugin's save did (SaveOperation.h).
    std::function<void(const ModFile& file, const SavePreparation& done)> prepared;
};

// A dependent's DATA that did not hold the English master's size: kept as it was.
struct KeptMasterSize {
    std::string master;
    std::uint64_t recorded = 0;
    std::uint64_t englishSize = 0;
};

// One file of the summary.
struct ModFileOutcome {
    std::string name;
    RowCounts names;
    RowCounts texts;
    int compiledScriptsChanged = 0;
    std::vector<ScriptToRecompile> scriptsToRecompile; // IDs Windows-1252, with why
    std::vector<KeptMasterSize> keptMasterSizes;
    // For a file of texts: the dictionary's French texts that may not stand for their English
    // (left in English).
    std::vector<Error> refusedTexts;
    // The check of the output against the other outputs (an empty report when it could not be
    // read, `checkError` then says why).
    CheckReport check;
    std::optional<Error> checkError;
};

struct ModOutcome {
    std::optional<Error> error; // what stopped the translation: nothing was written
    bool stopped = false;       // a step stopped it: nothing was written
    std::vector<ModFileOutcome> files;

    bool written() const { return !error && !stopped; }
    // True when a check found a reference to an unknown cell or a lost topic link.
    bool checksFoundSomething() const;
};

// Refuses an output folder that is the mod's folder or inside it (OutputIsModFolder), or a
// folder of the home: the home itself, its configuration or shared folder, its data/ or
// dataextra/ or a folder inside those (OutputFolderOfHome). Symbolic links followed.
std::optional<Error> refuseModOutput(const ModRequest& request, const HomePaths& paths);

// Translates the files of the mod (modFiles) into the output folder, each under its own name,
// with the home of `state` and masters allowed to change, on a workspace of its own (the plugin
// loaded in `state` stays). Each plugin is loaded, the DATA after each MAST naming a master of
// the folder takes the translated master's size where it held the English master's size,
// `steps.beforeSave` runs, then the plugin is saved with `request.save`. Everything is written
// into a staging folder beside the output folder and moved into it once every file is saved
// (StagingFolder): a file that cannot be read or saved stops the whole, and the output folder
// is left as it was. The home's external database is written by each save, as for one plugin:
// when the work stops, it keeps what the saves before had recorded. Last, each plugin written is
// checked against the output folder (checkPlugin, which loads it on the same workspace). `status`
// gets each file's name (a File step) and the steps of its load and save.
ModOutcome translateMod(const AppState& state, const ModRequest& request,
                        const std::vector<ModFile>& files, const ModSteps& steps = {},
                        const StatusSink& status = {});

// The same, the files found by modFiles.
ModOutcome translateMod(const AppState& state, const ModRequest& request,
                        const ModSteps& steps = {}, const StatusSink& status = {});

} // namespace tradorel
