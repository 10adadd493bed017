#pragma once

#include "translation/Workspace.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tradorel {

// A long text put into its record from a text dictionary.
struct AppliedText {
    std::int32_t record = 0;
    std::string recordBefore; // the record's whole bytes before, for an undo
};

struct KnownTextsOutcome {
    std::vector<AppliedText> applied;
    // Records whose text dictionary has an entry for their ID with another English text than
    // the record's: left as they are.
    int differing = 0;
};

// "Appliquer les textes connus": for the five kinds of long text, stores the translation of
// every record whose text dictionary entry (the first with the row's ID) has the record's
// current text as its English text, as the text window's "ENREGISTRER" would. A record already
// holding the translation, or whose entry has an empty translation, is left alone and counted
// nowhere.
KnownTextsOutcome applyKnownTexts(Workspace& state);

} // namespace tradorel
