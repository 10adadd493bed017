/*
 * Applies topic renames to the script text of one record: the table of places that can hold script
 * picks the subrecords, and `renameScriptArguments` rewrites the quoted topic names in each.
 */
#include "translation/TopicReferences.h"

#include "format/RecordAccess.h"

namespace tradorel {

void renameTopicArgumentsOf(RecordStore& store, std::int32_t record, const RenameLookup& topics,
                            PropagationResult& result) {
    const std::uint32_t tag = recordTagCode(store, record);
    // The script sources are the places of the table that hold script text.
    for (const CellReferencePlace& place : kCellReferencePlaces) {
        if (place.kind != CellReferenceKind::Script || tagCode(place.recordTag) != tag) {
            continue;
        }
        forEachPlaceSubrecord(store, record, place, [&](const Subrecord& source) {
            // An empty result adds nothing, so the total grows only by the arguments reported as
            // rewritten.
            if (const std::optional<int> renamed =
                    renameScriptArguments(store, record, source, ScriptStringKind::Topic, topics)) {
                result.referencesRewritten += *renamed;
            }
        });
    }
}

} // namespace tradorel
