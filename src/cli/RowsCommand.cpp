/*
 * Prints the rows of a plugin as TSV, and holds the loading step that the other commands share.
 * Loading fills the state in the context and sends notices to the error stream, which keeps the
 * output stream pure TSV.
 */
#include "catalogue/Messages.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/Tsv.h"
#include "translation/LoadPlugin.h"

#include <ostream>

namespace tradorel::cli {

int loadForCommand(CommandContext& context, const std::string& plugin) {
    // The command ends right after: the plugin is mapped rather than copied.
    if (auto error =
            loadAndConvert(context.state, plugin, noticePrinter(context), PluginBytes::Mapped)) {
        context.err << displayText(userMessage(*error)) << '\n';
        return kRefusedPlugin;
    }
    return kSuccess;
}

StatusSink noticePrinter(CommandContext& context) {
    // The capture binds to the stream itself, so the sink may outlive this call but not the
    // stream.
    return NoticeSink{[&err = context.err](std::span<const Notice> notices) {
        err << displayText(noticesText(notices)) << '\n';
    }};
}

int rowsCommand(CommandContext& context) {
    if (context.arguments.words.size() != 2) {
        context.err << "tradorel-cli: rows takes one plugin file (see --help)\n";
        return kUsageError;
    }
    if (const int code = loadForCommand(context, context.arguments.words[1]); code != kSuccess) {
        return code;
    }
    std::ostream& out = context.out;
    // The names tab, record and nom_vf are the ones applyEdits looks for, so renaming them would
    // stop edited output from being accepted.
    out << "tab\tmarker\tid\tnom_vo\tnom_vf\trecord\n";
    for (std::size_t tab = 0; tab < context.state.plugin.lists.size(); ++tab) {
        for (const Row& row : context.state.plugin.lists[tab]) {
            out << tab << '\t' << tsvField(markerText(row.marker)) << '\t' << tsvField(row.id)
                << '\t' << tsvField(row.nomVo) << '\t' << tsvField(row.nomVf) << '\t'
                << row.recordNumber << '\n';
        }
    }
    return finishOutput(context);
}

} // namespace tradorel::cli
