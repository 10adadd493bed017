#pragma once

#include "core/AppState.h"

namespace tradorel {

// True when the loaded plugin holds work the next save would write and a load or a quit would
// lose: a row marked "*", or a long text stored since the last save.
bool hasUnsavedWork(const AppState& state);

} // namespace tradorel
