#include "translation/KnownTexts.h"

#include "dictionary/DictionaryIndex.h"
#include "translation/LongText.h"

namespace tradorel {

KnownTextsOutcome applyKnownTexts(Workspace& state) {
    KnownTextsOutcome outcome;
    for (const LongTextKind& kind : longTextKinds()) {
        const TripleIndex dictionary = TripleIndex::load(state.paths.dataFile(kind.dictionaryFile));
        if (dictionary.size() == 0) {
            continue;
        }
        for (const Row& row : textRowsOf(state, kind)) {
            const TripleView* entry = dictionary.findByKey(row.id);
            if (entry == nullptr) {
                continue;
            }
            const std::optional<std::string> current =
                longText(state.plugin.store, row.recordNumber, kind.textSubrecord);
            if (!current || *current == entry->translation || entry->translation.empty()) {
                continue;
            }
            if (*current != entry->original) {
                ++outcome.differing;
                continue;
            }
            AppliedText applied{row.recordNumber,
                                std::string(state.plugin.store.block(row.recordNumber))};
            storeTextTranslation(state, row.recordNumber, kind.textSubrecord, entry->translation);
            outcome.applied.push_back(std::move(applied));
        }
    }
    return outcome;
}

} // namespace tradorel
