/*
 * Looks for an edited row in the plugin's lists, stopping at the first one, and asks about the
 * long texts only when there is none.
 */
#include "translation/UnsavedWork.h"

#include "translation/LongText.h"

#include <algorithm>

namespace tradorel {

bool hasUnsavedWork(const Workspace& state) {
    const bool editedRow =
        std::any_of(state.plugin.lists.begin(), state.plugin.lists.end(), [](const auto& list) {
            return std::any_of(list.begin(), list.end(),
                               [](const Row& row) { return row.marker == Marker::Edited; });
        });
    return editedRow || longTextsChangedSinceSave(state);
}

} // namespace tradorel
