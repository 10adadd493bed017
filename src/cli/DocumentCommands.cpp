/*
 * Runs the commands on a document, a file of texts that is no plugin. Texts, translate and review
 * share one path: the file is read into a TextDocument, translateDocument fills its entries in
 * place, damage and refusals go to standard error, and the filled document is then printed,
 * written or turned into a page. The dictionary build instead reads two documents and pairs them.
 * A document that cannot be read ends its command with kRefusedPlugin before any output is
 * produced.
 */
#include "cli/DocumentCommands.h"

#include "app/ReviewPage.h"
#include "catalogue/CliTexts.h"
#include "catalogue/Messages.h"
#include "cli/Cli.h"
#include "cli/EditsFile.h"
#include "cli/TextsFile.h"
#include "cli/TranslateOptions.h"
#include "cli/Tsv.h"
#include "format/Cp1252.h"
#include "format/WholeFile.h"
#include "translation/DocumentDictionary.h"
#include "translation/DocumentMemory.h"
#include "translation/DocumentTranslation.h"

#include <ostream>

namespace tradorel::cli {
namespace {

// The options of translate that are the plugins' alone.
constexpr std::string_view kPluginOptions[] = {"--edits", "--apply-texts", "--link-topics",
                                               "--allow-master"};

} // namespace

std::optional<TextDocument>
readDocumentForCommand(CommandContext& context, const DocumentKind& kind, const std::string& file) {
    Result<TextDocument> document = readTextDocument(kind, file);
    if (!document) {
        context.err << displayText(userMessage(document.error())) << '\n';
        return std::nullopt;
    }
    return std::move(document).value();
}

// Damaged dictionaries and refused texts are notices only: the caller goes on with what could be
// filled.
void reportDocumentTranslation(CommandContext& context, const DocumentTranslation& done) {
    for (const DamagedDictionary& damage : done.damaged) {
        context.err << displayText(noticeText(damageNotice(damage))) << '\n';
    }
    for (const Error& refusal : done.refused) {
        context.err << cli_text::dictionaryTextRefused(displayText(userMessage(refusal))) << '\n';
    }
}

int documentTextsCommand(CommandContext& context, const DocumentKind& kind,
                         const std::string& file) {
    std::optional<TextDocument> document = readDocumentForCommand(context, kind, file);
    if (!document) {
        return kRefusedPlugin;
    }
    // The document is filled in place, so the loop below sees the French texts; the returned value
    // serves the report alone.
    reportDocumentTranslation(context, translateDocument(*document, context.state.paths));
    std::ostream& out = context.out;
    out << cli_text::kTextsTableHeader << '\n';
    std::size_t record = 0;
    for (const DocumentEntry& entry : document->entries) {
        // The record column is a running count from 1, raised as each entry is printed, so it
        // depends on the order of the entries.
        out << kind.name << '\t' << tsvUtf8Field(entry.key) << '\t' << ++record << '\t'
            << markerText(entry.marker) << '\t' << tsvUtf8Field(entry.english) << '\t'
            << tsvUtf8Field(entry.french) << '\n';
    }
    return finishOutput(context);
}

int documentTranslateCommand(CommandContext& context, const DocumentKind& kind,
                             const std::string& file) {
    const Arguments& arguments = context.arguments;
    for (const std::string_view option : kPluginOptions) {
        // Both forms are asked, since an option may be a bare flag or carry a value.
        if (arguments.has(std::string(option)) || arguments.value(std::string(option))) {
            context.err << cli_text::optionOutsideDocument(option, kind.name) << '\n';
            return kUsageError;
        }
    }
    TranslateInputs inputs;
    // The inputs are read before the document, so a bad one stops the command before translation
    // begins.
    if (const int code = readTranslateInputs(context, inputs); code != kSuccess) {
        return code;
    }
    std::optional<TextDocument> document = readDocumentForCommand(context, kind, file);
    if (!document) {
        return kRefusedPlugin;
    }
    // Read once: the fill of identical texts takes it too.
    const TextMemory memory = TextMemory::read(context.state.paths);
    reportDocumentTranslation(context, translateDocument(*document, context.state.paths, memory));
    // The inputs go on after the dictionary's texts, and the fill of identical texts comes after
    // both; swapping the steps would change which texts each one finds in the document.
    if (const int code = applyDocumentInputs(context, *document, inputs, {}); code != kSuccess) {
        return code;
    }
    if (arguments.has("--fill-identical")) {
        const int filled = fillIdenticalDocumentTexts(*document, memory);
        context.err << cli_text::filledIdentical(filled, 0) << '\n';
    }
    // The value is taken as present, so -o must be known to be given before this point.
    const std::string output = *arguments.value("-o");
    if (auto error = writeTranslatedDocument(*document, output, context.state.paths)) {
        context.err << displayText(userMessage(*error)) << '\n';
        return kRefusedPlugin;
    }
    std::vector<Notice> notices;
    // The memory is updated only once the document has been written, so a failed write teaches it
    // nothing. A failure here gives an error code although the translated file is already in
    // place.
    const Result<int> remembered = rememberDocumentTexts(*document, context.state.paths, notices);
    for (const Notice& notice : notices) {
        context.err << displayText(noticeText(notice)) << '\n';
    }
    if (!remembered) {
        context.err << displayText(userMessage(remembered.error())) << '\n';
        return kRefusedPlugin;
    }
    const DocumentTranslation counts = documentCounts(*document);
    context.err << cli_text::documentSaved(output, counts.texts, counts.translated, counts.changed)
                << '\n';
    return kSuccess;
}

int documentDictBuildCommand(CommandContext& context, const DocumentKind& kind) {
    const Arguments& arguments = context.arguments;
    // dictBuildCommand has checked that all three options are there, which these dereferences rely
    // on.
    const std::string englishFile = *arguments.value("--vo");
    const std::string frenchFile = *arguments.value("--vf");
    const std::string folder = *arguments.value("-o");
    // Kinds are compared by address, so both must come from documentKindOf. A French file that is
    // no document gives null, and is refused here like one of another kind.
    if (documentKindOf(frenchFile) != &kind) {
        context.err << cli_text::documentKindsDiffer(kind.englishFile, kind.frenchFile) << '\n';
        return kUsageError;
    }
    const std::optional<TextDocument> english = readDocumentForCommand(context, kind, englishFile);
    const std::optional<TextDocument> french =
        english ? readDocumentForCommand(context, kind, frenchFile) : std::nullopt;
    if (!french) {
        return kRefusedPlugin;
    }
    const DocumentDictionary built = buildDocumentDictionary(*english, *french);
    // A set of one file lets the document share the existence check and the writing with the
    // plugin build.
    const std::vector<BuiltDictionary> set{built.file};
    const auto existing = existingDictionaryFiles(folder, set);
    if (!existing.empty() && !arguments.has("--force")) {
        std::string refusal(message::kExistingDictionaries);
        for (const auto& each : existing) {
            refusal += "\r" + each.string();
        }
        context.err << displayText(refusal) << '\n';
        return kRefusedPlugin;
    }
    if (const auto error = writeDictionaries(folder, set)) {
        context.err << displayText(userMessage(*error)) << '\n';
        return kRefusedPlugin;
    }
    const BuiltDictionary& file = built.file;
    // The unmatched texts stand as the untranslated count, and the fields not named here take
    // their defaults.
    cli_text::BuiltFileCounts counts{.texts = true,
                                     .written = file.written,
                                     .identical = file.identical,
                                     .untranslated = static_cast<int>(file.unmatched.size())};
    // The caption is Windows-1252 while the ids below are already UTF-8, hence the two
    // conversions.
    context.out << cli_text::builtFile(file.fileName, cp1252ToUtf8(file.caption), counts) << '\n';
    for (const KeyedRecord& record : file.unmatched) {
        context.out << cli_text::unmatchedRecord(file.recordTag, tsvUtf8Field(record.id)) << '\n';
    }
    for (const Error& refusal : built.refused) {
        context.out << cli_text::builtTextRefused(displayText(userMessage(refusal))) << '\n';
    }
    context.out << cli_text::filesWritten(set.size(), folder, file.written == 0 ? 1 : 0) << '\n';
    return finishOutput(context);
}

int documentReviewCommand(CommandContext& context, const DocumentKind& kind,
                          const std::string& file) {
    std::optional<TextDocument> document = readDocumentForCommand(context, kind, file);
    if (!document) {
        return kRefusedPlugin;
    }
    reportDocumentTranslation(context, translateDocument(*document, context.state.paths));
    const SpellChecker spelling(context.state.spellingDictionary,
                                context.state.paths.personalWordList());
    const ReviewOptions options{.leftOnly = context.arguments.has("--left")};
    // The page takes the document as filled above. The value of -o is dereferenced, so the caller
    // must have made sure it was given.
    if (auto error = writeReviewPage(*document, spelling, *context.arguments.value("-o"),
                                     context.state.paths, options)) {
        context.err << displayText(userMessage(*error)) << '\n';
        return kRefusedPlugin;
    }
    return kSuccess;
}

} // namespace tradorel::cli
