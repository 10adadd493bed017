#include "cli/TextsFile.h"

#include "cli/Tsv.h"
#include "format/Messages.h"
#include "translation/TextEntries.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace tradorel::cli {
namespace {

struct Columns {
    std::size_t kind, record, key, vf;
};

std::optional<Columns> findColumns(std::string_view header) {
    const auto columns = findTsvColumns(header, {"kind", "record", "key", "vf"});
    if (!columns) {
        return std::nullopt;
    }
    return Columns{(*columns)[0], (*columns)[1], (*columns)[2], (*columns)[3]};
}

// Entries by kind, record and key: what a line of the file names.
using EntryPlace = std::tuple<std::string, long, std::string>;

} // namespace

std::vector<RefusedEdit> applyTextEdits(AppState& state, std::string_view tsv) {
    const std::vector<std::string_view> all = tsvLines(tsv);
    std::optional<Columns> columns;
    if (!all.empty()) {
        columns = findColumns(all[0]);
    }
    if (!columns) {
        return {{1, std::string(message::kTextsHeader)}};
    }
    std::map<EntryPlace, TextEntry> entries;
    for (const LongTextKind& kind : longTextKinds()) {
        for (TextEntry& entry : textEntriesOf(state, kind)) {
            const std::string key = tsvField(entry.key);
            entries.try_emplace({std::string(kind.name), entry.record, key}, std::move(entry));
        }
    }
    std::vector<RefusedEdit> refused;
    const std::size_t needed =
        std::max({columns->kind, columns->record, columns->key, columns->vf});
    for (std::size_t index = 1; index < all.size(); ++index) {
        const int lineNumber = static_cast<int>(index) + 1;
        if (all[index].empty()) {
            continue;
        }
        const std::vector<std::string_view> fields = splitTsvLine(all[index]);
        if (fields.size() <= needed) {
            refused.push_back({lineNumber, std::string(message::kIncompleteLine)});
            continue;
        }
        const std::optional<long> record = parseTsvNumber(fields[columns->record]);
        const auto found = record ? entries.find({std::string(fields[columns->kind]), *record,
                                                  std::string(fields[columns->key])})
                                  : entries.end();
        if (found == entries.end()) {
            refused.push_back(
                {lineNumber, noSuchTextMessage(fields[columns->kind], fields[columns->record],
                                               fields[columns->key])});
            continue;
        }
        const DecodedField vf = decodeTsvText(fields[columns->vf]);
        if (!vf.text) {
            refused.push_back({lineNumber, vf.refusal});
            continue;
        }
        if (const auto refusal = storeEntryText(state, found->second, *vf.text)) {
            refused.push_back({lineNumber, userMessage(*refusal)});
        }
    }
    return refused;
}

} // namespace tradorel::cli
