#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/Tsv.h"
#include "dictionary/LongTextKinds.h"
#include "format/DatLayout.h"
#include "format/Messages.h"
#include "format/PluginReader.h"
#include "format/WholeFile.h"
#include "translation/CellReferenceCheck.h"
#include "translation/TopicLinks.h"

#include <ostream>

namespace tradorel::cli {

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
    const DictionaryIndex cells = DictionaryIndex::fromBytes(
        readExistingFile(context.state.paths.cellDictionary()).value_or(std::string{}));
    const std::vector<UnresolvedCellReference> unresolved =
        findUnresolvedCellReferences(store, cells);

    std::ostream& out = context.out;
    out << "record\ttag\tid\ttext\n";
    for (const UnresolvedCellReference& reference : unresolved) {
        out << tsvField(reference.recordTag) << '\t' << tsvField(reference.subrecordTag) << '\t'
            << tsvField(reference.id) << '\t' << tsvField(reference.text) << '\n';
    }
    // Topic links the translation of a line of dialogue dropped.
    const HomePaths& paths = context.state.paths;
    const std::vector<TopicName> topics = topicNames(
        {},
        DictionaryIndex::fromBytes(readExistingFile(paths.dataFile(topicCategory().dictionaryFile))
                                       .value_or(std::string{})));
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
