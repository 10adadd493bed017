#pragma once

#include "format/AtomicFile.h"
#include "format/Error.h"
#include "format/GameFont.h"
#include "format/Progress.h"
#include "translation/CompiledScript.h"
#include "translation/RecordWalk.h"
#include "translation/Workspace.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// What a save did, for a summary line.
struct SaveSummary {
    int editedRows = 0;   // rows "*" written into their records
    int recordedRows = 0; // pairs written to the external database
    int gameSettingsTranslated = 0;
    int textsRemembered = 0;     // entries written to the memory of texts
    int referencesRewritten = 0; // door destinations, dialogue, conditions, script arguments
    // The scripts whose source changed and whose compiled data, which the original engine
    // runs, could not follow it (CompiledScript.h): they must be recompiled in the game's
    // editor. In record order.
    std::vector<ScriptToRecompile> scriptsToRecompile;
    // Scripts whose compiled data the save made follow their changed source.
    int compiledScriptsChanged = 0;
};

// Saves the loaded plugin to `target`: writes the edited names into their records, translates
// game settings, carries cell names into the records that name them, then writes every block in
// order ("Sauvegarde Bloc : i / N"), and last rebuilds the external database from the rows
// (followed by the earlier entries of names the plugin does not hold), under the home's lock.
// A damaged dictionary file is used up to its damage and reported at the end (a `Phase::Notice`
// step); a damaged external database is kept under a name of its own first, and what can be
// read of it kept. A target that is no regular file or is a file of the home is refused before
// anything changes (refuseSaveTarget). The file is written beside the target and put in its
// place only when complete, so a failure leaves the target as it was, and the database too, and
// is returned; when only the database could not be written, the error says so
// (DatabaseNotWritten) and the plugin is saved.
// Without the home's lock (a network folder without locks), or when the database's write
// fails, the error says so (DatabaseNotWritten) and the plugin is saved. A file put in place
// whose sync failed gives a NotSynced error, the database written all the same. `calls` are
// the system's unless a test gives its own.
// With `characters` GameFont, the names and the texts a player reads are written in the
// characters the game's fonts draw (GameFont.h), before their lengths are counted, and the
// references, the topic arguments and the game settings take the names so written; the rows and
// the external database keep what was typed, the records hold what was written.
// Under the same lock, every long text the save stores or applies is recorded in the memory of
// texts (rememberTexts), merged with what the memory's file holds; a memory that could not be
// written is told as MemoryNotWritten.
// The records are walked on `threads` (RecordWalk.h): the file written is the same for any count.
std::optional<Error> savePlugin(Workspace& state, const std::filesystem::path& target,
                                const StatusSink& status = {}, SaveSummary* summary = nullptr,
                                const DurableWriteCalls& calls = {},
                                WrittenCharacters characters = WrittenCharacters::AsTyped,
                                WalkThreads threads = WalkThreads::ofThisMachine());

// True when the outcome of savePlugin means the plugin was written.
inline bool pluginWasSaved(const std::optional<Error>& outcome) {
    return !outcome || outcome->kind == ErrorKind::DatabaseNotWritten ||
           outcome->kind == ErrorKind::NotSynced || outcome->kind == ErrorKind::MemoryNotWritten;
}

// The path "Sauvegarder comme..." writes to: every ".esp" (exact case) taken out of the file
// name, then ".esp" appended; the folder stays as chosen. A master's save gives ".esm" instead.
std::filesystem::path normaliseSaveAsPath(const std::filesystem::path& chosen,
                                          std::string_view extension = ".esp");

} // namespace tradorel
