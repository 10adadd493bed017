#pragma once

// Masters. A master's cells and topics are named by the plugins that depend on it, so a master
// is read only unless the user allows changing masters; then it is changed and saved exactly as
// a plugin is, its header (the master flag among it) kept.

#include "format/Error.h"
#include "translation/Workspace.h"

#include <optional>
#include <string_view>

namespace tradorel {

// What is loaded: the items that change the file are usable for a plugin and for a master
// whose change is allowed.
enum class Loaded { Nothing, Plugin, Master, ChangeableMaster };
Loaded loadedNow(const Workspace& state);

// True for a plugin and for a master whose change is allowed.
bool isChangeable(Loaded loaded);

// Whether the loaded file may be changed (names, texts, saves): false only for a master while
// changing masters is not allowed.
bool mayChangeLoadedFile(const Workspace& state);

// The refusal of every change to a master whose change is not allowed (MasterFile), for the
// save and the programs that ask before it; nothing for a file that may be changed.
std::optional<Error> masterRefusal(const Workspace& state);

// True when a master is loaded and may be changed: its save must tell what it means.
bool savesAChangedMaster(const Workspace& state);

// The names of a master that its dependents may hold in their English form: the cells and the
// topics whose name the master now gives differently (as the rows show them).
struct MasterRenames {
    int cells = 0;
    int topics = 0;
};
MasterRenames masterRenames(const LoadedPlugin& plugin);

// The extension "Sauvegarder comme..." gives the new file: a master keeps ".esm", the name its
// dependents know it by; a plugin gets ".esp".
std::string_view saveAsExtension(const Workspace& state);

} // namespace tradorel
