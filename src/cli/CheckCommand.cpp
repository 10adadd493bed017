#include "catalogue/CliTexts.h"
#include "catalogue/Messages.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/Tsv.h"
#include "dictionary/LongTextKinds.h"
#include "format/Cp1252.h"
#include "format/DatLayout.h"
#include "format/PluginReader.h"
#include "format/WholeFile.h"
#include "translation/CellReferenceCheck.h"
#include "translation/MasterFiles.h"
#include "translation/TopicLinks.h"

#include <ostream>

namespace tradorel::cli {
namespace {

DictionaryIndex existingDictionary(const std::filesystem::path& file) {
    return DictionaryIndex::fromBytes(readExistingFile(file).value_or(std::string{}));
}

// The masters of the plugin, from --masters DIR or else from the plugin's own folder; says on
// standard error which were read and which not.
std::vector<MasterLookup> readMasters(CommandContext& context, const RecordStore& store) {
    const std::filesystem::path plugin = context.arguments.words[1];
    const std::filesystem::path folder =
        context.arguments.value("--masters")
            .value_or(plugin.has_parent_path() ? plugin.parent_path() : std::filesystem::path("."));
    std::vector<MasterLookup> masters = readMastersOf(store, folder);
    for (const MasterLookup& master : masters) {
        if (master.error) {
            context.err << displayText(userMessage(*master.error)) << '\n';
        } else if (master.read()) {
            context.err << cli_text::masterRead(cp1252ToUtf8(master.name), master.cells.size(),
                                                master.topics.size())
                        << '\n';
        } else {
            context.err << cli_text::masterNotFound(cp1252ToUtf8(master.name)) << '\n';
        }
    }
    return masters;
}

} // namespace

int checkCommand(CommandContext& context) {
    if (context.arguments.words.size() != 2) {
        context.err << "tradorel-cli: check takes one plugin file (see --help)\n";
        return kUsageError;
    }
    // The plugin as it is on disk: a load would translate its cell names first.
    RecordStore store;
    if (auto error = readPluginIntoStore(context.arguments.words[1], store)) {
        context.err << displayText(userMessage(*error)) << '\n';
        return kRefusedPlugin;
    }
    const HomePaths& paths = context.state.paths;
    const DictionaryIndex cells = existingDictionary(paths.cellDictionary());
    // A master's cells and topics are known by the names it holds and by the names the home
    // gives them: its dictionaries and the database a translation of the master recorded.
    const std::vector<MasterLookup> masters = readMasters(context, store);
    const DictionaryIndex database =
        masters.empty() ? DictionaryIndex{} : existingDictionary(paths.externalDatabase());
    const DictionaryIndex topicDictionary =
        existingDictionary(paths.dataFile(topicCategory().dictionaryFile));
    const std::vector<UnresolvedCellReference> unresolved = findUnresolvedCellReferences(
        store, cells, cellsKnownFromMasters(masters, {&cells, &database}));

    std::ostream& out = context.out;
    out << "record\ttag\tid\ttext\n";
    for (const UnresolvedCellReference& reference : unresolved) {
        out << tsvField(reference.recordTag) << '\t' << tsvField(reference.subrecordTag) << '\t'
            << tsvField(reference.id) << '\t' << tsvField(reference.text) << '\n';
    }
    // Topic links the translation of a line of dialogue dropped.
    const std::vector<TopicName> topics =
        topicNames(topicsKnownFromMasters(masters, {&database, &topicDictionary}), topicDictionary);
    const std::vector<LostLink> lost = findLostLinks(
        store,
        TripleIndex::fromBytes(
            readExistingFile(paths.dataFile(longTextKind(TextEntries::Responses).dictionaryFile))
                .value_or(std::string{})),
        topics);
    for (const LostLink& link : lost) {
        out << "INFO\tNAME\t" << tsvField(link.key) << '\t'
            << cli_text::lostLink(tsvField(link.topic)) << '\n';
    }
    if (const int code = finishOutput(context); code != kSuccess) {
        return code;
    }
    context.err << unresolvedCellReferencesMessage(static_cast<int>(unresolved.size())) << '\n';
    if (!lost.empty()) {
        context.err << cli_text::lostLinks(lost.size()) << '\n';
    }
    if (!unresolved.empty()) {
        return kUnresolvedReferences;
    }
    return lost.empty() ? kSuccess : kLostTopicLinks;
}

} // namespace tradorel::cli
