#pragma once

// The check of a plugin as it is on disk, before and after its translation: the cell references
// that name no known cell and the topic links its translated dialogue lost; then, the plugin
// loaded, the consistency of its names.

#include "app/Consistency.h"
#include "dictionary/Paths.h"
#include "format/PluginReader.h"
#include "format/Progress.h"
#include "format/Result.h"
#include "translation/CellReferenceCheck.h"
#include "translation/GameFontCheck.h"
#include "translation/MasterFiles.h"
#include "translation/TopicLinks.h"
#include "translation/Workspace.h"

#include <filesystem>
#include <vector>

namespace tradorel {

struct CheckReport {
    std::vector<MasterLookup> masters; // every master the plugin names, read or not
    std::vector<UnresolvedCellReference> unresolved;
    std::vector<LostLink> lost;
    // The names and texts holding characters the game's fonts lack.
    std::vector<GameFontMiss> gameFont;
    ConsistencyReport consistency; // of the plugin as a load shows it
};

// Reads `plugin` without translating it and checks it against the home's dictionaries (those of
// `state.paths`) and the masters it names, looked for in `mastersFolder`: a master's cells and
// topics are known by the names it holds and by the names the home gives them (its dictionaries
// and the database a translation of the master recorded); and the names and texts holding
// characters the game's fonts lack. Then loads it into `state` (its
// notices told to `status`) for the consistency of its names (consistencyOf). A plugin that
// cannot be read is refused.
Result<CheckReport> checkPlugin(Workspace& state, const std::filesystem::path& plugin,
                                const std::filesystem::path& mastersFolder,
                                const StatusSink& status = {},
                                PluginBytes bytes = PluginBytes::Copied);

} // namespace tradorel
