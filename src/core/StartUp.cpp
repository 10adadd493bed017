#include "core/StartUp.h"

namespace tradorel {

void startUp(AppState& state, const std::filesystem::path& home) {
    state.paths.home = home;
    state.sortDirection.fill(1);
    state.settings = readConfiguration(state.paths.configuration());
}

} // namespace tradorel
