#pragma once

#include "core/Progress.h"
#include "dictionary/DictionaryIndex.h"
#include "plugin/RecordStore.h"

#include <string>
#include <string_view>

namespace tradorel {

// The propagation dictionary: the byte concatenation of the cell renames of this save, the cell
// and region dictionaries and the external database, in that order (the first match wins, so a
// rename made now beats the shipped names).
std::string buildPropagationDictionary(std::string_view cellRenames, std::string_view cells,
                                       std::string_view regions,
                                       std::string_view externalDatabase);

// Rewrites every reference to a renamed name: each DNAM of CELL and NPC_ records, the first
// ANAM of INFO records, and the name after the "BLX0" prefix of INFO conditions (SCVR),
// reporting "Conversion Interconnexion : i / N" for each one visited. Returns how many changed.
int propagateCellNames(RecordStore& store, const DictionaryIndex& propagation,
                       const StatusSink& status = {});

} // namespace tradorel
