/*
 * Loads plugins for the commands that read them and prints the name rows as a tab-separated table.
 * forEachPlugin turns one operand, a plugin or a folder, into a series of loads into the same
 * context state, calling back after each one, so a callback must use the state before the next
 * load. Tables go to the output stream, notices and refusals to the error stream.
 */
#include "app/ModFiles.h"
#include "catalogue/CliTexts.h"
#include "catalogue/Messages.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/Tsv.h"
#include "translation/LoadPlugin.h"

#include <ostream>
#include <utility>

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
    // Captures the stream, not the context, so the sink stays usable as long as that stream lives.
    return NoticeSink{[&err = context.err](std::span<const Notice> notices) {
        err << displayText(noticesText(notices)) << '\n';
    }};
}

int forEachPlugin(CommandContext& context, const std::string& operand,
                  const std::function<void(std::string_view plugin)>& each) {
    std::error_code error;
    // With the error_code overload a path that cannot be examined does not throw: it counts as no
    // folder and is loaded as a plugin, whose refusal is then reported.
    if (!std::filesystem::is_directory(operand, error)) {
        if (const int code = loadForCommand(context, operand); code != kSuccess) {
            return code;
        }
        // The empty name tells the callback that a single plugin was given, so it leaves out the
        // plugin column.
        each({});
        return kSuccess;
    }
    const Result<std::vector<ModFile>> files = modFiles(operand);
    if (!files) {
        context.err << displayText(userMessage(files.error())) << '\n';
        return kRefusedPlugin;
    }
    for (const ModFile& file : *files) {
        if (file.kind != ModFileKind::Plugin) {
            continue;
        }
        // The first plugin refused ends the walk, after the earlier ones have already been handed
        // to the callback.
        if (const int code = loadForCommand(context, file.source.string()); code != kSuccess) {
            return code;
        }
        each(file.name);
    }
    return kSuccess;
}

int rowsCommand(CommandContext& context) {
    if (context.arguments.words.size() != 2) {
        context.err << cli_text::operandsRefused("rows") << '\n';
        return kUsageError;
    }
    std::ostream& out = context.out;
    bool headerWritten = false;
    const int code =
        forEachPlugin(context, context.arguments.words[1], [&](std::string_view plugin) {
            // exchange gives false only on the first call, so a folder of three plugins still gets
            // one header, and a folder without plugins gets none.
            if (!std::exchange(headerWritten, true)) {
                out << (plugin.empty() ? "" : cli_text::kPluginColumn) << cli_text::kRowsHeader
                    << '\n';
            }
            const std::string before = plugin.empty() ? "" : std::string(plugin) + "\t";
            for (std::size_t tab = 0; tab < context.state.plugin.lists.size(); ++tab) {
                for (const Row& row : context.state.plugin.lists[tab]) {
                    out << before << tab << '\t' << tsvField(markerText(row.marker)) << '\t'
                        << tsvField(row.id) << '\t' << tsvField(row.nomVo) << '\t'
                        << tsvField(row.nomVf) << '\t' << row.recordNumber << '\n';
                }
            }
        });
    return code != kSuccess ? code : finishOutput(context);
}

} // namespace tradorel::cli
