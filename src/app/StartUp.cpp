/*
 * Sets the state's paths first, because the configuration is then located through them.
 */
#include "app/StartUp.h"

namespace tradorel {

void startUp(AppState& state, const HomePaths& paths) {
    state.paths = paths;
    state.sortDirection = ascendingSorts();
    state.settings = readConfiguration(state.paths.configuration());
}

} // namespace tradorel
