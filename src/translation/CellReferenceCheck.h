#pragma once

#include "dictionary/DictionaryIndex.h"
#include "format/RecordStore.h"

#include <string>
#include <vector>

namespace tradorel {

// A place of a plugin that names a cell no one knows.
struct UnresolvedCellReference {
    std::string recordTag;    // CELL, NPC_, INFO or SCPT
    std::string subrecordTag; // DNAM, ANAM, SCVR, BNAM or SCTX
    std::string id;           // the record's ID (a script's name)
    std::string text;         // the cell name it holds
};

// Every cell reference of the plugin (the places propagation rewrites, each quoted argument of
// a script on its own, but for a string before "->", which names the actor that runs the
// function) whose text is neither the name of a cell of the plugin, nor a French
// name (second string) of `cellDictionary`, nor one of `alsoKnown` (the cells of its masters),
// in record order. Script arguments are compared with ASCII letter case ignored, as scripts name
// cells; the other texts exactly.
std::vector<UnresolvedCellReference>
findUnresolvedCellReferences(const RecordStore& store, const DictionaryIndex& cellDictionary,
                             const std::vector<std::string>& alsoKnown = {});

} // namespace tradorel
