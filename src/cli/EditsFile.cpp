#include "cli/EditsFile.h"

#include "cli/Tsv.h"
#include "format/Cp1252.h"
#include "format/Messages.h"
#include "translation/RowState.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <unordered_map>

namespace tradorel::cli {
namespace {

std::optional<long> parseNumber(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        result.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return result;
}

struct Columns {
    std::size_t tab, record, nomVf;
};

std::optional<Columns> findColumns(std::string_view header) {
    std::optional<std::size_t> tab, record, nomVf;
    const std::vector<std::string_view> names = splitTsvLine(header);
    // A column named twice: the first one counts.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "tab" && !tab) {
            tab = i;
        } else if (names[i] == "record" && !record) {
            record = i;
        } else if (names[i] == "nom_vf" && !nomVf) {
            nomVf = i;
        }
    }
    if (!tab || !record || !nomVf) {
        return std::nullopt;
    }
    return Columns{*tab, *record, *nomVf};
}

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

std::vector<RefusedEdit> applyEdits(AppState& state, std::string_view tsv) {
    if (tsv.starts_with(kByteOrderMark)) {
        tsv.remove_prefix(kByteOrderMark.size());
    }
    const std::vector<std::string_view> all = lines(tsv);
    std::optional<Columns> columns;
    if (!all.empty()) {
        columns = findColumns(all[0]);
    }
    if (!columns) {
        return {{1, std::string(message::kEditsHeader)}};
    }
    const RowFinder rows(state);
    std::vector<RefusedEdit> refused;
    for (std::size_t index = 1; index < all.size(); ++index) {
        const int lineNumber = static_cast<int>(index) + 1;
        if (all[index].empty()) {
            continue;
        }
        const std::vector<std::string_view> fields = splitTsvLine(all[index]);
        const std::size_t needed = std::max({columns->tab, columns->record, columns->nomVf});
        if (fields.size() <= needed) {
            refused.push_back({lineNumber, std::string(message::kIncompleteLine)});
            continue;
        }
        const std::optional<long> tab = parseNumber(fields[columns->tab]);
        const std::optional<long> record = parseNumber(fields[columns->record]);
        const int row = tab && record ? rows.find(*tab, *record) : -1;
        if (row < 0) {
            refused.push_back(
                {lineNumber, noSuchRowMessage(fields[columns->tab], fields[columns->record])});
            continue;
        }
        const std::optional<std::string> utf8 = unescapeTsvField(fields[columns->nomVf]);
        if (!utf8) {
            refused.push_back({lineNumber, unknownEscapeMessage(message::kTsvEscapes)});
            continue;
        }
        const std::optional<std::string> nomVf = utf8ToCp1252(*utf8);
        if (!nomVf) {
            refused.push_back({lineNumber, std::string(cp1252Refusal(*utf8))});
            continue;
        }
        const Row& current =
            state.plugin.lists[static_cast<std::size_t>(*tab)][static_cast<std::size_t>(row)];
        if (*nomVf == current.nomVf) {
            continue;
        }
        const EditOutcome outcome =
            confirmEdit(state, static_cast<int>(*tab), row, *nomVf, current.nomVo);
        if (!outcome.message.empty()) {
            refused.push_back({lineNumber, outcome.message});
        }
    }
    return refused;
}

} // namespace tradorel::cli
