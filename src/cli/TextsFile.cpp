/*
 * Puts edited translations from a tab-separated file back into a loaded plugin or a document. Both
 * functions work alike: read the table, keep the lines meant for this file, index the entries by
 * kind, record and key, then let applyTsvLines call a lambda that finds the entry, decodes the new
 * text and stores it. A refused line does not stop the ones after it, so the caller may get
 * refusals along with changes already made.
 */
#include "cli/TextsFile.h"

#include "catalogue/CliTexts.h"
#include "catalogue/Messages.h"
#include "cli/Tsv.h"
#include "translation/DocumentTranslation.h"
#include "translation/TextEntries.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace tradorel::cli {
namespace {

// Entries by kind, record and key: what a line of the file names.
using EntryPlace = std::tuple<std::string, long, std::string>;

} // namespace

std::vector<RefusedEdit> applyTextEdits(AppState& state, std::string_view tsv,
                                        std::string_view plugin) {
    std::optional<TsvTable> table = TsvTable::read(tsv, {"kind", "record", "key", "vf"});
    if (!table) {
        return {{1, std::string(message::kTextsHeader)}};
    }
    table->keepLinesWith(kPluginColumn, plugin);
    // Built once before any line is applied, so each line costs a map search rather than a walk
    // through all the entries.
    std::map<EntryPlace, TextEntry> entries;
    for (const LongTextKind& kind : longTextKinds()) {
        for (TextEntry& entry : textEntriesOf(state, kind)) {
            // Keys are indexed in the form tsvField gives them, because a line's key is compared
            // as written in the file, without decoding. The key is taken before the entry is moved
            // into the map.
            const std::string key = tsvField(entry.key);
            // try_emplace keeps the first entry when two share kind, record and key; the later one
            // cannot be reached from the file.
            entries.try_emplace({std::string(kind.name), entry.record, key}, std::move(entry));
        }
    }
    return applyTsvLines(
        *table, [&](const std::vector<std::string_view>& fields) -> std::optional<std::string> {
            // The fields follow the order of the names given to TsvTable::read, not the order of
            // the columns in the file.
            const std::string_view kind = fields[0];
            const std::string_view recordField = fields[1];
            const std::string_view key = fields[2];
            const std::optional<long> record = parseTsvNumber(recordField);
            // A record that is no number leads to the same refusal as an unknown entry, which
            // quotes the field as it was written.
            const auto found = record ? entries.find({std::string(kind), *record, std::string(key)})
                                      : entries.end();
            if (found == entries.end()) {
                return noSuchTextMessage(kind, recordField, key);
            }
            const DecodedField vf = decodeTsvText(fields[3]);
            if (!vf.text) {
                return vf.refusal;
            }
            if (const auto refusal = storeImportedText(state, found->second, *vf.text)) {
                return userMessage(*refusal);
            }
            return std::nullopt;
        });
}

std::vector<RefusedEdit> applyDocumentTextEdits(TextDocument& document, std::string_view tsv,
                                                std::string_view file) {
    std::optional<TsvTable> table = TsvTable::read(tsv, {"kind", "record", "key", "vf"});
    if (!table) {
        return {{1, std::string(message::kTextsHeader)}};
    }
    table->keepLinesWith(kPluginColumn, file);
    std::map<EntryPlace, std::size_t> entries;
    for (std::size_t i = 0; i < document.entries.size(); ++i) {
        // The record is the index plus one: the entry at index 0 is named by record 1. The map
        // holds indexes rather than copies, so the lambda reads the document's current text even
        // after earlier lines changed it.
        entries.try_emplace({std::string(document.kind->name), static_cast<long>(i + 1),
                             tsvUtf8Field(document.entries[i].key)},
                            i);
    }
    return applyTsvLines(
        *table, [&](const std::vector<std::string_view>& fields) -> std::optional<std::string> {
            const std::optional<long> record = parseTsvNumber(fields[1]);
            const auto found =
                record ? entries.find({std::string(fields[0]), *record, std::string(fields[2])})
                       : entries.end();
            if (found == entries.end()) {
                return noSuchTextMessage(fields[0], fields[1], fields[2]);
            }
            DecodedField vf = decodeTsvUtf8Text(fields[3]);
            if (!vf.text) {
                return vf.refusal;
            }
            // An unchanged text ends here, before storeDocumentText, so its checks cannot refuse a
            // line that changes nothing.
            if (*vf.text == document.entries[found->second].french) {
                return std::nullopt;
            }
            if (auto refusal = storeDocumentText(document, found->second, std::move(*vf.text))) {
                return userMessage(*refusal);
            }
            return std::nullopt;
        });
}

} // namespace tradorel::cli
