/*
 * Fills the caller's state, reading the settings through the paths just stored.
 */
#include "core/StartUp.h"

namespace tradorel {

void startUp(AppState& state, const HomePaths& paths) {
    state.paths = paths;
    state.sortDirection.fill(1);
    state.settings = readConfiguration(state.paths.configuration());
}

} // namespace tradorel
