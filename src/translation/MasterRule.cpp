/*
 * Sorts the loaded file by two flags, whether its store is a master and whether masters may be
 * changed, and answers from them what a save may do. loadedNow folds the flags into one state for
 * savesAChangedMaster, while masterRefusal goes through mayChangeLoadedFile.
 */
#include "translation/MasterRule.h"

namespace tradorel {
namespace {

int renamedRows(const TranslationList& rows) {
    int renamed = 0;
    for (const Row& row : rows) {
        // A Nameless row is not counted even when its two names differ.
        if (row.marker != Marker::Nameless && row.nomVf != row.nomVo) {
            ++renamed;
        }
    }
    return renamed;
}

} // namespace

Loaded loadedNow(const Workspace& state) {
    if (!state.plugin.loaded) {
        return Loaded::Nothing;
    }
    if (!state.plugin.store.isMaster) {
        return Loaded::Plugin;
    }
    return state.mastersChangeable ? Loaded::ChangeableMaster : Loaded::Master;
}

bool isChangeable(Loaded loaded) {
    return loaded == Loaded::Plugin || loaded == Loaded::ChangeableMaster;
}

// Does not look at `loaded`: with nothing loaded the store's own flag decides, where
// isChangeable(Loaded::Nothing) is false.
bool mayChangeLoadedFile(const Workspace& state) {
    return !state.plugin.store.isMaster || state.mastersChangeable;
}

std::optional<Error> masterRefusal(const Workspace& state) {
    if (mayChangeLoadedFile(state)) {
        return std::nullopt;
    }
    return Error::masterFile(state.plugin.path);
}

bool savesAChangedMaster(const Workspace& state) {
    return loadedNow(state) == Loaded::ChangeableMaster;
}

MasterRenames masterRenames(const LoadedPlugin& plugin) {
    return {renamedRows(plugin.lists[kCellTab]),
            renamedRows(plugin.lists[static_cast<std::size_t>(topicCategory().index)])};
}

std::string_view saveAsExtension(const Workspace& state) {
    return state.plugin.store.isMaster ? ".esm" : ".esp";
}

} // namespace tradorel
