#pragma once

#include "format/Notice.h"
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
    // Entries whose dictionary has an entry for their key with another English text than the
    // record's: left as they are.
    int differing = 0;
    // Entries whose dictionary translation storing refuses (codes or text defines lost, too long,
    // a byte a script text cannot hold): left as they are, one notice each naming the key and why.
    std::vector<Notice> refused;
};

// "Appliquer les textes connus": for every kind of long text that has a dictionary, stores the
// translation of every entry whose dictionary entry (the first with the entry's key; for ranks
// and game settings, with its English text) has the entry's current text as its English text,
// as the text window's "ENREGISTRER" would. The load has done so already for the kinds with
// entries of their own, with the dictionaries of then. An entry already holding the
// translation, or whose dictionary entry has an empty translation, is left alone and counted
// nowhere; one whose translation storing refuses is left alone and told.
KnownTextsOutcome applyKnownTexts(Workspace& state);

} // namespace tradorel
