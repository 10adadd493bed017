#include "translation/LongText.h"

#include "dictionary/Dialogue.h"
#include "format/RecordAccess.h"

namespace tradorel {

namespace {

std::optional<Subrecord> fieldSubrecord(const RecordStore& store, std::int32_t record,
                                        const TextField& field) {
    if (record < 0 || record > store.lastRecordNumber()) {
        return std::nullopt;
    }
    if (field.position > 0) {
        return nthSubrecord(store, record, field.tag, field.position);
    }
    const std::int32_t offset = findSubrecord(store, record, field.tag);
    if (offset == kNotFound) {
        return std::nullopt;
    }
    return subrecordAt(store.block(record), offset);
}

} // namespace

TranslationList textRowsOf(const Workspace& state, const LongTextKind& kind) {
    if (hasOwnEntries(kind)) {
        return {}; // listed from the plugin's text entries
    }
    if (const Category* category = categoryOfKind(kind)) {
        return state.plugin.lists[static_cast<std::size_t>(category->index)];
    }
    TranslationList rows;
    rows.reserve(state.plugin.skillList.size());
    for (const SkillRow& skill : state.plugin.skillList) {
        rows.push_back({Marker::None, skill.id, skill.nomVo, skill.nomVf, skill.recordNumber});
    }
    return rows;
}

std::optional<std::string> fieldText(const RecordStore& store, std::int32_t record,
                                     const TextField& field) {
    const std::optional<Subrecord> subrecord = fieldSubrecord(store, record, field);
    if (!subrecord) {
        return std::nullopt;
    }
    if (field.fixedSize > 0) {
        const std::string_view bytes = recordBytes(store, record, subrecord->data());
        return std::string(bytes.substr(0, bytes.find('\0')));
    }
    return peekRecordString(store, record, subrecord->data());
}

bool storeFieldText(RecordStore& store, std::int32_t record, const TextField& field,
                    std::string_view text) {
    const std::optional<Subrecord> subrecord = fieldSubrecord(store, record, field);
    if (!subrecord) {
        return false;
    }
    if (field.fixedSize > 0) {
        if (subrecord->size != field.fixedSize ||
            text.size() > static_cast<std::size_t>(field.fixedSize)) {
            return false;
        }
        // The bytes after the zero byte are the plugin's own until the text changes.
        if (fieldText(store, record, field) != text) {
            std::string data(text);
            data.resize(static_cast<std::size_t>(field.fixedSize), '\0');
            replaceWholeSubrecordData(store, record, *subrecord, data);
        }
        return true;
    }
    // A text stored as it was shown leaves the record as it was; any other text becomes the
    // subrecord's whole data, without a terminating zero byte.
    if (peekRecordString(store, record, subrecord->data()) != text) {
        replaceWholeSubrecordData(store, record, *subrecord, text);
    }
    return true;
}

bool storeFieldTranslation(Workspace& state, std::int32_t record, const TextField& field,
                           std::string_view text) {
    const std::optional<std::string> current = fieldText(state.plugin.store, record, field);
    if (!current) {
        return false;
    }
    // Only the first store of a field since the load sees the plugin's own text.
    state.plugin.storedLongTexts.try_emplace({record, field.position},
                                             StoredLongText{field, *current, *current});
    return storeFieldText(state.plugin.store, record, field, text);
}

std::optional<std::string> loadedFieldText(const Workspace& state, std::int32_t record,
                                           const TextField& field) {
    const auto stored = state.plugin.storedLongTexts.find({record, field.position});
    if (stored != state.plugin.storedLongTexts.end() && stored->second.field.tag == field.tag) {
        return stored->second.loaded;
    }
    return fieldText(state.plugin.store, record, field);
}

std::optional<std::string> longText(const RecordStore& store, std::int32_t record,
                                    std::string_view tag) {
    return fieldText(store, record, TextField{std::string(tag)});
}

bool storeLongText(RecordStore& store, std::int32_t record, std::string_view tag,
                   std::string_view text) {
    return storeFieldText(store, record, TextField{std::string(tag)}, text);
}

bool storeTextTranslation(Workspace& state, std::int32_t record, std::string_view tag,
                          std::string_view text) {
    return storeFieldTranslation(state, record, TextField{std::string(tag)}, text);
}

std::optional<std::string> loadedLongText(const Workspace& state, std::int32_t record,
                                          std::string_view tag) {
    return loadedFieldText(state, record, TextField{std::string(tag)});
}

bool longTextsChangedSinceSave(const Workspace& state) {
    for (const auto& [place, stored] : state.plugin.storedLongTexts) {
        if (fieldText(state.plugin.store, place.first, stored.field) != stored.saved) {
            return true;
        }
    }
    return false;
}

void noteLongTextsSaved(Workspace& state) {
    for (auto& [place, stored] : state.plugin.storedLongTexts) {
        stored.saved =
            fieldText(state.plugin.store, place.first, stored.field).value_or(stored.saved);
    }
}

TextButtons updateTextButtons(TextButtons current, std::size_t originalLength,
                              std::size_t translationLength) {
    if (originalLength == 0 && translationLength == 0) {
        return {false, false};
    }
    if (originalLength > 0 && translationLength == 0) {
        return {false, true};
    }
    if (originalLength > 1 && translationLength > 1) {
        return {true, false};
    }
    return current;
}

} // namespace tradorel
