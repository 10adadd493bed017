/*
 * Gathers the results of a plugin check in two stages. The first works on a private record store
 * split from the file and reads only the paths of the shared state: it resolves the masters,
 * builds the dictionary indexes, then looks for unresolved cells, lost topic links and font
 * misses. The second loads the plugin into the shared state, and the consistency of names is taken
 * from that state. An error in either stage is returned in place of the report.
 */
#include "app/CheckOperation.h"

#include "dictionary/CategoryTable.h"
#include "dictionary/LongTextKinds.h"
#include "format/PluginReader.h"
#include "format/WholeFile.h"
#include "translation/LoadPlugin.h"

#include <algorithm>

namespace tradorel {
namespace {

DictionaryIndex existingDictionary(const std::filesystem::path& file) {
    // A file that gives no bytes is indexed as empty text, so the check goes on without that
    // dictionary.
    return DictionaryIndex::fromBytes(readExistingFile(file).value_or(std::string{}));
}

} // namespace

Result<CheckReport> checkPlugin(Workspace& state, const std::filesystem::path& plugin,
                                const std::filesystem::path& mastersFolder,
                                const StatusSink& status, PluginBytes bytes) {
    const HomePaths& paths = state.paths;
    // The plugin as it is on disk: a load would translate its cell names first.
    RecordStore store;
    // A refusal here comes before the load, so `state` is left as it was.
    if (auto error = readPluginIntoStore(plugin, store)) {
        return *error;
    }
    CheckReport report;
    report.masters = readMastersOf(store, mastersFolder);
    const DictionaryIndex cells = existingDictionary(paths.cellDictionary());
    // The database serves only for names that come from masters, so a plugin that names none does
    // not read it.
    const DictionaryIndex database =
        report.masters.empty() ? DictionaryIndex{} : existingDictionary(paths.externalDatabase());
    const DictionaryIndex topicDictionary =
        existingDictionary(paths.dataFile(topicCategory().dictionaryFile));
    report.unresolved = findUnresolvedCellReferences(
        store, cells, cellsKnownFromMasters(report.masters, {&cells, &database}));
    // Topic links the translation of a line of dialogue dropped.
    const std::vector<TopicName> topics = topicNames(
        topicsKnownFromMasters(report.masters, {&database, &topicDictionary}), topicDictionary);
    report.lost = findLostLinks(
        store,
        TripleIndex::fromBytes(
            readExistingFile(paths.dataFile(longTextKind(TextEntries::Responses).dictionaryFile))
                .value_or(std::string{})),
        topics);
    report.gameFont = findGameFontMisses(store);
    // Must stay after the checks on `store` and before consistencyOf, which reads the rows and
    // texts this load puts in `state`.
    if (auto error = loadAndConvert(state, plugin, status, bytes)) {
        return *error;
    }
    report.consistency = consistencyOf(state);
    // A topic's name dropped from a line is told once, as a lost link.
    std::erase_if(report.consistency.missing, [&report](const MissingName& missing) {
        // Both conditions are needed: the same topic may be lost in one record and missing for
        // another reason in a second one, which is still told.
        return std::ranges::any_of(report.lost, [&missing](const LostLink& link) {
            return link.record == missing.record &&
                   std::ranges::find(missing.french, link.topic) != missing.french.end();
        });
    });
    return report;
}

} // namespace tradorel
