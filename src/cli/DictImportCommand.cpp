/*
 * Turns a TSV of dictionary entries back into a dictionary file. The text is parsed whole, its
 * refused lines are reported, and the entries are encoded and written only if no line was refused.
 */
#include "catalogue/CliTexts.h"
#include "catalogue/Messages.h"
#include "cli/Cli.h"
#include "cli/DictCommands.h"
#include "cli/DictTsv.h"
#include "format/AtomicFile.h"
#include "format/WholeFile.h"
#include "translation/TextDocument.h"

#include <ostream>

namespace tradorel::cli {
int dictImportCommand(CommandContext& context) {
    const Arguments& arguments = context.arguments;
    const std::optional<std::string> output = arguments.value("-o");
    if (arguments.words.size() != 3 || !output) {
        context.err << cli_text::operandsRefused("dict import") << '\n';
        return kUsageError;
    }
    const std::string& source = arguments.words[2];
    const std::optional<std::string> tsv = readExistingFile(source);
    if (!tsv) {
        context.err << displayText(userMessage(Error::cannotOpen(source))) << '\n';
        return kRefusedPlugin;
    }
    // The output's name decides the encoding of the texts, since the TSV itself is UTF-8 either
    // way.
    const ParsedDictionary parsed = parseDictionaryTsv(
        *tsv, holdsUtf8Texts(*output) ? DictionaryTexts::Utf8 : DictionaryTexts::Cp1252);
    for (const RefusedLine& refused : parsed.refused) {
        context.err << cli_text::refusedLine({}, refused.line, refused.column,
                                             displayText(refused.message))
                    << '\n';
    }
    // One bad line is enough to stop the import, once every refusal has been told, so a partial
    // set of entries does not replace the output file.
    if (!parsed.refused.empty()) {
        return kRefusedEdits;
    }
    // A mismatch is only a warning: the entries are still written in the shape of the TSV's
    // header.
    if (shapeForFileName(*output) != parsed.shape) {
        context.err << cli_text::shapeMismatch(shapeForFileName(*output) == EntryShape::Triples,
                                               parsed.shape == EntryShape::Triples)
                    << '\n';
    }
    const std::string bytes = encodeEntries(parsed.entries);
    if (const auto failure = writeFileAtomically(*output, bytes)) {
        context.err << displayText(userMessage(*failure)) << '\n';
        return kRefusedPlugin;
    }
    const std::size_t written = parsed.entries.size();
    context.err << cli_text::entriesWritten(written, *output) << '\n';
    return kSuccess;
}

} // namespace tradorel::cli
