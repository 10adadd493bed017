#include "translation/GameSettings.h"

#include "format/RecordAccess.h"

namespace tradorel {
namespace {

// The conversion itself; `gameSettings()` gives the dictionary and is only called for a
// setting that has a text.
template <typename Dictionary>
int convertEverySetting(RecordStore& store, const Dictionary& gameSettings,
                        const StatusSink& status) {
    int translated = 0;
    const std::int32_t last = store.lastRecordNumber();
    const std::string suffix = " / " + std::to_string(last);
    std::string scratch;
    for (std::int32_t record = 0; record <= last; ++record) {
        if (recordTagCode(store, record) != tagCode("GMST")) {
            continue;
        }
        const std::int32_t offset = findSubrecord(store, record, "STRV");
        if (offset == kNotFound) {
            continue;
        }
        const Subrecord strv = *subrecordAt(store.block(record), offset);
        const std::string_view text = recordText(store, record, strv.data(), scratch);
        if (const PairView* entry = gameSettings().findByFirst(text)) {
            rewriteSubrecordText(store, record, offset, strv.data(), entry->second);
            ++translated;
        }
        if (status) {
            status(1, "Conversion Game setting : " + std::to_string(record) + suffix);
        }
    }
    return translated;
}

} // namespace

int convertGameSettings(RecordStore& store, const DictionaryIndex& gameSettings,
                        const StatusSink& status) {
    return convertEverySetting(
        store, [&]() -> const DictionaryIndex& { return gameSettings; }, status);
}

int convertGameSettings(RecordStore& store, DictionarySet& dictionaries, const StatusSink& status) {
    return convertEverySetting(
        store,
        [&]() -> const DictionaryIndex& { return dictionaries.dictionary(kGameSettingFile); },
        status);
}

} // namespace tradorel
