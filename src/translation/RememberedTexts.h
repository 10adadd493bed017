#pragma once

// What the memory of texts learns from a save, and what a load learns from it.

#include "dictionary/TextMemory.h"
#include "format/Error.h"
#include "format/Notice.h"
#include "translation/Workspace.h"

#include <optional>
#include <vector>

namespace tradorel {

// Every long text of the plugin that holds a French text in place of its English one (stored by
// the user, applied from a dictionary or the memory, or translated by a save), as an entry of the
// memory: its kind, its key, its English and French texts. A text the memory held so already at
// the load (or at the last save) is left out: what another save wrote for it meanwhile stays.
std::vector<MemoryEntry> textsToRemember(const Workspace& state);

// Records textsToRemember in the home's memory, merged with what its file holds now (the entries
// of this save replace those of the same kind and key; every other entry is kept). The caller
// holds the home's lock. A damaged file is kept under a name of its own first (a DamagedMemory
// notice joins `notices`). Nothing is written when there is nothing to record. Afterwards the
// plugin's memory is the one written. The count of entries recorded, or why the memory could not
// be written (MemoryNotWritten).
Result<int> rememberTexts(Workspace& state, std::vector<Notice>& notices);

// How the long texts of the loaded plugin stand against the memory, for a new version of a
// plugin translated before: texts the memory knows with the same English (or whose French it
// holds), texts it knows by their key with another English, and texts it does not know.
struct MemoryCounts {
    int unchanged = 0;
    int changed = 0;
    int fresh = 0;
};
MemoryCounts countAgainstMemory(const Workspace& state);

} // namespace tradorel
