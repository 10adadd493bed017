#pragma once

#include "dictionary/Paths.h"
#include "translation/LoadedPlugin.h"

namespace tradorel {

// What every translation operation works on: the loaded plugin and the folder whose data/ and
// dataextra/ it is translated with.
struct Workspace {
    HomePaths paths;
    LoadedPlugin plugin;
    // The user allows changing masters (MasterRule.h); off unless asked for.
    bool mastersChangeable = false;
};

} // namespace tradorel
