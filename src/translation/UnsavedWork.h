#pragma once

#include "translation/Workspace.h"

namespace tradorel {

// True when the loaded plugin holds work the next save would write and a load or a quit would
// lose: a row marked "*", or a long text stored since the last save.
bool hasUnsavedWork(const Workspace& state);

} // namespace tradorel
