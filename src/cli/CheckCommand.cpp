#include "app/CheckOperation.h"
#include "catalogue/CliTexts.h"
#include "catalogue/Messages.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/Tsv.h"
#include "format/Cp1252.h"

#include <ostream>

namespace tradorel::cli {
namespace {

// Says on standard error which masters were read and which not.
void tellMasters(CommandContext& context, const std::vector<MasterLookup>& masters) {
    for (const MasterLookup& master : masters) {
        // An error is tested first, so a master that failed gets its own message instead of the
        // one for a master not found.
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
}

// The names given two French names: no record, the English name as the ID. The texts that lack
// the French name of a thing they name: their record's tag and field, their key.
void writeConsistency(std::ostream& out, const ConsistencyReport& consistency) {
    for (const NameConflict& conflict : consistency.conflicts) {
        std::vector<std::string> names;
        for (const GivenName& given : conflict.given) {
            names.push_back(tsvField(given.french));
        }
        out << "\t\t" << tsvField(conflict.english) << '\t' << cli_text::frenchNamesDiffer(names)
            << '\n';
    }
    for (const MissingName& missing : consistency.missing) {
        std::vector<std::string> names;
        for (const std::string& french : missing.french) {
            names.push_back(tsvField(french));
        }
        out << tsvField(missing.kind->recordTag) << '\t' << tsvField(missing.field) << '\t'
            << tsvField(missing.key) << '\t'
            << cli_text::frenchNameMissing(tsvField(missing.english), names) << '\n';
    }
}

} // namespace

int checkCommand(CommandContext& context) {
    if (context.arguments.words.size() != 2) {
        context.err << cli_text::operandsRefused("check") << '\n';
        return kUsageError;
    }
    // The masters are looked for beside the plugin unless --masters names their folder.
    const std::filesystem::path plugin = context.arguments.words[1];
    const std::filesystem::path mastersFolder =
        context.arguments.value("--masters")
            .value_or(plugin.has_parent_path() ? plugin.parent_path() : std::filesystem::path("."));
    // The load for the names tells nothing of its own: the check reads the plugin as it is.
    const Result<CheckReport> report =
        checkPlugin(context.state, plugin, mastersFolder, {}, PluginBytes::Mapped);
    if (!report) {
        context.err << displayText(userMessage(report.error())) << '\n';
        return kRefusedPlugin;
    }
    tellMasters(context, report->masters);
    const std::vector<UnresolvedCellReference>& unresolved = report->unresolved;
    const std::vector<LostLink>& lost = report->lost;

    std::ostream& out = context.out;
    out << cli_text::kCheckHeader << '\n';
    for (const UnresolvedCellReference& reference : unresolved) {
        out << tsvField(reference.recordTag) << '\t' << tsvField(reference.subrecordTag) << '\t'
            << tsvField(reference.id) << '\t' << tsvField(reference.text) << '\n';
    }
    for (const LostLink& link : lost) {
        out << "INFO\tNAME\t" << tsvField(link.key) << '\t'
            << cli_text::lostLink(tsvField(link.topic)) << '\n';
    }
    for (const GameFontMiss& miss : report->gameFont) {
        out << tsvField(miss.recordTag) << '\t' << tsvField(miss.subrecordTag) << '\t'
            << tsvField(miss.id) << '\t' << cli_text::gameFontCharacters(miss.characters) << '\n';
    }
    const ConsistencyReport& consistency = report->consistency;
    writeConsistency(out, consistency);
    if (const int code = finishOutput(context); code != kSuccess) {
        return code;
    }
    context.err << unresolvedCellReferencesMessage(static_cast<int>(unresolved.size())) << '\n';
    if (!lost.empty()) {
        context.err << cli_text::lostLinks(lost.size()) << '\n';
    }
    if (!report->gameFont.empty()) {
        context.err << cli_text::gameFontMisses(report->gameFont.size()) << '\n';
    }
    // Told, but they leave the exit code to the references: names may differ on purpose.
    if (!consistency.conflicts.empty()) {
        context.err << cli_text::nameConflicts(consistency.conflicts.size()) << '\n';
    }
    if (!consistency.missing.empty()) {
        context.err << cli_text::missingNames(consistency.missing.size()) << '\n';
    }
    if (!unresolved.empty()) {
        return kUnresolvedReferences;
    }
    return lost.empty() ? kSuccess : kLostTopicLinks;
}

} // namespace tradorel::cli
