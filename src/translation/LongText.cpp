#include "translation/LongText.h"

#include "format/DatFile.h"
#include "format/RecordAccess.h"

namespace tradorel {

namespace {

std::optional<Subrecord> textSubrecord(const RecordStore& store, std::int32_t record,
                                       std::string_view tag) {
    if (record < 0 || record > store.lastRecordNumber()) {
        return std::nullopt;
    }
    const std::int32_t offset = findSubrecord(store, record, tag);
    if (offset == kNotFound) {
        return std::nullopt;
    }
    return subrecordAt(store.block(record), offset);
}

} // namespace

TranslationList textRowsOf(const Workspace& state, const LongTextKind& kind) {
    if (const Category* category = categoryOfKind(kind)) {
        return state.plugin.lists[static_cast<std::size_t>(category->index)];
    }
    TranslationList rows;
    rows.reserve(state.plugin.skillList.size());
    for (const SkillRow& skill : state.plugin.skillList) {
        rows.push_back({marker::kNone, skill.id, skill.nomVo, skill.nomVf, skill.recordNumber});
    }
    return rows;
}

std::optional<std::string> longText(const RecordStore& store, std::int32_t record,
                                    std::string_view tag) {
    const std::optional<Subrecord> text = textSubrecord(store, record, tag);
    if (!text) {
        return std::nullopt;
    }
    return peekRecordString(store, record, text->data());
}

bool storeLongText(RecordStore& store, std::int32_t record, std::string_view tag,
                   std::string_view text) {
    const std::optional<Subrecord> subrecord = textSubrecord(store, record, tag);
    if (!subrecord) {
        return false;
    }
    // A text stored as it was shown leaves the record as it was; any other text becomes the
    // subrecord's whole data, without a terminating zero byte.
    if (peekRecordString(store, record, subrecord->data()) != text) {
        replaceWholeSubrecordData(store, record, *subrecord, text);
    }
    return true;
}

bool storeTextTranslation(Workspace& state, std::int32_t record, std::string_view tag,
                          std::string_view text) {
    const std::optional<std::string> current = longText(state.plugin.store, record, tag);
    if (!current) {
        return false;
    }
    // Only the first store of a record since the load sees the plugin's own text.
    state.plugin.storedLongTexts.try_emplace(record,
                                             StoredLongText{std::string(tag), *current, *current});
    return storeLongText(state.plugin.store, record, tag, text);
}

std::optional<std::string> loadedLongText(const Workspace& state, std::int32_t record,
                                          std::string_view tag) {
    const auto stored = state.plugin.storedLongTexts.find(record);
    if (stored != state.plugin.storedLongTexts.end() && stored->second.tag == tag) {
        return stored->second.loaded;
    }
    return longText(state.plugin.store, record, tag);
}

bool longTextsChangedSinceSave(const Workspace& state) {
    for (const auto& [record, stored] : state.plugin.storedLongTexts) {
        if (longText(state.plugin.store, record, stored.tag) != stored.saved) {
            return true;
        }
    }
    return false;
}

void noteLongTextsSaved(Workspace& state) {
    for (auto& [record, stored] : state.plugin.storedLongTexts) {
        stored.saved = longText(state.plugin.store, record, stored.tag).value_or(stored.saved);
    }
}

std::optional<std::string> storedTranslation(const HomePaths& paths,
                                             std::string_view dictionaryFile, std::string_view id) {
    if (const std::optional<TripleEntry> entry = findTriple(paths.dataFile(dictionaryFile), id)) {
        return entry->translation;
    }
    return std::nullopt;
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
