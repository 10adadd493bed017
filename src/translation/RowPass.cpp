/*
 * Carries the names of the rows into the plugin's records during a save. applyAndRecordRows takes
 * one category at a time: edited rows are written to their records and become External, then, for
 * the game's font, the names held by the records are converted where they fit. Rows and records
 * can therefore hold different bytes for the same name. Cell renames gather while records change,
 * whereas translated cells are read from the rows after the last category.
 */
#include "translation/RowPass.h"

#include "dictionary/ExternalDatabase.h"
#include "format/DatFile.h"
#include "format/RecordAccess.h"
#include "translation/RowState.h"

namespace tradorel {

void applyRowTranslation(Workspace& state, int category, int row, std::string_view nomVf,
                         std::string& cellRenames) {
    const Category& info = categories()[static_cast<std::size_t>(category)];
    // Both indexes are used unchecked, so the caller must pass a row that exists.
    const std::int32_t record =
        state.plugin.lists[static_cast<std::size_t>(category)][static_cast<std::size_t>(row)]
            .recordNumber;
    const std::int32_t offset = findSubrecord(state.plugin.store, record, info.nameSubrecord);
    const std::optional<Subrecord> name =
        offset == kNotFound ? std::nullopt : subrecordAt(state.plugin.store.block(record), offset);
    if (!name) {
        return; // rows without a name are never edited
    }
    // Read before the rewrite below, and from the record rather than the row's Nom VO: a second
    // change in one pass pairs the name left by the first with the new one.
    const std::string oldName = peekRecordString(state.plugin.store, record, name->nameText());
    if (info.index == kCellTab) {
        appendPair(cellRenames, oldName, nomVf);
    }
    rewriteSubrecordText(state.plugin.store, record, offset, name->nameText(), nomVf);
}

namespace {

// A name as the save writes it: in the characters the fonts draw when asked and when it still
// fits the longest name of its category, else as typed.
std::string writtenName(const Category& category, const std::string& typed, bool gameFont) {
    if (!gameFont) {
        return typed;
    }
    std::string written = withGameFontCharacters(typed);
    // With a limit of 31, a converted name of 31 bytes is used, while one of 32 gives back the
    // typed name whole, not cut.
    return written.size() <= static_cast<std::size_t>(category.longestName) ? written : typed;
}

// The name the record of row `row` holds, in the characters the game's fonts draw.
void writeNameInGameFont(Workspace& state, int category, std::size_t row,
                         std::string& cellRenames) {
    const Category& info = categories()[static_cast<std::size_t>(category)];
    const std::int32_t record =
        state.plugin.lists[static_cast<std::size_t>(category)][row].recordNumber;
    const std::int32_t offset = findSubrecord(state.plugin.store, record, info.nameSubrecord);
    const std::optional<Subrecord> name =
        offset == kNotFound ? std::nullopt : subrecordAt(state.plugin.store.block(record), offset);
    if (!name) {
        return;
    }
    const std::string held = peekRecordString(state.plugin.store, record, name->nameText());
    // A name the conversion leaves alone is not rewritten, so an unchanged cell adds no rename
    // pair.
    if (const std::string written = writtenName(info, held, true); written != held) {
        applyRowTranslation(state, category, static_cast<int>(row), written, cellRenames);
    }
}

} // namespace

RowPassResult applyAndRecordRows(Workspace& state, WrittenCharacters characters) {
    const bool gameFont = characters == WrittenCharacters::GameFont;
    RowPassResult result;
    result.externalDatabase = std::string(placeholderPair());
    for (int category = 0; category < kCategoryCount; ++category) {
        TranslationList& list = state.plugin.lists[static_cast<std::size_t>(category)];
        for (std::size_t line = 0; line < list.size(); ++line) {
            const Row& row = list[line];
            const bool edited = row.marker == Marker::Edited;
            if (!edited && row.marker != Marker::External) {
                continue;
            }
            appendPair(result.externalDatabase, row.nomVo, row.nomVf);
            ++result.recordedRows;
            if (edited) {
                // `row` refers to the element storeRowState assigns to, so a copy keeps the view
                // passed from pointing into that same string.
                const std::string nomVf = row.nomVf;
                applyRowTranslation(
                    state, category, static_cast<int>(line),
                    writtenName(categories()[static_cast<std::size_t>(category)], nomVf, gameFont),
                    result.cellRenames);
                // The row keeps the name as typed, even when the record received the converted
                // one.
                storeRowState(state, category, static_cast<int>(line), Marker::External, nomVf);
                ++result.appliedRows;
            }
        }
        // Runs after the edits and covers rows of any marker, since untouched records may also
        // hold names to convert.
        for (std::size_t line = 0; gameFont && line < list.size(); ++line) {
            writeNameInGameFont(state, category, line, result.cellRenames);
        }
    }
    // Read once every row holds its final name, in the order the cell tab shows.
    for (const Row& row : state.plugin.lists[kCellTab]) {
        const std::string written = writtenName(categories()[kCellTab], row.nomVf, gameFont);
        // The converted name is compared, so a cell whose two names are equal still gives a pair
        // when conversion changes it.
        if (written != row.nomVo) {
            appendPair(result.translatedCells, row.nomVo, written);
        }
    }
    return result;
}

} // namespace tradorel
