/*
 * Guards and stores the state of a row: its marker and its Nom VF. confirmEdit puts a typed name
 * through its checks in order and returns at the first refusal, so storeRowState is reached only
 * by an accepted name. Only the row changes here; the record gets the name when the rows are
 * applied.
 */
#include "translation/RowState.h"

#include "translation/MasterRule.h"

#include <algorithm>

namespace tradorel {
namespace {

Row* rowAt(Workspace& state, int category, int row) {
    if (category < 0 || category >= kCategoryCount || row < 0) {
        return nullptr;
    }
    TranslationList& list = state.plugin.lists[static_cast<std::size_t>(category)];
    // The pointer leads into the list itself, so it holds only while the list is not resized.
    return static_cast<std::size_t>(row) < list.size() ? &list[static_cast<std::size_t>(row)]
                                                       : nullptr;
}

} // namespace

void storeRowState(Workspace& state, int category, int row, Marker marker, std::string_view nomVf) {
    if (Row* target = rowAt(state, category, row)) {
        target->marker = marker;
        target->nomVf = nomVf;
    }
}

EditOutcome confirmEdit(Workspace& state, int category, int row, std::string_view newNomVf,
                        std::string_view nomVoField) {
    Row* target = rowAt(state, category, row);
    // Comes first because the checks below read the row and index the categories with a number
    // rowAt has found in range.
    if (target == nullptr) {
        return {EditVerdict::NoSuchRow};
    }
    if (!mayChangeLoadedFile(state)) {
        return {EditVerdict::MasterFile};
    }
    if (target->marker == Marker::Nameless) {
        return {EditVerdict::Nameless};
    }
    if (target->marker == Marker::Dictionary) {
        return {EditVerdict::DictionaryName};
    }
    const int longest = categories()[static_cast<std::size_t>(category)].longestName;
    // Counted in bytes; a name of exactly the longest size passes.
    if (newNomVf.size() > static_cast<std::size_t>(longest)) {
        return {.verdict = EditVerdict::TooLong, .longest = longest};
    }
    // A name of spaces only shows as none in the game.
    if (std::ranges::all_of(newNomVf, [](char c) { return c == ' '; })) {
        // all_of holds for an empty range, so a name without any character ends here too.
        return {EditVerdict::Empty};
    }
    // The game cuts a name at a zero byte and has no use for the other control characters.
    const auto control =
        std::ranges::find_if(newNomVf, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    // Bytes are compared as unsigned: where char is signed, 0xE9 would be negative and count as a
    // control character.
    if (control != newNomVf.end()) {
        // Counted from 1: a tab after two letters has offset 2 and gives position 3.
        const auto position = static_cast<std::size_t>(control - newNomVf.begin()) + 1;
        return {.verdict = EditVerdict::ControlCharacter, .position = position};
    }
    // A name written into script source between quotes cannot hold one.
    if (categories()[static_cast<std::size_t>(category)].quotedByScripts) {
        if (const auto quote = newNomVf.find('"'); quote != std::string_view::npos) {
            return {.verdict = EditVerdict::QuotedName, .position = quote + 1};
        }
    }
    // Returns before storing, so a row edited earlier keeps its marker and its name.
    if (newNomVf == nomVoField) {
        return {EditVerdict::Unchanged};
    }
    storeRowState(state, category, row, Marker::Edited, newNomVf);
    return {EditVerdict::Stored};
}

} // namespace tradorel
