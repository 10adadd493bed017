#pragma once

#include "format/Error.h"
#include "format/PluginReader.h"
#include "format/Progress.h"
#include "translation/RecordWalk.h"
#include "translation/Workspace.h"

#include <filesystem>
#include <optional>

namespace tradorel {

// Loads a plugin into the state: splits the file, converts every record (reporting
// "Conversion Bloc : i / N" as they are done), fills the category lists and the skill list in
// record order, then makes and translates the entries of the dialogue, ranks and effects
// (TextEntries.h); a damaged dictionary file is used up to its damage and reported at the end (a
// `Phase::Notice` step). A refused file leaves the previously loaded plugin, its rows and its
// path as they were. The records are walked on `threads` (RecordWalk.h): the result is the same
// for any count.
std::optional<Error> loadAndConvert(Workspace& state, const std::filesystem::path& file,
                                    const StatusSink& status = {},
                                    PluginBytes bytes = PluginBytes::Copied,
                                    WalkThreads threads = WalkThreads::ofThisMachine());

} // namespace tradorel
