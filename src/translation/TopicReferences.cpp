#include "translation/TopicReferences.h"

#include "format/RecordAccess.h"
#include "translation/ScriptArguments.h"

namespace tradorel {

PropagationResult renameTopicArguments(RecordStore& store, const CellNameLookup& topics) {
    static constexpr std::array<CellReferencePlace, 2> kSources = {{
        {"INFO", "BNAM", CellReferenceKind::Script, false},
        {"SCPT", "SCTX", CellReferenceKind::Script, false},
    }};
    PropagationResult result;
    for (std::int32_t record = 0; record <= store.lastRecordNumber(); ++record) {
        const std::string tag = recordTag(store, record);
        bool changed = false;
        for (const CellReferencePlace& place : kSources) {
            if (place.recordTag != tag) {
                continue;
            }
            forEachPlaceSubrecord(store, record, place, [&](const Subrecord& source) {
                const std::string_view text = recordBytes(store, record, source.data());
                int replaced = 0;
                const std::optional<std::string> rewritten =
                    rewriteQuotedArguments(text, kTopicFunctions, [&](std::string_view name) {
                        const std::optional<std::string_view> french = topics.find(name);
                        if (french && *french != name) {
                            ++replaced;
                        }
                        return french;
                    });
                if (rewritten) {
                    replaceWholeSubrecordData(store, record, source, *rewritten);
                    result.referencesRewritten += replaced;
                    changed = true;
                }
            });
        }
        if (changed && tag == "SCPT") {
            result.scriptsToRecompile.push_back(referenceRecordId(store, record));
        }
    }
    return result;
}

} // namespace tradorel
