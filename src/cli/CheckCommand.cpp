#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/Tsv.h"
#include "format/DatLayout.h"
#include "format/Messages.h"
#include "format/PluginReader.h"
#include "format/WholeFile.h"
#include "translation/CellReferenceCheck.h"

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
    if (const int code = finishOutput(context); code != kSuccess) {
        return code;
    }
    context.err << unresolvedCellReferencesMessage(static_cast<int>(unresolved.size())) << '\n';
    return unresolved.empty() ? kSuccess : kUnresolvedReferences;
}

} // namespace tradorel::cli
