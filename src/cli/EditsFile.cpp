/*
 * Applies a TSV of edits to the loaded plugin, one line at a time, and collects the refusals. A
 * line names its row by tab and record number; RowFinder turns that pair into a position in the
 * tab's list, and confirmEdit is asked to make the change. applyTsvLines holds the part that does
 * not depend on what an edit is, so its caller supplies the step for one line. Accepted lines take
 * effect at once and are not undone when a later one is refused.
 */
#include "cli/EditsFile.h"

#include "catalogue/CliTexts.h"
#include "catalogue/Messages.h"
#include "cli/Tsv.h"
#include "format/Cp1252.h"
#include "translation/RowState.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <unordered_map>

namespace tradorel::cli {
namespace {

// The line of each tab's list that stands for a record (edits never move lines).
class RowFinder {
  public:
    explicit RowFinder(const AppState& state) {
        for (std::size_t tab = 0; tab < state.plugin.lists.size(); ++tab) {
            const TranslationList& list = state.plugin.lists[tab];
            for (std::size_t line = 0; line < list.size(); ++line) {
                lines_[tab].try_emplace(list[line].recordNumber, static_cast<int>(line));
            }
        }
    }

    // The line, or -1.
    int find(long tab, long record) const {
        // The tab comes from the edits' text, so its range is tested before it indexes the array.
        if (tab < 0 || tab >= kCategoryCount) {
            return -1;
        }
        const auto& lines = lines_[static_cast<std::size_t>(tab)];
        const auto found = lines.find(record);
        return found == lines.end() ? -1 : found->second;
    }

  private:
    std::array<std::unordered_map<long, int>, kCategoryCount> lines_;
};

} // namespace

// `apply` returns nothing on success and a message on refusal; a refusal does not stop the lines
// after it.
std::vector<RefusedEdit> applyTsvLines(const TsvTable& table, const TsvLineApply& apply) {
    std::vector<RefusedEdit> refused;
    table.forEachLine([&](int lineNumber, const TsvTable::Line& line) {
        // More fields than the header names: a text holding a TAB, which would be cut.
        std::optional<std::string> refusal = line.tooLong()
                                                 ? fieldCountMessage(line.headerFields, line.fields)
                                             : line.needed ? apply(*line.needed)
                                                           : std::string(message::kIncompleteLine);
        if (refusal) {
            refused.push_back({lineNumber, std::move(*refusal)});
        }
    });
    return refused;
}

std::vector<RefusedEdit> applyEdits(AppState& state, std::string_view tsv,
                                    std::string_view plugin) {
    // The names fix the order of the fields below: 0 is the tab, 1 the record, 2 the text.
    std::optional<TsvTable> table = TsvTable::read(tsv, {"tab", "record", "nom_vf"});
    if (!table) {
        return {{1, std::string(message::kEditsHeader)}};
    }
    table->keepLinesWith(kPluginColumn, plugin);
    const RowFinder rows(state);
    return applyTsvLines(
        *table, [&](const std::vector<std::string_view>& fields) -> std::optional<std::string> {
            const std::string_view tabField = fields[0];
            const std::string_view recordField = fields[1];
            const std::optional<long> tab = parseTsvNumber(tabField);
            const std::optional<long> record = parseTsvNumber(recordField);
            // A field that is no number is treated like an unknown row, and the refusal quotes
            // both fields as written.
            const int row = tab && record ? rows.find(*tab, *record) : -1;
            if (row < 0) {
                return noSuchRowMessage(tabField, recordField);
            }
            const DecodedField decoded = decodeTsvText(fields[2]);
            if (!decoded.text) {
                return decoded.refusal;
            }
            const std::string& nomVf = *decoded.text;
            const Row& current =
                state.plugin.lists[static_cast<std::size_t>(*tab)][static_cast<std::size_t>(row)];
            // An unchanged text is accepted without confirmEdit, so rows left as they were are
            // neither checked nor edited.
            if (nomVf == current.nomVf) {
                return std::nullopt;
            }
            const EditOutcome outcome =
                confirmEdit(state, static_cast<int>(*tab), row, nomVf, current.nomVo);
            if (std::string refusal = verdictMessage(outcome); !refusal.empty()) {
                return refusal;
            }
            return std::nullopt;
        });
}

} // namespace tradorel::cli
