#pragma once

#include "dictionary/DictionarySet.h"
#include "translation/Workspace.h"

#include <cstdint>

namespace tradorel {

// Handles record r of the loaded plugin: a named record of one of the categories gets its
// name looked up (and translated in the record when an English name is known) and one row in
// its category's list; a skill record gets its row in the skill list from the skill table.
// Every other record is left alone.
void convertRecord(Workspace& state, DictionarySet& dictionaries, std::int32_t record);

} // namespace tradorel
