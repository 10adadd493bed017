#pragma once

// Topic names inside scripts and dialogue results: AddTopic "name" gives the player a topic by
// its ID, which is its name. When a topic is renamed, the quoted argument follows, by the rule
// the cell arguments follow (ASCII letter case ignored, the first entry with the name wins, the
// source text otherwise kept byte for byte).

#include "format/RecordStore.h"
#include "translation/CellReferences.h"
#include "translation/Propagation.h"

namespace tradorel {

// Rewrites the quoted AddTopic arguments of record `record`'s script sources (SCTX of SCPT,
// BNAM of INFO) that `topics` (English name -> French name; a name lookup that ignores ASCII
// letter case) renames, adding to `result` the arguments rewritten. The save's walk over the
// records calls it for each.
void renameTopicArgumentsOf(RecordStore& store, std::int32_t record, const RenameLookup& topics,
                            PropagationResult& result);

} // namespace tradorel
