#pragma once

#include "core/AppState.h"

#include <filesystem>

namespace tradorel {

// Builds the application state for a program whose files live in `home`: the configuration
// is read (never written here), the lists are empty and every sort starts ascending.
void startUp(AppState& state, const std::filesystem::path& home);

} // namespace tradorel
