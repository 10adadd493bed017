#pragma once

#include "dictionary/DictionaryIndex.h"
#include "format/Progress.h"
#include "format/RecordStore.h"
#include "translation/CellReferences.h"
#include "translation/Stretches.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// The pair files the propagation dictionary is made of, each as its bytes, in the order they
// take in it: the first match wins.
struct PropagationSources {
    // (Nom VO, Nom VF) of every cell row whose names differ once the rows are applied: the name
    // each cell really has beats every dictionary's idea of it.
    std::string_view translatedCells;
    std::string_view cellRenames; // (old name, new name) of the cells renamed by this save
    std::string_view cells;       // the cell dictionary
    std::string_view regions;     // the region dictionary
    std::string_view externalDatabase;
};

// The propagation dictionary: the byte concatenation of every source, in order.
std::string buildPropagationDictionary(const PropagationSources& sources);

// Its cell part (translated cells, renames, cell dictionary), the only names scripts take: the
// regions and the external database hold region IDs and object names.
std::string cellPartOfPropagation(const PropagationSources& sources);

// What propagation changed.
struct PropagationResult {
    int referencesRewritten = 0; // texts and quoted script arguments
};

// Adds `later` to `result`: the counts summed.
void addPropagation(PropagationResult& result, PropagationResult later);

// Called once the walk is done with record r's cell names, in the stretch walking it, with the
// status that stretch may report to (the caller's on the calling thread, none on the other).
using AlsoVisit =
    std::function<void(std::int32_t record, const Stretch& stretch, const StatusSink& status)>;

// The save's one walk over the records once the rows are written. Rewrites every reference to a
// renamed cell: each DNAM of CELL and NPC_ records, the first ANAM of INFO records and the name
// after the prefix of INFO cell conditions (SCVR), through `propagation`; the quoted cell
// arguments of script sources (SCTX of SCPT, BNAM of INFO), through `cellNames`. Reports a
// `Phase::Linking` step for each one visited. The same walk calls `alsoVisit` (when given) for
// each record: the save converts game settings and renames topics there. The records are walked
// in `stretchCount` stretches at once (Stretches.h); the result is the same for any count.
PropagationResult propagateRenames(RecordStore& store, const DictionaryIndex& propagation,
                                   const RenameLookup& cellNames, const StatusSink& status = {},
                                   const AlsoVisit& alsoVisit = {},
                                   int stretchCount = stretchCountForThisMachine());

// The same walk over `pieces` (stretches in record order, see walkPiecesInOrder) on `threads`
// threads at most, `then(piece)` called on the calling thread for each piece in order once it is
// walked: the save writes the pieces there while the next ones are walked. `alsoVisit` is given
// the piece walking the record.
PropagationResult propagateRenames(RecordStore& store, const DictionaryIndex& propagation,
                                   const RenameLookup& cellNames, const StatusSink& status,
                                   const AlsoVisit& alsoVisit, const std::vector<Stretch>& pieces,
                                   int threads, const std::function<void(const Stretch&)>& then);

} // namespace tradorel
