#pragma once

#include "app/AppState.h"

#include <filesystem>

namespace tradorel {

// Builds the application state for a program whose files live in `home`: the configuration
// is read (never written here), the lists are empty and every sort starts ascending.
void startUp(AppState& state, const HomePaths& paths);
inline void startUp(AppState& state, const std::filesystem::path& home) {
    startUp(state, HomePaths{home});
}

} // namespace tradorel
