#include "translation/SavePlugin.h"

#include "dictionary/DictionarySet.h"
#include "dictionary/ExternalDatabase.h"
#include "format/AtomicFile.h"
#include "format/DatFile.h"
#include "format/DatLayout.h"
#include "format/WholeFile.h"
#include "translation/GameFontSave.h"
#include "translation/GameSettings.h"
#include "translation/LongText.h"
#include "translation/MasterRule.h"
#include "translation/Propagation.h"
#include "translation/RecordWalk.h"
#include "translation/RememberedTexts.h"
#include "translation/RowPass.h"
#include "translation/SaveTarget.h"
#include "translation/ScriptsToRecompile.h"
#include "translation/TopicReferences.h"

#include <algorithm>
#include <iterator>
#include <ostream>

namespace tradorel {
namespace {

// The records of `share` written to `out`.
void writeShare(const RecordStore& store, const WorkShare& share, FileWriter& out,
                const StatusSink& status) {
    const std::int32_t last = store.lastRecordNumber();
    const bool progress = wantsProgress(status);
    // Unchanged records go out straight from the buffer the plugin was read into, in runs,
    // or from the plugin's file to the new file when the buffer is a mapping of it.
    store.writeRuns(
        share.first, share.last,
        [&](std::string_view bytes, std::int64_t fileOffset) {
            if (fileOffset >= 0) {
                out.copy(store.fileDescriptor(), fileOffset, bytes);
            } else {
                out.write(bytes);
            }
        },
        [&](std::int32_t record) {
            if (progress) {
                status(ProgressStep{Phase::Saving, record, last});
            }
        });
}

// The Nom VO of every row of the loaded plugin, or of its rows marked `only`: the names whose
// entries this save rewrites, and those it changes.
TextSet nomVosOf(const Workspace& state, std::optional<Marker> only = std::nullopt) {
    std::size_t rows = 0;
    for (const TranslationList& list : state.plugin.lists) {
        rows += list.size();
    }
    TextSet names(only ? 0 : rows);
    for (const TranslationList& list : state.plugin.lists) {
        for (const Row& row : list) {
            if (!only || row.marker == *only) {
                names.insert(row.nomVo);
            }
        }
    }
    return names;
}

// The external database a save writes: the loaded plugin's entries, then the entries of the
// database read now that the plugin does not rewrite, or that another save wrote since the
// load and this one does not change (mergedDatabase). A damaged database is read as far as it
// can be (before its damage, and after it where whole entries run to its end) and kept as it was
// under a name of its own before it is replaced.
struct MergedDatabase {
    std::string bytes;
    std::string known;            // the same without the entries kept for another save
    std::string previous;         // the database read, when damaged
    std::size_t entriesAfter = 0; // entries found again after its damage
    bool damaged = false;
    std::vector<Notice> notices; // what the user learns of it, once its copy is made
};

MergedDatabase mergeExternalDatabase(const HomePaths& paths, const RowPassResult& rows,
                                     std::string_view atLoad, const TextSet& rewritten,
                                     const TextSet& changed) {
    MergedDatabase merged;
    std::string previous = readExistingFile(paths.externalDatabase()).value_or(std::string{});
    std::string_view readable = previous;
    ReadableEntries found;
    if (const std::optional<DatBreak> cut = findBreak(previous, EntryShape::Pairs)) {
        found = readableEntries(previous, EntryShape::Pairs, *cut);
        readable = found.bytes;
        merged.damaged = true;
        merged.entriesAfter = found.entriesAfter;
    }
    MergedEntries entries = mergedDatabase({.ownEntries = rows.externalDatabase,
                                            .found = readable,
                                            .atLoad = atLoad,
                                            .rewritten = rewritten,
                                            .changed = changed});
    merged.bytes = std::move(entries.bytes);
    merged.known = std::move(entries.known);
    if (merged.damaged) {
        merged.previous = std::move(previous);
    }
    return merged;
}

// Writes the merged database, after keeping a damaged one's bytes, when the home's lock was
// taken. The plugin is saved by then: a failure says so.
std::optional<Error> writeExternalDatabase(const HomePaths& paths, MergedDatabase& merged,
                                           const ExternalDatabaseLock& lock,
                                           const DurableWriteCalls& calls) {
    const auto notWritten = [&paths](const Error& why) {
        return Error::databaseNotWritten(paths.externalDatabase(), why);
    };
    if (lock.error()) {
        return notWritten(*lock.error());
    }
    if (merged.damaged) {
        Result<std::filesystem::path> kept = keepDamagedDatabase(paths, merged.previous, calls);
        if (!kept) {
            return notWritten(kept.error());
        }
        merged.notices.push_back({.kind = NoticeKind::DamagedDatabase,
                                  .file = *kept,
                                  .count = static_cast<std::int64_t>(merged.entriesAfter)});
    }
    if (auto error = replaceExternalDatabase(paths, merged.bytes, calls)) {
        // In place but not synced: the system's word on it, as for the plugin.
        return error->kind == ErrorKind::NotSynced ? *error : notWritten(*error);
    }
    return std::nullopt;
}

// What the save's walk over the records reads, made before it: the game-setting dictionary
// (searched only), the settings whose string was stored by hand, the propagation dictionary,
// the cell and topic renames.
struct WalkInputs {
    const DictionaryIndex* gameSettings = nullptr; // none when no setting has a text
    DictionaryIndex gameSettingsWritten;           // in the game's font, when written so
    std::vector<std::int32_t> storedSettings;      // in record order
    DictionaryIndex propagation;
    RenameLookup cellNames;
    RenameLookup topicNames;
};

// Reads what the walk reads, in the order one save always reads its dictionary files: game
// settings, then the files the propagation dictionary is made of, then the topics.
void prepareWalk(WalkInputs& inputs, const Workspace& state, DictionarySet& dictionaries,
                 const RowPassResult& rows, std::string_view database,
                 WrittenCharacters characters) {
    const bool gameFont = characters == WrittenCharacters::GameFont;
    const RecordStore& store = state.plugin.store;
    inputs.gameSettings =
        anySettingHasText(store) ? &dictionaries.dictionary(kGameSettingFile) : nullptr;
    if (gameFont && inputs.gameSettings != nullptr) {
        inputs.gameSettingsWritten =
            DictionaryIndex::adopt(pairsInGameFont(inputs.gameSettings->bytes()));
        inputs.gameSettings = &inputs.gameSettingsWritten;
    }
    // A setting whose string was stored by hand keeps it.
    inputs.storedSettings =
        recordsWithTextChanged(state, longTextKind(TextEntries::GameSettings).textSubrecord);

    // The cell dictionary is appended after this save's renames, which creates it when it is
    // missing; without renames it is only copied, and a missing one stays missing.
    const DictionaryIndex* cells = rows.cellRenames.empty()
                                       ? dictionaries.existingDictionary(kCellDictionaryFile)
                                       : &dictionaries.dictionary(kCellDictionaryFile);
    const DictionaryIndex& regions = dictionaries.dictionary(kRegionDictionaryFile);
    // A damaged file joins the others with its whole entries only (as the set reads it), so
    // that its cut entry cannot swallow the start of the next file.
    PropagationSources sources{rows.translatedCells, rows.cellRenames,
                               cells != nullptr ? cells->bytes() : std::string_view{},
                               regions.bytes(), database};
    // The references take the names the records are given.
    std::string cellsWritten, regionsWritten, databaseWritten;
    if (gameFont) {
        cellsWritten = pairsInGameFont(sources.cells);
        regionsWritten = pairsInGameFont(sources.regions);
        databaseWritten = pairsInGameFont(sources.externalDatabase);
        sources.cells = cellsWritten;
        sources.regions = regionsWritten;
        sources.externalDatabase = databaseWritten;
    }
    // AddTopic follows the topics renamed, as the cell functions follow the cells.
    const std::string topicPairs = topicRenamePairs(state, dictionaries);
    inputs.topicNames =
        RenameLookup::fromPairs(gameFont ? pairsInGameFont(topicPairs) : topicPairs);
    runAtOnce(
        [&] { inputs.propagation = DictionaryIndex::adopt(buildPropagationDictionary(sources)); },
        [&] { inputs.cellNames = RenameLookup::fromPairs(cellPartOfPropagation(sources)); });
}

// What the save's walk counts, in each share and then joined in record order.
struct WalkCounts {
    PropagationResult references; // the cells' and the topics'
    int settings = 0;
    std::vector<ScriptToRecompile> scripts;
    int compiledChanged = 0;

    void add(WalkCounts&& later) {
        addPropagation(references, later.references);
        settings += later.settings;
        compiledChanged += later.compiledChanged;
        scripts.insert(scripts.end(), std::make_move_iterator(later.scripts.begin()),
                       std::make_move_iterator(later.scripts.end()));
    }
};

// The save's rule for each record once the rows are written: its cell names first, then its
// game setting, its AddTopic arguments, and last its compiled script data, once every string
// of its source is what this save writes.
class SaveRule {
  public:
    SaveRule(RecordStore& store, const WalkInputs& inputs, const StatusSink& status)
        : store_(store), inputs_(inputs), status_(status),
          cells_(store, inputs.propagation, inputs.cellNames) {}

    RecordUse visit(std::int32_t record) {
        // What the steps after the cells read of a record they pass comes in as it is read.
        const RecordUse use = cells_.visit(record);
        if (inputs_.gameSettings != nullptr &&
            !std::binary_search(inputs_.storedSettings.begin(), inputs_.storedSettings.end(),
                                record)) {
            counts_.settings +=
                convertGameSetting(store_, record, *inputs_.gameSettings, status_) ? 1 : 0;
        }
        renameTopicArgumentsOf(store_, record, inputs_.topicNames, counts_.references);
        if (!store_.unchanged(record) && recordTagCode(store_, record) == tagCode("SCPT")) {
            ScriptFollowing following = followScriptSource(store_, record);
            counts_.compiledChanged += following.compiledChanged ? 1 : 0;
            if (following.toRecompile) {
                counts_.scripts.push_back(std::move(*following.toRecompile));
            }
        }
        return use;
    }

    WalkCounts counts() && {
        addPropagation(counts_.references, cells_.result());
        return std::move(counts_);
    }

  private:
    RecordStore& store_;
    const WalkInputs& inputs_;
    const StatusSink& status_;
    CellPropagation cells_;
    WalkCounts counts_;
};

// The walk over the records, each share written to `out` (when given) on the calling thread as
// soon as it is walked, while the next ones are walked. Shares of about a megabyte of records:
// the write starts a megabyte after the walk instead of after all of it. Measured on the
// generated 100,000-record plugin (translate, medians of 21 alternating runs): 176 ms with
// shares of a megabyte, 178 ms with half, 179 ms with four and 192 ms with the walk done before
// the write.
WalkCounts walkAndWrite(RecordStore& store, const WalkInputs& inputs, FileWriter* out,
                        const StatusSink& status, WalkThreads threads) {
    RecordWalk walk(store, {.threads = threads,
                            .shareBytes = std::int64_t{1} << 20,
                            .progress = Phase::Linking,
                            .status = status});
    WalkCounts counts;
    for (SaveRule& share : walk.walkInOrder(
             [&](const ShareOfWalk&share) { return SaveRule(store, inputs, share.status); },
             [&](const WorkShare&share, const SaveRule&) {
                 if (out != nullptr) {
                     writeShare(store, share, *out, status);
                 }
             })) {
        counts.add(std::move(share).counts());
    }
    return counts;
}

// Writes the plugin beside the target and puts it in place. When the new file cannot even be
// made, the walk still runs, so that the records are as any save leaves them.
std::optional<Error> writePlugin(Workspace& state, const std::filesystem::path& target,
                                 const WalkInputs& inputs, const StatusSink& status,
                                 const DurableWriteCalls& calls, WalkThreads threads,
                                 WalkCounts& counts) {
    RecordStore& store = state.plugin.store;
    bool walked = false;
    std::optional<Error> error = writeFileAtomically(
        target,
        [&](FileWriter& out) {
            walked = true;
            counts = walkAndWrite(store, inputs, &out, status, threads);
            // Bytes copied from a plugin rewritten or cut short by another program meanwhile
            // are not the records: the output is not put in place.
            if (!store.isSourceUnchanged(state.plugin.path)) {
                out.abandon(Error::sourceChanged(state.plugin.path));
            }
        },
        calls);
    if (!walked) {
        counts = walkAndWrite(store, inputs, nullptr, status, threads);
    }
    return error;
}

// Once the plugin is in place (its sync may have failed): the database follows it, and the
// plugin's error is told unless the database's is worse; then the texts as written go to the
// memory of texts, under the same lock. Returns the save's outcome and the texts remembered.
std::optional<Error> recordAfterWrite(Workspace& state, std::optional<Error> error,
                                      MergedDatabase& merged, const ExternalDatabaseLock& lock,
                                      const DurableWriteCalls& calls, int& remembered) {
    const HomePaths& paths = state.paths;
    if (!error || error->kind == ErrorKind::NotSynced) {
        std::optional<Error> written = writeExternalDatabase(paths, merged, lock, calls);
        if (!written || written->kind == ErrorKind::NotSynced) {
            state.plugin.databaseAtLoad = std::move(merged.known);
        }
        if (written && (!error || written->kind == ErrorKind::DatabaseNotWritten)) {
            error = std::move(written);
        }
    }
    if (pluginWasSaved(error)) {
        Result<int> recorded = rememberTexts(state, merged.notices);
        if (!recorded) {
            if (!error) {
                error = recorded.error();
            }
        } else {
            remembered = *recorded;
        }
    }
    return error;
}

// The scripts a saved plugin leaves to recompile, told to the status.
void reportScriptsToRecompile(const StatusSink& status,
                              const std::vector<ScriptToRecompile>& scriptsToRecompile) {
    if (scriptsToRecompile.empty()) {
        return;
    }
    std::vector<Notice> scripts;
    for (const ScriptToRecompile& script : scriptsToRecompile) {
        scripts.push_back(scriptToRecompileNotice(script));
    }
    report(status, ProgressStep{Phase::ScriptsToRecompile,
                                static_cast<std::int32_t>(scriptsToRecompile.size()),
                                0,
                                {},
                                scripts});
}

} // namespace

std::optional<Error> savePlugin(Workspace& state, const std::filesystem::path& target,
                                const StatusSink& status, SaveSummary* summary,
                                const DurableWriteCalls& calls, WrittenCharacters characters,
                                WalkThreads threads) {
    if (auto refused = masterRefusal(state)) {
        return refused;
    }
    const HomePaths& paths = state.paths;
    if (auto refused = refuseSaveTarget(target, paths)) {
        return refused;
    }
    // The dictionaries the load read are taken again unless they changed on disk since.
    DictionarySet dictionaries = DictionarySet::reusing(paths, state.plugin.dictionaryFiles);

    // The user's translations first: the external database is rebuilt from the rows and keeps
    // what earlier saves recorded for other plugins. It is read and merged under the home's lock,
    // held until the new database is written, so that a save running at the same moment merges
    // this one's entries (or this one its). The new database is made here, since the propagation
    // reads it, and written only once the plugin is: a failed save leaves it as it was.
    // An entry another save wrote since the load is kept unless this save changes its name.
    const TextSet changed = nomVosOf(state, Marker::Edited);
    if (characters == WrittenCharacters::GameFont) {
        writeTextsInGameFont(state);
    }
    const RowPassResult rows = applyAndRecordRows(state, characters);
    // Without the lock the plugin is still written; the database is not, and the save says so.
    const ExternalDatabaseLock lock(paths, calls);
    MergedDatabase merged =
        mergeExternalDatabase(paths, rows, state.plugin.databaseAtLoad, nomVosOf(state), changed);

    WalkInputs inputs;
    prepareWalk(inputs, state, dictionaries, rows, merged.bytes, characters);
    // Scratch files of an interrupted earlier save have no use any more.
    deleteFile(paths.propagationDictionary());
    deleteFile(paths.cellRenameFile());

    WalkCounts counts;
    std::optional<Error> error = writePlugin(state, target, inputs, status, calls, threads, counts);
    int remembered = 0;
    error = recordAfterWrite(state, std::move(error), merged, lock, calls, remembered);
    if (pluginWasSaved(error)) {
        reportScriptsToRecompile(status, counts.scripts);
    }
    // Last, so that the status bar keeps showing it.
    dictionaries.reportDamage(status, std::move(merged.notices));
    if (error) {
        return error;
    }
    report(status, ProgressStep{Phase::File, 0, 0, target.filename().native()});
    if (summary != nullptr) {
        *summary = SaveSummary{.editedRows = rows.appliedRows,
                               .recordedRows = rows.recordedRows,
                               .gameSettingsTranslated = counts.settings,
                               .textsRemembered = remembered,
                               .referencesRewritten = counts.references.referencesRewritten,
                               .scriptsToRecompile = std::move(counts.scripts),
                               .compiledScriptsChanged = counts.compiledChanged};
    }
    return std::nullopt;
}

std::filesystem::path normaliseSaveAsPath(const std::filesystem::path& chosen,
                                          std::string_view extension) {
    std::string name = chosen.filename().string();
    std::string kept;
    for (std::size_t i = 0; i < name.size();) {
        if (name.compare(i, extension.size(), extension) == 0) {
            i += extension.size();
        } else {
            kept.push_back(name[i++]);
        }
    }
    return chosen.parent_path() / (kept + std::string(extension));
}

} // namespace tradorel
