/*
 * Works out where each long text of the plugin stands, and from that the totals and the next line
 * to translate. stateOf settles a single text; textStates lists a kind's lines through it, and
 * countTexts, countAllTexts and nextLeft build on that list. Names are judged by their row's
 * marker alone. Nothing is cached: each call reads the workspace afresh and changes nothing in it.
 */
#include "app/WorkLeft.h"

#include "translation/LongText.h"
#include "translation/TextEntries.h"

#include <algorithm>
#include <span>

namespace tradorel {
namespace {

TextState stateOf(const Workspace& state, std::int32_t record, const TextField& field,
                  Marker marker) {
    if (marker == Marker::Dictionary || marker == Marker::External) {
        return TextState::Translated; // found at load, text and all
    }
    const std::optional<std::string> current = fieldText(state.plugin.store, record, field);
    if (!current || current->empty()) {
        return TextState::NoText;
    }
    // A text counts as changed only while it differs from the one loaded, so storing the loaded
    // text again puts it back to Left.
    const auto stored = state.plugin.storedLongTexts.find({record, field.position});
    const bool changed =
        stored != state.plugin.storedLongTexts.end() && stored->second.loaded != *current;
    return changed ? TextState::Translated : TextState::Left;
}

RowCounts countStates(const std::vector<TextState>& states) {
    RowCounts counts;
    for (const TextState each : states) {
        countText(counts, each);
    }
    return counts;
}

// The first line left of a tab or kind at or after `from`.
std::optional<int> firstLeft(const Workspace& state, bool isText, int index, int from) {
    if (isText) {
        const std::vector<TextState> states =
            textStates(state, longTextKinds()[static_cast<std::size_t>(index)]);
        for (int line = std::max(from, 0); line < static_cast<int>(states.size()); ++line) {
            if (states[static_cast<std::size_t>(line)] == TextState::Left) {
                return line;
            }
        }
        return std::nullopt;
    }
    const TranslationList& rows = state.plugin.lists[static_cast<std::size_t>(index)];
    for (int line = std::max(from, 0); line < static_cast<int>(rows.size()); ++line) {
        // For a name the empty marker alone means left; a row with any other marker is passed
        // over.
        if (rows[static_cast<std::size_t>(line)].marker == Marker::None) {
            return line;
        }
    }
    return std::nullopt;
}

} // namespace

void countText(RowCounts& counts, TextState state) {
    counts.rows += state == TextState::NoText ? 0 : 1;
    counts.translated += state == TextState::Translated ? 1 : 0;
    counts.toDo += state == TextState::Left ? 1 : 0;
}

TextState textStateOf(const Workspace& state, const TextEntry& entry) {
    return stateOf(state, entry.record, entryField(entry), entry.marker);
}

std::vector<TextState> textStates(const Workspace& state, const LongTextKind& kind) {
    std::vector<TextState> states;
    if (hasOwnEntries(kind)) {
        for (const TextEntry& entry : state.plugin.textEntries) {
            // Kinds are compared by address, so `kind` must be the very object the entries point
            // to; an equal copy would match no entry.
            if (entry.kind == &kind) {
                states.push_back(textStateOf(state, entry));
            }
        }
        return states;
    }
    const TextField field{std::string(kind.textSubrecord)};
    // The memory may have found a text the plugin already held in French.
    const auto add = [&](std::int32_t record) {
        // A marker remembered for this place goes to stateOf, which can then answer Translated
        // though nothing was stored since the load. Without one the marker is None and the stored
        // text decides.
        const auto remembered = state.plugin.rememberedTexts.find(placeOf(record, field));
        states.push_back(stateOf(state, record, field,
                                 remembered == state.plugin.rememberedTexts.end()
                                     ? Marker::None
                                     : remembered->second.marker));
    };
    // A kind with neither entries of its own nor a category takes its lines from the skill list.
    if (const Category* category = categoryOfKind(kind)) {
        for (const Row& row : state.plugin.lists[static_cast<std::size_t>(category->index)]) {
            add(row.recordNumber);
        }
    } else {
        for (const SkillRow& skill : state.plugin.skillList) {
            add(skill.recordNumber);
        }
    }
    return states;
}

RowCounts countTexts(const Workspace& state, const LongTextKind& kind) {
    return countStates(textStates(state, kind));
}

RowCounts countAllTexts(const Workspace& state) {
    RowCounts total;
    for (const LongTextKind& kind : longTextKinds()) {
        total += countTexts(state, kind);
    }
    return total;
}

std::optional<WorkPlace> nextLeft(const Workspace& state, const WorkPlace& after) {
    const int kinds = static_cast<int>(longTextKinds().size());
    const int places = kCategoryCount + kinds;
    const int start = after.isText ? kCategoryCount + after.index : after.index;
    // Every tab and kind once from `after`'s own, then `after`'s own again up to `after`.
    for (int step = 0; step <= places; ++step) {
        // Tabs and kinds share one numbering, the tabs first, and the modulo leads from the last
        // kind back to the first tab.
        const int place = (start + step) % places;
        const bool isText = place >= kCategoryCount;
        const int index = isText ? place - kCategoryCount : place;
        const int from = step == 0 ? after.line + 1 : 0;
        if (const std::optional<int> line = firstLeft(state, isText, index, from)) {
            if (step == places && *line > after.line) {
                break; // round the end and past `after`: seen at the first step
            }
            return WorkPlace{isText, index, *line};
        }
    }
    return std::nullopt;
}

} // namespace tradorel
