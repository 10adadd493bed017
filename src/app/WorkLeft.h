#pragma once

#include "app/RowCounts.h"
#include "dictionary/LongTextKinds.h"
#include "translation/Workspace.h"

#include <optional>
#include <vector>

namespace tradorel {

// Where a long text stands.
enum class TextState {
    NoText,     // nothing to translate: the record lacks the field, or it is empty
    Left,       // still to translate (a changed line, "M", is left: its translation is offered)
    Translated, // translated at load ("V", "T"), or a text stored since the load
};

// The state of each line of the kind's text window, in the window's order: the rows of its
// records for the kinds that list rows, its entries for the others. A book or a description
// counts as translated once a text other than the loaded one is stored in it.
std::vector<TextState> textStates(const Workspace& state, const LongTextKind& kind);

// Where one entry's text stands (an entry as textEntriesOf lists it).
TextState textStateOf(const Workspace& state, const TextEntry& entry);

// Counts one text in `counts`: a text there is (NoText left out), translated or to do.
void countText(RowCounts& counts, TextState state);

// The texts of a kind, and of every kind: `rows` the texts there are (NoText left out),
// `translated` and `toDo` as for names.
RowCounts countTexts(const Workspace& state, const LongTextKind& kind);
RowCounts countAllTexts(const Workspace& state);

// A line of a tab (`isText` false, `index` the category) or of a kind's text window (`isText`
// true, `index` the kind in menu order); `line` -1 for before the first line.
struct WorkPlace {
    bool isText = false;
    int index = 0;
    int line = -1;
    bool operator==(const WorkPlace&) const = default;
};

// The next row (empty marker) or text (Left) after `after`, in the order of the tabs then of
// the kinds, round the end back to `after` itself; nothing when none is left.
std::optional<WorkPlace> nextLeft(const Workspace& state, const WorkPlace& after);

} // namespace tradorel
