#pragma once

#include "dictionary/DictionaryIndex.h"
#include "format/Progress.h"
#include "format/RecordStore.h"
#include "translation/CellReferences.h"
#include "translation/RecordWalk.h"

#include <cstdint>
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

// The save's rule once the rows are written, for its walk over the records (RecordWalk.h).
// Rewrites every reference to a renamed cell: each DNAM of CELL and NPC_ records, the first ANAM
// of INFO records and the name after the prefix of INFO cell conditions (SCVR), through
// `propagation`; the quoted cell arguments of script sources (SCTX of SCPT, BNAM of INFO),
// through `cellNames`. Reads only the records that hold such references.
class CellPropagation {
  public:
    CellPropagation(RecordStore& store, const DictionaryIndex& propagation,
                    const RenameLookup& cellNames);

    RecordUse visit(std::int32_t record);
    PropagationResult result() const { return result_; }

  private:
    void replaceWholeField(std::int32_t record, const Subrecord& field);
    void replaceConditionName(std::int32_t record, const Subrecord& condition);
    void replaceScriptArguments(std::int32_t record, const Subrecord& source);

    RecordStore& store_;
    const DictionaryIndex& dictionary_;
    const RenameLookup& cellNames_;
    PropagationResult result_;
    std::string scratch_;
};

// A walk of CellPropagation alone over every record on `threads`, reporting a `Phase::Linking`
// step for each record walked; the result is the same for any count.
PropagationResult propagateRenames(RecordStore& store, const DictionaryIndex& propagation,
                                   const RenameLookup& cellNames, const StatusSink& status = {},
                                   WalkThreads threads = WalkThreads::ofThisMachine());

} // namespace tradorel
