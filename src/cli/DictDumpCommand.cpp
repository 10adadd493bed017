/*
 * Writes one dictionary file as UTF-8 TSV on standard output: the bytes are decoded into entries,
 * then printed one per line under a header. A damaged file still yields the entries that could be
 * decoded, though the exit code tells of the damage.
 */
#include "catalogue/CliTexts.h"
#include "catalogue/Messages.h"
#include "cli/Cli.h"
#include "cli/DictCommands.h"
#include "cli/DictTsv.h"
#include "format/WholeFile.h"
#include "translation/TextDocument.h"

#include <ostream>

namespace tradorel::cli {

int dictDumpCommand(CommandContext& context) {
    const Arguments& arguments = context.arguments;
    const bool pairs = arguments.has("--pairs");
    const bool triples = arguments.has("--triples");
    if (arguments.words.size() != 3 || (pairs && triples)) {
        context.err << cli_text::operandsRefused("dict dump") << '\n';
        return kUsageError;
    }
    const std::string& file = arguments.words[2];
    const std::optional<std::string> bytes = readExistingFile(file);
    if (!bytes) {
        context.err << displayText(userMessage(Error::cannotOpen(file))) << '\n';
        return kRefusedPlugin;
    }
    // An option overrides the shape that the file name suggests; shapeForFileName is asked only
    // when neither is given.
    const EntryShape shape = pairs     ? EntryShape::Pairs
                             : triples ? EntryShape::Triples
                                       : shapeForFileName(file);
    const DatContent content = decodeExactly(*bytes, shape);
    std::ostream& out = context.out;
    out << dictionaryHeader(shape) << '\n';
    for (const DatTexts& entry : content.entries) {
        out << dictionaryLine(entry, holdsUtf8Texts(file) ? DictionaryTexts::Utf8
                                                          : DictionaryTexts::Cp1252)
            << '\n';
    }
    // The entries are flushed before the damage notice goes to the other stream, and damage
    // outranks the result of the flush.
    const int written = finishOutput(context);
    if (content.cut) {
        context.err << displayText(noticeText(damageNotice({file, shape, *content.cut}))) << '\n';
        return kRefusedPlugin;
    }
    return written;
}

} // namespace tradorel::cli
