#pragma once

#include "app/AppState.h"
#include "cli/Tsv.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel::cli {

// A line of an edits file that was refused, with its line number (counting the header as 1).
struct RefusedEdit {
    int line;
    std::string message; // UTF-8
};

// What a line of an edited TSV file does, given the fields of its needed columns (in the order
// the columns were named): nothing when it is applied or skipped, else why it is refused (UTF-8).
using TsvLineApply =
    std::function<std::optional<std::string>(const std::vector<std::string_view>& fields)>;

// Applies the lines of `table` after its header in order (empty ones skipped). Returns the
// refused lines: those too short to hold the needed columns, and those `apply` refuses.
std::vector<RefusedEdit> applyTsvLines(const TsvTable& table, const TsvLineApply& apply);

// Applies a UTF-8 TSV of edits (header naming the columns tab, record and nom_vf; others
// ignored) to the loaded plugin's rows, line after line, each seeing what the earlier ones did.
// A nom_vf equal to the row's Nom VF is skipped; the others go through the name-edit rules.
// Returns the refused lines (a header without the three columns is refused as line 1). When the
// header names the column plugin, only the lines naming `plugin` (the loaded file's name) apply.
std::vector<RefusedEdit> applyEdits(AppState& state, std::string_view tsv, std::string_view plugin);

} // namespace tradorel::cli
