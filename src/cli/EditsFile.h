#pragma once

#include "app/AppState.h"

#include <string>
#include <string_view>
#include <vector>

namespace tradorel::cli {

// A line of an edits file that was refused, with its line number (counting the header as 1).
struct RefusedEdit {
    int line;
    std::string message; // UTF-8
};

// Applies a UTF-8 TSV of edits (header naming the columns tab, record and nom_vf; others
// ignored) to the loaded plugin's rows, line after line, each seeing what the earlier ones did.
// A nom_vf equal to the row's Nom VF is skipped; the others go through the name-edit rules.
// Returns the refused lines (a header without the three columns is refused as line 1).
std::vector<RefusedEdit> applyEdits(AppState& state, std::string_view tsv);

} // namespace tradorel::cli
