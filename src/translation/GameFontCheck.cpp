/*
 * Looks for characters the fonts lack by two routes. One walks the raw subrecords of a record
 * store and picks by tag those that hold text, which needs no workspace; the other goes through
 * the workspace's rows and text entries, and so sees their present texts. Both leave out a text
 * that lacks nothing, but they label their misses differently, so the two lists cannot be matched
 * field by field.
 */
#include "translation/GameFontCheck.h"

#include "dictionary/CategoryTable.h"
#include "dictionary/LongTextKinds.h"
#include "dictionary/RecordShapes.h"
#include "dictionary/ScriptTexts.h"
#include "format/GameFont.h"
#include "format/RecordAccess.h"
#include "translation/CellReferences.h"
#include "translation/TextEntries.h"

namespace tradorel {
namespace {

// What the fonts lack in the script texts of a source.
std::string lackingInScriptTexts(std::string_view source) {
    // The texts are joined with nothing between them, as only the set of characters counts, not
    // where one text ends.
    std::string quoted;
    for (const ScriptString& text : scriptTexts(source)) {
        quoted += source.substr(text.offset, text.length);
    }
    return charactersGameFontLacks(quoted);
}

// Whether the subrecord holds a name or a long text of a record of tag `tag`.
bool holdsText(std::string_view tag, const Category* category, const Subrecord& sub) {
    // A record type without a category has no name subrecord to compare, but its long texts are
    // still looked for below.
    if (category != nullptr && sub.hasTag(category->nameSubrecord)) {
        return true;
    }
    for (const LongTextKind& kind : longTextKinds()) {
        // Script texts are looked for in their source.
        if (kind.shownByGame && kind.entries != TextEntries::ScriptTexts && kind.recordTag == tag &&
            sub.hasTag(kind.textSubrecord)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<GameFontMiss> findGameFontMisses(const RecordStore& store) {
    std::vector<GameFontMiss> misses;
    for (std::int32_t record = 1; record <= store.lastRecordNumber(); ++record) {
        const std::string tag = recordTag(store, record);
        const std::uint32_t code = recordTagCode(store, record);
        const Category* category = findCategoryByTagCode(code);
        const std::optional<std::string_view> source = scriptSourceOf(code);
        const std::string_view block = store.block(record);
        // The walk starts behind the record header and ends when no subrecord is found at the next
        // offset.
        for (std::optional<Subrecord> sub = subrecordAt(block, kRecordHeaderSize); sub;
             sub = subrecordAt(block, sub->next())) {
            const std::string_view data = recordBytes(store, record, sub->data());
            std::string lacking;
            // Tested first, so that a script's source is judged by its texts alone: a character in
            // its comments or code is not reported.
            if (source && sub->hasTag(*source)) {
                lacking = lackingInScriptTexts(data);
            } else if (holdsText(tag, category, *sub)) {
                // Bytes behind the first zero byte are not part of the text. Without a zero byte,
                // find gives npos and substr takes the whole field.
                lacking = charactersGameFontLacks(data.substr(0, data.find('\0')));
            }
            if (lacking.empty()) {
                continue;
            }
            // Only the last miss is compared, which is enough for subrecords that follow one
            // another; a miss under another tag in between starts a new line.
            if (!misses.empty() && misses.back().record == record &&
                misses.back().subrecordTag == sub->tag) {
                // Another of the same subrecords (a faction's ranks): one line for them.
                for (const char c : lacking) {
                    // Keeps each character once across the merged subrecords: "ab" followed by
                    // "bc" gives "abc".
                    if (misses.back().characters.find(c) == std::string::npos) {
                        misses.back().characters += c;
                    }
                }
                continue;
            }
            misses.push_back({record, tag, std::string(sub->tag), referenceRecordId(store, record),
                              std::move(lacking)});
        }
    }
    return misses;
}

std::vector<GameFontMiss> gameFontMissesOf(const Workspace& state) {
    std::vector<GameFontMiss> misses;
    for (const Category& category : categories()) {
        for (const Row& row : state.plugin.lists[static_cast<std::size_t>(category.index)]) {
            if (std::string lacking = charactersGameFontLacks(row.nomVf); !lacking.empty()) {
                misses.push_back({row.recordNumber, std::string(category.caption),
                                  std::string(category.nameSubrecord), row.id, std::move(lacking)});
            }
        }
    }
    for (const LongTextKind& kind : longTextKinds()) {
        for (const TextEntry& entry : textEntriesOf(state, kind)) {
            // An entry whose text cannot be had counts as empty and gives no miss.
            const std::string text = entryText(state, entry).value_or(std::string{});
            if (std::string lacking = charactersGameFontLacks(text); !lacking.empty()) {
                misses.push_back({entry.record, std::string(kind.caption),
                                  std::string(entryField(entry).tag), entry.key,
                                  std::move(lacking)});
            }
        }
    }
    return misses;
}

} // namespace tradorel
