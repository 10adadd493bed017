#pragma once

// The check of a plugin as it is on disk, before and after its translation: the cell references
// that name no known cell and the topic links its translated dialogue lost.

#include "dictionary/Paths.h"
#include "format/Result.h"
#include "translation/CellReferenceCheck.h"
#include "translation/GameFontCheck.h"
#include "translation/MasterFiles.h"
#include "translation/TopicLinks.h"

#include <filesystem>
#include <vector>

namespace tradorel {

struct CheckReport {
    std::vector<MasterLookup> masters; // every master the plugin names, read or not
    std::vector<UnresolvedCellReference> unresolved;
    std::vector<LostLink> lost;
    // The names and texts holding characters the game's fonts lack.
    std::vector<GameFontMiss> gameFont;
};

// Reads `plugin` without translating it and checks it against the home's dictionaries and the
// masters it names, looked for in `mastersFolder`: a master's cells and topics are known by the
// names it holds and by the names the home gives them (its dictionaries and the database a
// translation of the master recorded); and the names and texts holding characters the game's
// fonts lack. A plugin that cannot be read is refused.
Result<CheckReport> checkPlugin(const HomePaths& paths, const std::filesystem::path& plugin,
                                const std::filesystem::path& mastersFolder);

} // namespace tradorel
