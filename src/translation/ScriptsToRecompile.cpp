/*
 * Foretells which scripts a save would leave to recompile, without changing a record. Rename pairs
 * for cells and topics are gathered from the plugin's rows and the dictionaries, then applied to a
 * copy of each script's current source. The result is compared with the source as loaded, and
 * where it differs, the loaded compiled data is tried against it.
 */
#include "translation/ScriptsToRecompile.h"

#include "dictionary/CategoryTable.h"
#include "dictionary/ScriptTexts.h"
#include "format/DatFile.h"
#include "format/RecordAccess.h"
#include "translation/CellReferences.h"
#include "translation/ScriptArguments.h"

namespace tradorel {
namespace {

std::string renamed(std::string source, ScriptStringKind kind, const RenameLookup& names) {
    std::optional<std::string> rewritten = rewriteScriptStrings(
        source, kind, [&names](std::string_view name) { return names.find(name); });
    // Nothing from the rewrite means no argument changed, and the source is given back as it was.
    return rewritten ? std::move(*rewritten) : source;
}

} // namespace

std::string topicRenamePairs(const Workspace& state, DictionarySet& dictionaries) {
    std::string pairs;
    const Category& topics = topicCategory();
    for (const Row& row : state.plugin.lists[static_cast<std::size_t>(topics.index)]) {
        // A row without an English name gives no pair, having nothing to look up.
        if (!row.nomVo.empty() && row.nomVo != row.nomVf) {
            appendPair(pairs, row.nomVo, row.nomVf);
        }
    }
    if (const DictionaryIndex* dictionary =
            dictionaries.existingDictionary(topics.dictionaryFile)) {
        // The dictionary's bytes are joined straight on to the rows' pairs, both being read as one
        // run of entries by RenameLookup::fromPairs.
        pairs += dictionary->bytes();
    }
    return pairs;
}

std::vector<ScriptToRecompile> scriptsASaveWouldList(const Workspace& state,
                                                     DictionarySet& dictionaries) {
    std::string cellPairs;
    for (const Row& row : state.plugin.lists[kCellTab]) {
        if (row.nomVf != row.nomVo) {
            appendPair(cellPairs, row.nomVo, row.nomVf);
        }
    }
    if (const DictionaryIndex* cells = dictionaries.existingDictionary(kCellDictionaryFile)) {
        cellPairs += cells->bytes();
    }
    const RenameLookup cells = RenameLookup::fromPairs(cellPairs);
    const RenameLookup topics = RenameLookup::fromPairs(topicRenamePairs(state, dictionaries));
    const RecordStore& store = state.plugin.store;
    std::vector<ScriptToRecompile> scripts;
    for (std::int32_t record = 0; record <= store.lastRecordNumber(); ++record) {
        if (recordTagCode(store, record) != tagCode("SCPT")) {
            continue;
        }
        // The loaded block pairs the source with the compiled data the plugin came with; the
        // current block may already hold texts stored since.
        const std::string_view loaded = store.loadedBlock(record);
        const std::optional<std::string_view> loadedSource = subrecordDataIn(loaded, "SCTX");
        const std::optional<std::string_view> current =
            subrecordDataIn(store.block(record), "SCTX");
        if (!loadedSource || !current) {
            continue;
        }
        // The two passes touch arguments of different kinds, so a name put in by the first is not
        // renamed again by the second.
        const std::string source =
            renamed(renamed(std::string(*current), ScriptStringKind::CellName, cells),
                    ScriptStringKind::Topic, topics);
        if (source == *loadedSource) {
            continue;
        }
        // A script without SCDT is passed on with empty compiled data rather than skipped.
        const auto followed = followCompiledData(
            *loadedSource, subrecordDataIn(loaded, "SCDT").value_or(std::string_view{}), source);
        // Any other outcome means the compiled data could follow the source, so the script is not
        // listed.
        if (const UnfollowedReason* reason = std::get_if<UnfollowedReason>(&followed)) {
            scripts.push_back({scriptName(store, record), *reason});
        }
    }
    return scripts;
}

} // namespace tradorel
