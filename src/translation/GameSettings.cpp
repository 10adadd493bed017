/*
 * Replaces the text of game settings with the translation a dictionary lists for it. A walk over
 * the records, or a caller's single step, finds the text subrecord of a setting, looks its text up
 * and rewrites that subrecord in the store. The dictionary arrives as a callable, so the same code
 * serves one already loaded and one fetched from a set on demand.
 */
#include "translation/GameSettings.h"

#include "dictionary/LongTextKinds.h"
#include "format/RecordAccess.h"

namespace tradorel {
namespace {

// The offset of the text of record r when it is a game setting that has one, or kNotFound.
std::int32_t settingText(const RecordStore& store, std::int32_t record) {
    // Both statics are worked out on the first call and kept, so the walk compares one tag code
    // per record.
    static const LongTextKind& settings = longTextKind(TextEntries::GameSettings);
    static const std::uint32_t settingTag = tagCode(settings.recordTag);
    if (recordTagCode(store, record) != settingTag) {
        return kNotFound;
    }
    return findSubrecord(store, record, settings.textSubrecord);
}

// The conversion of one setting; `gameSettings()` gives the dictionary and is only called for a
// setting that has a text.
template <typename Dictionary>
bool convertSetting(RecordStore& store, std::int32_t record, const Dictionary& gameSettings,
                    const StatusSink& status) {
    const std::int32_t offset = settingText(store, record);
    if (offset == kNotFound) {
        return false;
    }
    // The offset was just found in this block, so the optional holds a value.
    const Subrecord strv = *subrecordAt(store.block(record), offset);
    std::string scratch;
    const std::string_view text = recordText(store, record, strv.data(), scratch);
    bool translated = false;
    if (const PairView* entry = gameSettings().findByFirst(text)) {
        rewriteSubrecordText(store, record, offset, strv.data(), entry->second);
        translated = true;
    }
    // The step is reported for a text the dictionary lacks too, so progress follows the settings
    // met and not the changes made.
    if (wantsProgress(status)) {
        status(ProgressStep{Phase::ConvertingSettings, record, store.lastRecordNumber()});
    }
    return translated;
}

template <typename Dictionary>
int convertEverySetting(RecordStore& store, const Dictionary& gameSettings,
                        const StatusSink& status) {
    int translated = 0;
    // The last number is itself a record, hence `<=`: a last number of 4 means five records, 0 to
    // 4.
    const std::int32_t last = store.lastRecordNumber();
    for (std::int32_t record = 0; record <= last; ++record) {
        translated += convertSetting(store, record, gameSettings, status) ? 1 : 0;
    }
    return translated;
}

// The lambda keeps a reference, so the set must outlive the walk.
auto fromSet(DictionarySet& dictionaries) {
    return [&dictionaries]() -> const DictionaryIndex& {
        return dictionaries.dictionary(kGameSettingFile);
    };
}

} // namespace

int convertGameSettings(RecordStore& store, const DictionaryIndex& gameSettings,
                        const StatusSink& status) {
    return convertEverySetting(
        store, [&]() -> const DictionaryIndex& { return gameSettings; }, status);
}

int convertGameSettings(RecordStore& store, DictionarySet& dictionaries, const StatusSink& status) {
    return convertEverySetting(store, fromSet(dictionaries), status);
}

bool convertGameSetting(RecordStore& store, std::int32_t record,
                        const DictionaryIndex& gameSettings, const StatusSink& status) {
    return convertSetting(
        store, record, [&]() -> const DictionaryIndex& { return gameSettings; }, status);
}

bool anySettingHasText(const RecordStore& store) {
    for (std::int32_t record = 0; record <= store.lastRecordNumber(); ++record) {
        if (settingText(store, record) != kNotFound) {
            return true;
        }
    }
    return false;
}

} // namespace tradorel
