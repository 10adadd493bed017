#include "translation/LoadedPlugin.h"

namespace tradorel {

void resetLoadedPlugin(LoadedPlugin& plugin) {
    plugin = LoadedPlugin{};
}

Loaded loadedNow(const LoadedPlugin& plugin) {
    if (!plugin.loaded) {
        return Loaded::Nothing;
    }
    return plugin.store.isMaster ? Loaded::Master : Loaded::Plugin;
}

} // namespace tradorel
