/*
 * Empties the loaded plugin's data and tells what is loaded.
 */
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

Loaded loadedNow(const AppState& state) {
    // Tested first, because isMaster describes a plugin only while one is loaded.
    if (!state.pluginLoaded) {
        return Loaded::Nothing;
    }
    return state.store.isMaster ? Loaded::Master : Loaded::Plugin;
}

} // namespace tradorel
