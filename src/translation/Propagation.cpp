/*
 * Carries new cell names into the records that refer to cells. For each record, CellPropagation
 * goes through the places where a reference can stand and rewrites it according to the kind of
 * place: a whole field, the name in a condition, or the arguments in a script. Fields and
 * conditions look names up in the propagation dictionary, scripts in the separate cell names.
 * propagateRenames runs one such object for each share of a walk and sums their counts.
 */
#include "translation/Propagation.h"

#include "format/RecordAccess.h"
#include "translation/RecordWalk.h"

namespace tradorel {
// The store, the dictionary and the cell names are kept by reference, so they must outlive this
// object.
CellPropagation::CellPropagation(RecordStore& store, const DictionaryIndex& dictionary,
                                 const RenameLookup& cellNames)
    : store_(store), dictionary_(dictionary), cellNames_(cellNames) {}

// One record can hold several places, and each is handled on its own. The return value tells the
// walk whether to ask for the following pages ahead.
RecordUse CellPropagation::visit(std::int32_t record) {
    const bool read =
        forEachPlaceSubrecordOf(store_, record, recordTagCode(store_, record),
                                [&](const CellReferencePlace& place, const Subrecord& sub) {
                                    switch (place.kind) {
                                    case CellReferenceKind::WholeText:
                                        replaceWholeField(record, sub);
                                        break;
                                    case CellReferenceKind::Condition:
                                        replaceConditionName(record, sub);
                                        break;
                                    case CellReferenceKind::Script:
                                        replaceScriptArguments(record, sub);
                                        break;
                                    }
                                });
    return read ? RecordUse::Read : RecordUse::PassedOver;
}

// A DNAM or ANAM: the whole text before its terminating zero byte.
void CellPropagation::replaceWholeField(std::int32_t record, const Subrecord& field) {
    const std::string_view text = recordText(store_, record, field.nameText(), scratch_);
    // A name the dictionary does not have leaves the field as it is and is not counted.
    if (const PairView* entry = dictionary_.findByFirst(text)) {
        rewriteSubrecordText(store_, record, field.offset, field.nameText(), entry->second);
        ++result_.referencesRewritten;
    }
}

// An SCVR: a cell condition names its cell after the prefix, which stays.
void CellPropagation::replaceConditionName(std::int32_t record, const Subrecord& condition) {
    const std::string_view text = recordText(store_, record, condition.data(), scratch_);
    // Without a cell name in the condition there is nothing to look up, and the record stays
    // untouched.
    const std::optional<std::string_view> name = conditionCellName(text);
    if (!name) {
        return;
    }
    if (const PairView* entry = dictionary_.findByFirst(*name)) {
        // Only the name is looked up, so the prefix has to be put back in front of the new one.
        // `text` is a view, so the prefix is copied into a string of its own before the record is
        // rewritten.
        std::string rewritten(text.substr(0, kConditionPrefixLength));
        rewritten += entry->second;
        rewriteSubrecordText(store_, record, condition.offset, condition.data(), rewritten);
        ++result_.referencesRewritten;
    }
}

// Source text, taken byte for byte; a script's compiled data follows it later in the save's walk
// (CompiledScript.h), once its topics are renamed too.
void CellPropagation::replaceScriptArguments(std::int32_t record, const Subrecord& source) {
    if (const std::optional<int> renamed =
            renameScriptArguments(store_, record, source, ScriptStringKind::CellName, cellNames_)) {
        // The count is of arguments, not of scripts: a source with three renamed names adds 3.
        result_.referencesRewritten += *renamed;
    }
}

// The order of the appends is the order of priority. If translatedCells turns a name into A and
// the cell dictionary turns it into B, references get A; swapping the two would give B. The bytes
// are joined as they are, with nothing put between the sources.
std::string cellPartOfPropagation(const PropagationSources& sources) {
    std::string bytes;
    bytes.reserve(sources.translatedCells.size() + sources.cellRenames.size() +
                  sources.cells.size());
    bytes.append(sources.translatedCells).append(sources.cellRenames).append(sources.cells);
    return bytes;
}

// Starts from the cell part, so a cell name wins over a region or an object of the same name.
std::string buildPropagationDictionary(const PropagationSources& sources) {
    std::string bytes = cellPartOfPropagation(sources);
    bytes.reserve(bytes.size() + sources.regions.size() + sources.externalDatabase.size());
    bytes.append(sources.regions).append(sources.externalDatabase);
    return bytes;
}

void addPropagation(PropagationResult& result, PropagationResult later) {
    result.referencesRewritten += later.referencesRewritten;
}

// Each share has its own CellPropagation, with its own count and scratch text, and visits only the
// records of its share, so the counts need no locking. They are summed here once the whole walk
// has ended.
PropagationResult propagateRenames(RecordStore& store, const DictionaryIndex& propagation,
                                   const RenameLookup& cellNames, const StatusSink& status,
                                   WalkThreads threads) {
    // The walk spends its time in the records that hold references.
    RecordWalk walk(store, {.threads = threads,
                            .weightOf = [&store](std::int32_t record) -> std::int64_t {
                                // Records without cell references weigh nothing, though they are
                                // still visited and counted in the progress. Shares are thus
                                // balanced by the bytes that hold references: with 900 bytes of
                                // other records and 100 of referring ones, two shares aim at about
                                // 50 each.
                                return holdsCellReferences(recordTagCode(store, record))
                                           ? std::int64_t{store.recordSize(record)}
                                           : std::int64_t{0};
                            },
                            .progress = Phase::Linking,
                            .status = status});
    PropagationResult joined;
    // The sum does not depend on how the records were cut, so the total is the same for one share
    // or several.
    for (const CellPropagation& share : walk.walk(
             [&](const ShareOfWalk&) { return CellPropagation(store, propagation, cellNames); })) {
        addPropagation(joined, share.result());
    }
    return joined;
}

} // namespace tradorel
