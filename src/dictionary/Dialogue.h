#pragma once

// Dialogue as a plugin stores it: a DIAL record names a topic (or a greeting, persuasion, voice
// or journal group) and the INFO records that follow it, up to the next record of another kind,
// are its lines. A topic's NAME is at once its ID and the text the player sees; the other DIAL
// names are IDs the engine knows and are never translated.

#include "format/RecordAccess.h"
#include "format/RecordStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tradorel {

// The first byte of a DIAL's DATA.
enum class DialogueType : std::uint8_t {
    Topic = 0,
    Voice = 1,
    Greeting = 2,
    Persuasion = 3,
    Journal = 4,
};

// The type of DIAL record r; nothing when it has no DATA (or an empty one).
std::optional<DialogueType> dialogueType(const RecordStore& store, std::int32_t record);

// True for a DIAL of the topic type: its name is translated.
bool isTopic(const RecordStore& store, std::int32_t record);

// For every record, the DIAL record whose lines it belongs to: for an INFO, the nearest DIAL
// before it with only INFO records between them; -1 for every other record and for an INFO
// that follows no DIAL.
std::vector<std::int32_t> dialogueOfEachRecord(const RecordStore& store);

// The n-th (from 0) subrecord tagged `tag` of record r, among all its subrecords.
std::optional<Subrecord> nthSubrecord(const RecordStore& store, std::int32_t record,
                                      std::string_view tag, int n);

} // namespace tradorel
