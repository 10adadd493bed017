/*
 * Spreads a French text or name already given to other places with the same English. Searches
 * return the entries or rows still untranslated, and the matching store functions write into them
 * and count what was accepted. `fillIdentical` does both for the whole plugin: for each kind of
 * text, then each tab, it first gathers the known translations and then fills what is left. Texts
 * go through `storeEntryText` and names through `confirmEdit`, so either can refuse a value.
 */
#include "translation/IdenticalTexts.h"

#include "translation/RowState.h"
#include "translation/TextEntries.h"

#include <unordered_map>

namespace tradorel {
namespace {

// The French text an entry holds in place of its English one, if it does.
std::optional<std::string> translationOf(const Workspace& state, const TextEntry& entry) {
    std::optional<std::string> current = entryText(state, entry);
    // An empty text or one equal to the English is no translation, and spreading it would gain
    // nothing.
    if (!current || current->empty() || *current == entry.original) {
        return std::nullopt;
    }
    return current;
}

// The test for an empty Nom VO keeps nameless rows from matching one another as identical.
bool isRowLeft(const Row& row) {
    return row.marker == Marker::None && !row.nomVo.empty();
}

// Gives row `row` of the tab `category` the Nom VF `nomVf` as the name dialog does; true when
// stored.
bool storeRowName(Workspace& state, int category, int row, std::string_view nomVf) {
    // A copy, because `confirmEdit` receives the whole state for writing while it still reads this
    // name.
    const std::string nomVo =
        state.plugin.lists[static_cast<std::size_t>(category)][static_cast<std::size_t>(row)].nomVo;
    return confirmEdit(state, category, row, nomVf, nomVo).verdict == EditVerdict::Stored;
}

} // namespace

// The marker alone does not settle it: an entry marked as changed counts only while its record
// still reads exactly as the English text, so one the user has reworded is not overwritten.
bool isTextLeft(const Workspace& state, const TextEntry& entry) {
    if (entry.marker != Marker::None && entry.marker != Marker::Changed) {
        return false;
    }
    const std::optional<std::string> current = entryText(state, entry);
    return current && !current->empty() && *current == entry.original;
}

std::vector<TextEntry> identicalTextsLeft(const Workspace& state, const TextEntry& stored) {
    std::vector<TextEntry> found;
    for (TextEntry& entry : textEntriesOf(state, *stored.kind)) {
        // The stored entry itself is left out by four fields together, since one record can hold
        // several texts: two strings quoted in the same script differ only by `quoted`.
        if (entry.original == stored.original &&
            !(entry.record == stored.record && entry.key == stored.key &&
              entry.position == stored.position && entry.quoted == stored.quoted) &&
            isTextLeft(state, entry)) {
            found.push_back(std::move(entry));
        }
    }
    return found;
}

int storeIntoIdenticalTexts(Workspace& state, const std::vector<TextEntry>& entries,
                            std::string_view french) {
    int stored = 0;
    for (const TextEntry& entry : entries) {
        // `storeEntryText` returns the refusal, so an empty result means the text was stored.
        if (!storeEntryText(state, entry, french)) {
            ++stored;
        }
    }
    return stored;
}

std::vector<int> identicalRowsLeft(const Workspace& state, int category, int row) {
    std::vector<int> found;
    const TranslationList& list = state.plugin.lists[static_cast<std::size_t>(category)];
    // Only the row is checked here; `category` must already be a valid tab index.
    if (row < 0 || static_cast<std::size_t>(row) >= list.size()) {
        return found;
    }
    const std::string& nomVo = list[static_cast<std::size_t>(row)].nomVo;
    for (std::size_t other = 0; other < list.size(); ++other) {
        if (static_cast<int>(other) != row && list[other].nomVo == nomVo &&
            isRowLeft(list[other])) {
            found.push_back(static_cast<int>(other));
        }
    }
    return found;
}

int storeIntoIdenticalRows(Workspace& state, int category, const std::vector<int>& rows,
                           std::string_view nomVf) {
    int stored = 0;
    for (const int row : rows) {
        stored += storeRowName(state, category, row, nomVf) ? 1 : 0;
    }
    return stored;
}

FilledIdentical fillIdentical(Workspace& state) {
    FilledIdentical filled;
    for (const LongTextKind& kind : longTextKinds()) {
        const std::vector<TextEntry> entries = textEntriesOf(state, kind);
        // A new map for each kind, so a sentence translated in one kind never fills another.
        std::unordered_map<std::string, std::string> known;
        for (const TextEntry& entry : entries) {
            if (std::optional<std::string> french = translationOf(state, entry)) {
                // `try_emplace` keeps the first French text met for an English one. If two entries
                // translate the same line differently, the earlier in the list wins, and the
                // memory read afterwards cannot replace either.
                known.try_emplace(entry.original, std::move(*french));
            }
        }
        for (const MemoryEntry& remembered : state.plugin.memory->entries()) {
            if (remembered.kind == kind.name && !remembered.french.empty() &&
                remembered.french != remembered.english) {
                known.try_emplace(remembered.english, remembered.french);
            }
        }
        if (known.empty()) {
            continue;
        }
        for (const TextEntry& entry : entries) {
            const auto found = known.find(entry.original);
            // The record is read again just before storing, so entries that already have their own
            // translation are passed over even when their English is known.
            if (found != known.end() && isTextLeft(state, entry) &&
                !storeEntryText(state, entry, found->second)) {
                ++filled.texts;
            }
        }
    }
    for (std::size_t category = 0; category < state.plugin.lists.size(); ++category) {
        std::unordered_map<std::string, std::string> known;
        for (const Row& row : state.plugin.lists[category]) {
            // A French name equal to the Nom VO is not used as a source: a name left the same in
            // both languages has nothing to hand on.
            if (holdsFrenchName(row.marker) && !row.nomVo.empty() && row.nomVf != row.nomVo) {
                known.try_emplace(row.nomVo, row.nomVf);
            }
        }
        if (known.empty()) {
            continue;
        }
        TranslationList& list = state.plugin.lists[category];
        for (std::size_t row = 0; row < list.size(); ++row) {
            const auto found = known.find(list[row].nomVo);
            // The name comes from `known`, which holds its own copies, so storing into the rows
            // does not disturb it.
            if (found != known.end() && isRowLeft(list[row]) &&
                storeRowName(state, static_cast<int>(category), static_cast<int>(row),
                             found->second)) {
                ++filled.names;
            }
        }
    }
    return filled;
}

} // namespace tradorel
