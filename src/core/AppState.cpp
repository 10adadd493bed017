#include "core/AppState.h"

namespace tradorel {

void resetLoadedPlugin(AppState& state) {
    state.store = RecordStore{};
    for (TranslationList& list : state.lists) {
        list.clear();
    }
    state.skillList.clear();
    state.storedLongTexts.clear();
    state.pluginLoaded = false;
}

} // namespace tradorel
