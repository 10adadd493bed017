/*
 * Reads and writes one text inside a record, whether it fills its subrecord, sits in a fixed-size
 * field or stands between quotes in a script source. A TextField tells which of the three, and
 * fieldText and storeFieldText both find the subrecord through fieldSubrecord, then test for the
 * three in the same order. storeFieldTranslation works through them too, but first notes the
 * field's text in storedLongTexts. The functions that look for changed or unsaved texts compare
 * those notes with what the store holds now, so a field stored only through storeFieldText is
 * unknown to them.
 */
#include "translation/LongText.h"

#include "dictionary/Dialogue.h"
#include "dictionary/ScriptTexts.h"
#include "format/RecordAccess.h"

#include <algorithm>

namespace tradorel {

namespace {

std::optional<Subrecord> fieldSubrecord(const RecordStore& store, std::int32_t record,
                                        const TextField& field) {
    // The last record number is itself a record, hence > and not >=. Reads and stores alike rely
    // on this test to turn a bad number into nothing or false.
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

// A fixed field that is the whole subrecord (a rank name) needs exactly its size; one inside a
// larger subrecord (the description in HEDR) needs the subrecord to reach its end.
bool holdsFixedField(const Subrecord& subrecord, const TextField& field) {
    // With offset 0 and size 32, a subrecord of 31 or 33 bytes is refused; with offset 40 and size
    // 256, one of 296 bytes or more will do.
    return field.offset == 0 ? subrecord.size == field.fixedSize
                             : subrecord.size >= field.offset + field.fixedSize;
}

// The bytes of a fixed field, as far as the subrecord holds them.
std::string_view fixedFieldBytes(const RecordStore& store, std::int32_t record,
                                 const Subrecord& subrecord, const TextField& field) {
    const ByteSpan data = subrecord.data();
    // Both bounds are clamped to the data: offset 40 and size 256 in 100 bytes give the 60 bytes
    // from 40, and in 30 bytes an empty view at their end.
    const std::int64_t start = std::min<std::int64_t>(field.offset, data.length);
    const std::int64_t length = std::min<std::int64_t>(field.fixedSize, data.length - start);
    return recordBytes(store, record, {data.offset + start, length});
}

// Where the script text of the field lies in its subrecord's data.
std::optional<ScriptString> scriptTextOf(const RecordStore& store, std::int32_t record,
                                         const Subrecord& subrecord, const TextField& field) {
    const std::vector<ScriptString> texts =
        scriptTexts(recordBytes(store, record, subrecord.data()));
    // `quoted` counts from 1, so callers come here only when it is above 0; a number past the
    // source's last text gives nothing.
    const auto n = static_cast<std::size_t>(field.quoted);
    return n <= texts.size() ? std::optional(texts[n - 1]) : std::nullopt;
}

} // namespace

// The rows are returned as a copy, so changing them leaves the plugin's lists alone.
TranslationList textRowsOf(const Workspace& state, const LongTextKind& kind) {
    if (hasOwnEntries(kind)) {
        return {}; // listed from the plugin's text entries
    }
    if (const Category* category = categoryOfKind(kind)) {
        return state.plugin.lists[static_cast<std::size_t>(category->index)];
    }
    // A kind with neither entries of its own nor a category is listed from the skills, whose rows
    // start without a marker.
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
    if (field.quoted > 0) {
        const std::optional<ScriptString> text = scriptTextOf(store, record, *subrecord, field);
        // The text's offset counts from the start of the subrecord's data, so the data's own
        // offset in the record is added.
        return text ? std::optional(std::string(recordBytes(
                          store, record,
                          {subrecord->data().offset + static_cast<std::int64_t>(text->offset),
                           static_cast<std::int64_t>(text->length)})))
                    : std::nullopt;
    }
    if (field.fixedSize > 0) {
        const std::string_view bytes = fixedFieldBytes(store, record, *subrecord, field);
        // A text that fills its field has no zero byte; find then gives npos and substr keeps all
        // the bytes.
        return std::string(bytes.substr(0, bytes.find('\0')));
    }
    return peekRecordString(store, record, subrecord->data());
}

// Each refusal comes before the first write, so false leaves the record as it was. True also
// covers a text equal to the one already there, which writes nothing.
bool storeFieldText(RecordStore& store, std::int32_t record, const TextField& field,
                    std::string_view text) {
    const std::optional<Subrecord> subrecord = fieldSubrecord(store, record, field);
    if (!subrecord) {
        return false;
    }
    const std::string_view data = recordBytes(store, record, subrecord->data());
    if (field.quoted > 0) {
        // The text between its quotes; every other byte of the source stays.
        const std::optional<ScriptString> quoted = scriptTextOf(store, record, *subrecord, field);
        if (!quoted || badScriptTextByte(text)) {
            return false;
        }
        if (data.substr(quoted->offset, quoted->length) != text) {
            // The new source is built in a copy, since `data` is only a view of the record about
            // to be replaced. The new text may be longer or shorter than the old.
            std::string source(data);
            source.replace(quoted->offset, quoted->length, text);
            replaceWholeSubrecordData(store, record, *subrecord, source);
        }
        return true;
    }
    if (field.fixedSize > 0) {
        // A text too long is refused, not cut; one of exactly the field's size fits, without a
        // zero byte after it.
        if (!holdsFixedField(*subrecord, field) ||
            text.size() > static_cast<std::size_t>(field.fixedSize)) {
            return false;
        }
        // The bytes after the zero byte are the plugin's own until the text changes.
        if (fieldText(store, record, field) != text) {
            // Padding keeps the subrecord's size and what lies around the field: "Chef" in a field
            // of 8 becomes its 4 letters and 4 zero bytes.
            std::string padded(text);
            padded.resize(static_cast<std::size_t>(field.fixedSize), '\0');
            std::string whole(data);
            whole.replace(static_cast<std::size_t>(field.offset),
                          static_cast<std::size_t>(field.fixedSize), padded);
            replaceWholeSubrecordData(store, record, *subrecord, whole);
        }
        return true;
    }
    // A text stored as it was shown leaves the record as it was; any other text becomes the
    // subrecord's whole data, followed by the zero bytes that ended the field, if any.
    if (peekRecordString(store, record, subrecord->data()) != text) {
        // For "abc" and two zero bytes, the last text byte is at 2, so the bytes from 3 on follow
        // the new text. Data of zero bytes alone is kept whole as the ending.
        const std::size_t lastText = data.find_last_not_of('\0');
        std::string whole(text);
        whole.append(data.substr(lastText == std::string_view::npos ? 0 : lastText + 1));
        replaceWholeSubrecordData(store, record, *subrecord, whole);
    }
    return true;
}

bool storeFieldTranslation(Workspace& state, std::int32_t record, const TextField& field,
                           std::string_view text) {
    // The text is read before the store overwrites it, as it becomes both `loaded` and `saved` of
    // a first note: until then no store through here has changed the field.
    const std::optional<std::string> current = fieldText(state.plugin.store, record, field);
    if (!current) {
        return false;
    }
    // Only the first store of a field since the load sees the plugin's own text.
    state.plugin.storedLongTexts.try_emplace(placeOf(record, field),
                                             StoredLongText{field, *current, *current});
    return storeFieldText(state.plugin.store, record, field, text);
}

std::optional<std::string> loadedFieldText(const Workspace& state, std::int32_t record,
                                           const TextField& field) {
    const auto stored = state.plugin.storedLongTexts.find(placeOf(record, field));
    // A place holds no tag, so the note found may belong to another subrecord of the record; its
    // tag must match too.
    if (stored != state.plugin.storedLongTexts.end() && stored->second.field.tag == field.tag) {
        return stored->second.loaded;
    }
    return fieldText(state.plugin.store, record, field);
}

// A TextField made from a tag alone has position 0, no fixed size and no quoted text: the text is
// the subrecord's whole data.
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

// The notes in storedLongTexts stay. The functions below read the store afresh, so a record put
// back with its loaded texts no longer counts as changed.
void putBackRecord(Workspace& state, std::int32_t record, std::string bytes) {
    state.plugin.store.setBlock(record, std::move(bytes));
}

std::optional<std::string> loadedLongText(const Workspace& state, std::int32_t record,
                                          std::string_view tag) {
    return loadedFieldText(state, record, TextField{std::string(tag)});
}

std::vector<std::int32_t> recordsWithTextChanged(const Workspace& state, std::string_view tag) {
    std::vector<std::int32_t> records;
    for (const auto& [place, stored] : state.plugin.storedLongTexts) {
        // The map is ordered by record number first, so fields of one record are neighbours and
        // comparing with the last number found is enough to list it once. A field that can no
        // longer be read counts as changed.
        if (stored.field.tag == tag && (records.empty() || records.back() != place.record) &&
            fieldText(state.plugin.store, place.record, stored.field) != stored.loaded) {
            records.push_back(place.record);
        }
    }
    return records;
}

// Compares with the last save, not the load: a text loaded as "A", saved as "B" and set back to
// "A" is unsaved here, yet recordsWithTextChanged leaves it out.
bool longTextsChangedSinceSave(const Workspace& state) {
    for (const auto& [place, stored] : state.plugin.storedLongTexts) {
        if (fieldText(state.plugin.store, place.record, stored.field) != stored.saved) {
            return true;
        }
    }
    return false;
}

void noteLongTextsSaved(Workspace& state) {
    for (auto& [place, stored] : state.plugin.storedLongTexts) {
        // A field that can't be read keeps the text noted before.
        stored.saved =
            fieldText(state.plugin.store, place.record, stored.field).value_or(stored.saved);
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
    // Other lengths, such as 0 and 5, 1 and 1 or 5 and 1, leave the buttons as they were, so the
    // result depends on the state passed in.
    return current;
}

} // namespace tradorel
