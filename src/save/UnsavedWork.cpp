/*
 * Looks through the rows of every list for the edited marker, stopping at the first, and asks
 * about long texts only when none has it.
 */
#include "save/UnsavedWork.h"

#include "plugin/LongText.h"

#include <algorithm>

namespace tradorel {

bool hasUnsavedWork(const AppState& state) {
    const bool editedRow =
        std::any_of(state.lists.begin(), state.lists.end(), [](const auto& list) {
            return std::any_of(list.begin(), list.end(),
                               [](const Row& row) { return row.marker == marker::kEdited; });
        });
    return editedRow || longTextsChangedSinceSave(state);
}

} // namespace tradorel
