#pragma once

#include "translation/Workspace.h"

#include <string>
#include <vector>

namespace tradorel {

// What a translator needs to know of a line of dialogue or a journal entry, in words: who says
// it and when ("PNJ : Fargoth", "Cellule : Seyda Neen", "Journal A1_Sleepers >= 10"), its topic,
// and for a journal entry its quest's name and its index. Texts are Windows-1252, one fact each.
// A name is the plugin's own (the row of the NPC, creature, race, class, faction or cell with
// that ID), else the ID. Nothing for the entries of the other kinds.
std::vector<std::string> lineContext(const Workspace& state, const TextEntry& entry);

// Who says a line as the list of lines shows it: the name of its NPC or creature in the plugin,
// else what the entry holds (an ID).
std::string speakerName(const Workspace& state, const TextEntry& entry);

// The entries of `entries` said before and after `entries[index]` in its topic (the previous and
// the next entry with the same topic, in record order); -1 for none.
struct Neighbours {
    int before = -1;
    int after = -1;
};
Neighbours neighboursInTopic(const std::vector<TextEntry>& entries, int index);

} // namespace tradorel
