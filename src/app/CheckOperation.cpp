#include "app/CheckOperation.h"

#include "dictionary/CategoryTable.h"
#include "dictionary/LongTextKinds.h"
#include "format/PluginReader.h"
#include "format/WholeFile.h"

namespace tradorel {
namespace {

DictionaryIndex existingDictionary(const std::filesystem::path& file) {
    return DictionaryIndex::fromBytes(readExistingFile(file).value_or(std::string{}));
}

} // namespace

Result<CheckReport> checkPlugin(const HomePaths& paths, const std::filesystem::path& plugin,
                                const std::filesystem::path& mastersFolder) {
    // The plugin as it is on disk: a load would translate its cell names first.
    RecordStore store;
    if (auto error = readPluginIntoStore(plugin, store)) {
        return *error;
    }
    CheckReport report;
    report.masters = readMastersOf(store, mastersFolder);
    const DictionaryIndex cells = existingDictionary(paths.cellDictionary());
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
    return report;
}

} // namespace tradorel
