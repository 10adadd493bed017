#pragma once

#include "dictionary/DictionarySet.h"
#include "format/RecordStore.h"
#include "translation/LoadedPlugin.h"

#include <cstdint>

namespace tradorel {

// Handles record r of the loaded plugin: a named record of one of the categories gets its
// name looked up (and translated in the record when an English name is known) and one row in
// its category's list in `out`; a skill record gets its row in the skill list from the skill
// table. Every other record is left alone.
void convertRecord(RecordStore& store, DictionarySet& dictionaries, ConvertedRecords& out,
                   std::int32_t record);

// Whether convertRecord looks at records of this tag code: a category's records and skills.
bool convertsRecordsOf(std::uint32_t tag);

} // namespace tradorel
