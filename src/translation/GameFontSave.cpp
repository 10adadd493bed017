#include "translation/GameFontSave.h"

#include "format/DatFile.h"
#include "format/GameFont.h"
#include "translation/LongText.h"

#include <algorithm>
#include <vector>

namespace tradorel {

void writeStoredTextsInGameFont(Workspace& state) {
    RecordStore& store = state.plugin.store;
    for (const auto& [place, stored] : state.plugin.storedLongTexts) {
        const std::optional<std::string> text = fieldText(store, place.record, stored.field);
        if (!text || charactersGameFontLacks(*text).empty()) {
            continue;
        }
        std::string written = withGameFontCharacters(*text);
        if (stored.field.quoted > 0) {
            // Between the quotes of a script, a double quote would end the text.
            std::ranges::replace(written, '"', '\'');
        }
        storeFieldText(store, place.record, stored.field, written);
    }
}

std::string pairsInGameFont(std::string_view pairs) {
    std::vector<PairEntry> entries = decodePairs(pairs);
    for (PairEntry& entry : entries) {
        entry.second = withGameFontCharacters(entry.second);
    }
    return encodePairs(entries);
}

} // namespace tradorel
