/*
 * Compares an English plugin with its French counterpart and writes the dictionaries drawn from
 * the pair into one folder. Both plugins are read into record stores, the stores and an optional
 * skill table become a set of built dictionaries in memory, and the set reaches the disk only
 * after the check for existing files. The report comes last, from that same set, so it describes
 * files already written. When the English file is a document and no plugin, the whole job is
 * handed to documentDictBuildCommand.
 */
#include "catalogue/CliTexts.h"
#include "catalogue/Messages.h"
#include "cli/Cli.h"
#include "cli/DictCommands.h"
#include "cli/DocumentCommands.h"
#include "cli/Tsv.h"
#include "dictionary/DictionaryBuild.h"
#include "dictionary/Paths.h"
#include "format/Cp1252.h"
#include "format/DatLayout.h"
#include "format/PluginReader.h"
#include "format/WholeFile.h"

#include <ostream>

namespace tradorel::cli {
namespace {

std::string utf8(std::string_view cp1252) {
    return cp1252ToUtf8(cp1252);
}

// How the report names a record of the English plugin.
std::string label(const KeyedRecord& record) {
    if (record.skillIndex) {
        return cli_text::skillLabel(*record.skillIndex);
    }
    const std::string id = utf8(record.id);
    // The order of the tests decides the label: a cell is named by its rank or grid before its key
    // is looked at, so a cell without a key is not reported as lacking data.
    if (record.cell && record.cell->interior) {
        return cli_text::interiorCellLabel(id, record.cell->interiorRank);
    }
    if (record.cell) {
        return cli_text::exteriorCellLabel(id, record.cell->gridX, record.cell->gridY);
    }
    if (!record.key) {
        return cli_text::labelWithoutData(id);
    }
    if (record.id.empty()) {
        return cli_text::recordNumberLabel(id, record.record);
    }
    return id;
}

void printReport(std::ostream& out, const BuiltDictionary& file, bool skillTableFound) {
    const cli_text::BuiltFileCounts counts{file.kind == BuiltKind::Texts,
                                           file.written,
                                           file.identical,
                                           file.untranslated,
                                           file.withoutKey,
                                           skillTableFound,
                                           static_cast<int>(file.conflicts.size())};
    out << cli_text::builtFile(file.fileName, utf8(file.caption), counts) << '\n';
    for (const KeyedRecord& record : file.unmatched) {
        out << cli_text::unmatchedRecord(file.recordTag, label(record)) << '\n';
    }
    for (const MismatchedRecord& record : file.mismatched) {
        out << cli_text::mismatchedTexts(record.recordTag, label(record.record), record.english,
                                         record.french)
            << '\n';
    }
    for (const Conflict& conflict : file.conflicts) {
        if (file.kind == BuiltKind::Texts) {
            out << cli_text::textConflict(tsvField(conflict.key)) << '\n';
        } else {
            out << cli_text::pairConflict(tsvField(conflict.key), tsvField(conflict.kept),
                                          tsvField(conflict.ignored), tsvField(conflict.id))
                << '\n';
        }
    }
}

std::optional<RecordStore> readPlugin(CommandContext& context, const std::string& file) {
    RecordStore store;
    if (const auto error = readPluginIntoStore(file, store)) {
        context.err << displayText(userMessage(*error)) << '\n';
        return std::nullopt;
    }
    return store;
}

// The skill table of the folder being built, else the program's own; read, never created.
std::optional<TripleIndex> findSkillTable(const std::filesystem::path& folder,
                                          const HomePaths& paths) {
    // The folder's own table is tried first, and the first file that can be read wins; the two are
    // not merged. With neither, the build goes on without a table and the report is told so.
    for (const auto& file : {folder / kSkillTableFile, paths.skillTable()}) {
        if (const auto bytes = readExistingFile(file)) {
            return TripleIndex::fromBytes(*bytes);
        }
    }
    return std::nullopt;
}

} // namespace

int dictBuildCommand(CommandContext& context) {
    const Arguments& arguments = context.arguments;
    const auto english = arguments.value("--vo");
    const auto french = arguments.value("--vf");
    const auto folder = arguments.value("-o");
    // Exactly two words, "dict" and "build": the input files come through --vo and --vf, so a
    // further operand is refused.
    if (arguments.words.size() != 2 || !english || !french || !folder) {
        context.err << cli_text::operandsRefused("dict build") << '\n';
        return kUsageError;
    }
    // The English file alone picks the route; documentDictBuildCommand checks that the French one
    // is of the same kind.
    if (const DocumentKind* kind = documentKindOf(*english)) {
        return documentDictBuildCommand(context, *kind);
    }
    const std::optional<RecordStore> englishStore = readPlugin(context, *english);
    // The French plugin is read only once the English one has loaded, so a failure prints one
    // message, and an empty frenchStore stands for either failure.
    const std::optional<RecordStore> frenchStore =
        englishStore ? readPlugin(context, *french) : std::nullopt;
    if (!frenchStore) {
        return kRefusedPlugin;
    }
    const std::optional<TripleIndex> skillTable = findSkillTable(*folder, context.state.paths);
    // The pointer aims into the local optional, which must stay alive during the call; null means
    // there is no table.
    const std::vector<BuiltDictionary> set =
        buildDictionaries(*englishStore, *frenchStore, skillTable ? &*skillTable : nullptr);

    // The check covers the whole set before anything is written: one file already there refuses
    // them all, unless --force is given.
    const auto existing = existingDictionaryFiles(*folder, set);
    if (!existing.empty() && !arguments.has("--force")) {
        std::string refusal(message::kExistingDictionaries);
        for (const auto& file : existing) {
            refusal += "\r" + file.string();
        }
        context.err << displayText(refusal) << '\n';
        return kRefusedPlugin;
    }
    if (const auto error = writeDictionaries(*folder, set)) {
        context.err << displayText(userMessage(*error)) << '\n';
        return kRefusedPlugin;
    }
    int empty = 0;
    for (const BuiltDictionary& file : set) {
        printReport(context.out, file, skillTable.has_value());
        empty += file.written == 0 ? 1 : 0;
    }
    context.out << cli_text::filesWritten(set.size(), *folder, empty) << '\n';
    return finishOutput(context);
}

} // namespace tradorel::cli
