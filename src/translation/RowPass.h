#pragma once

#include "format/GameFont.h"
#include "translation/Workspace.h"

#include <string>

namespace tradorel {

// What the row pass produced, as the bytes of the two pair files it fills.
struct RowPassResult {
    std::string
        externalDatabase;    // the placeholder pair, then (Nom VO, Nom VF) of every "*" and "T" row
    std::string cellRenames; // (old name, new name) of every cell renamed by this pass
    int appliedRows = 0;
    std::string translatedCells; // (Nom VO, Nom VF) of every cell row whose two names differ
    int recordedRows = 0;
};

// Writes the Nom VF of every row "*" into its record's name subrecord and turns the row "T";
// records every row "*" or "T" in tab order, then row order (the order each tab shows). With
// `characters` GameFont, every name a record holds is written in the characters the game's fonts
// draw (unless it would then pass its category's longest name), and the cell renames and
// translated cells name the cells so; the rows and the external database keep the names as typed.
RowPassResult applyAndRecordRows(Workspace& state,
                                 WrittenCharacters characters = WrittenCharacters::AsTyped);

// Writes `nomVf` into the name subrecord of the record of row `row`; for a cell, appends the
// pair (name the record held, new name) to `cellRenames`.
void applyRowTranslation(Workspace& state, int category, int row, std::string_view nomVf,
                         std::string& cellRenames);

} // namespace tradorel
