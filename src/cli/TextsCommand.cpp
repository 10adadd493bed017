#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/DocumentCommands.h"
#include "cli/Tsv.h"
#include "translation/TextEntries.h"

#include <ostream>

namespace tradorel::cli {

int textsCommand(CommandContext& context) {
    if (context.arguments.words.size() != 2) {
        context.err << "tradorel-cli: texts takes one plugin file (see --help)\n";
        return kUsageError;
    }
    if (const DocumentKind* kind = documentKindOf(context.arguments.words[1])) {
        return documentTextsCommand(context, *kind, context.arguments.words[1]);
    }
    if (const int code = loadForCommand(context, context.arguments.words[1]); code != kSuccess) {
        return code;
    }
    std::ostream& out = context.out;
    out << "kind\tkey\trecord\tmarker\tvo\tvf\n";
    for (const LongTextKind& kind : longTextKinds()) {
        for (const TextEntry& entry : textEntriesOf(context.state, kind)) {
            out << kind.name << '\t' << tsvField(entry.key) << '\t' << entry.record << '\t'
                << tsvField(markerText(entry.marker)) << '\t' << tsvField(entry.original) << '\t'
                << tsvField(entryText(context.state, entry).value_or(std::string{})) << '\n';
        }
    }
    return finishOutput(context);
}

} // namespace tradorel::cli
