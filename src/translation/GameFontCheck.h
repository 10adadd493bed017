#pragma once

// The names and texts of a plugin that hold characters the game's fonts lack (GameFont.h), as
// the check and the review page list them.

#include "format/RecordStore.h"
#include "translation/Workspace.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tradorel {

// One name or text holding such characters.
struct GameFontMiss {
    std::int32_t record = 0;
    std::string recordTag;    // the record's (the check), or the tab's or kind's caption (the
                              // review page)
    std::string subrecordTag; // where the text lies: FNAM, TEXT, SCTX... (the check)
    std::string id;           // the record's ID (the check), the row's ID or the text's key
    std::string characters;   // the characters the fonts lack, each once, in order
    bool operator==(const GameFontMiss&) const = default;
};

// In a plugin as it is on disk, in record order: each record's name (its category's name
// subrecord), the texts of the long-text kinds of its tag, and the texts of its script source
// (ScriptTexts.h); one miss per subrecord.
std::vector<GameFontMiss> findGameFontMisses(const RecordStore& store);

// In the loaded plugin, as a save would write it: the Nom VF of each row in tab order, then the
// text of each entry in the order of the kinds.
std::vector<GameFontMiss> gameFontMissesOf(const Workspace& state);

} // namespace tradorel
