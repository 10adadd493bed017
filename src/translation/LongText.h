#pragma once

#include "dictionary/LongTextKinds.h"
#include "format/RecordStore.h"
#include "translation/Workspace.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// The rows the text window lists for `kind`: a copy of the rows of its category, or for the
// skills one row per entry of the skill list (the skill's key as ID); none for the kinds with
// entries of their own (TextEntries.h).
TranslationList textRowsOf(const Workspace& state, const LongTextKind& kind);

// The text of a field: for a fixed field, its bytes before the first zero byte; for a script
// text, the bytes between its quotes; otherwise the whole data of the subrecord (zero bytes left
// out). Nothing when the record has no such field.
std::optional<std::string> fieldText(const RecordStore& store, std::int32_t record,
                                     const TextField& field);

// Replaces the text of a field. A fixed field keeps its size, the text followed by zero bytes
// up to it; false when the subrecord cannot hold the field or the text is longer. A script text
// takes the place of the bytes between its quotes, the rest of the source kept; false for a text
// holding a double quote or a byte below 0x20. Otherwise as storeLongText. False when the record
// has no such field.
bool storeFieldText(RecordStore& store, std::int32_t record, const TextField& field,
                    std::string_view text);

// As storeTextTranslation, for any field.
bool storeFieldTranslation(Workspace& state, std::int32_t record, const TextField& field,
                           std::string_view text);

// As loadedLongText, for any field.
std::optional<std::string> loadedFieldText(const Workspace& state, std::int32_t record,
                                           const TextField& field);

// The whole data of the record's first `tag` subrecord (zero bytes left out), or nothing when
// the record has none.
std::optional<std::string> longText(const RecordStore& store, std::int32_t record,
                                    std::string_view tag);

// Replaces that text; the subrecord's data becomes the new text followed by the zero bytes that
// ended the old data, if any, and its size follows. A text equal to the one shown changes
// nothing, so showing and storing again keeps the record byte for byte.
// False when the record has no such subrecord.
bool storeLongText(RecordStore& store, std::int32_t record, std::string_view tag,
                   std::string_view text);

// The text window's "ENREGISTRER": stores `text` as above, first remembering the text the
// plugin held, which the window keeps showing as the original. False when the record has no
// such subrecord.
bool storeTextTranslation(Workspace& state, std::int32_t record, std::string_view tag,
                          std::string_view text);

// The undo and redo of a stored text: the record gets back whole bytes it held before, zero
// bytes and size fields included; the text it held when loaded stays remembered.
void putBackRecord(Workspace& state, std::int32_t record, std::string bytes);

// The record's text as the plugin held it when loaded, whatever was stored since; nothing
// when the record has no such subrecord.
std::optional<std::string> loadedLongText(const Workspace& state, std::int32_t record,
                                          std::string_view tag);

// The records whose `tag` field (a game setting's STRV, a script's SCTX) holds another text than
// the plugin held when loaded, in record order.
std::vector<std::int32_t> recordsWithTextChanged(const Workspace& state, std::string_view tag);

// True when a long text stored since the load differs from what the last save wrote.
bool longTextsChangedSinceSave(const Workspace& state);

// After a save: the texts the records hold now are the ones written.
void noteLongTextsSaved(Workspace& state);

// Which of the two buttons of the text window can be used.
struct TextButtons {
    bool store = false; // "ENREGISTRER"
    bool copy = false;  // "COPIER"
};

// The buttons after a line is selected, from the lengths of the two panes' texts; the
// combinations the rules do not name leave them as they were.
TextButtons updateTextButtons(TextButtons current, std::size_t originalLength,
                              std::size_t translationLength);

} // namespace tradorel
