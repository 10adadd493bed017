#include "translation/GameFontSave.h"

#include "format/DatFile.h"
#include "format/GameFont.h"
#include "translation/LongText.h"
#include "translation/TextEntries.h"

#include <algorithm>
#include <vector>

namespace tradorel {

void writeTextsInGameFont(Workspace& state) {
    for (const LongTextKind& kind : longTextKinds()) {
        if (!kind.shownByGame) {
            continue;
        }
        for (const TextEntry& entry : textEntriesOf(state, kind)) {
            const std::optional<std::string> text = entryText(state, entry);
            if (!text || charactersGameFontLacks(*text).empty()) {
                continue;
            }
            // The save translates the settings not stored by hand, in these characters too.
            if (kind.entries == TextEntries::GameSettings &&
                loadedFieldText(state, entry.record, entryField(entry)) == text) {
                continue;
            }
            std::string written = withGameFontCharacters(*text);
            if (entry.quoted > 0) {
                // Between the quotes of a script, a double quote would end the text.
                std::ranges::replace(written, '"', '\'');
            }
            // A text the game would no longer show whole stays as it was.
            if (kind.longest > 0 && written.size() > static_cast<std::size_t>(kind.longest)) {
                continue;
            }
            // Remembered as a stored text: a changed script source is listed, its compiled data
            // followed. A text that no longer fits its field stays as it was.
            storeFieldTranslation(state, entry.record, entryField(entry), written);
        }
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
