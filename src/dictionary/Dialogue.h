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

// The key of a line of dialogue or of a journal entry: its topic's English name, "/" and its
// INAM (an INAM is unique only within its topic). A line under no topic is known by its INAM.
std::string lineKey(std::string_view englishTopic, std::string_view inam);

// The INAM of INFO record r: its first subrecord when that is an INAM; nothing otherwise.
std::optional<std::string> lineId(const RecordStore& store, std::int32_t record);

// The n-th (from 0) subrecord tagged `tag` of record r, among all its subrecords.
std::optional<Subrecord> nthSubrecord(const RecordStore& store, std::int32_t record,
                                      std::string_view tag, int n);

// A faction has ten rank names, each a fixed 32-byte RNAM holding the name zero-padded.
inline constexpr int kRankCount = 10;
inline constexpr std::int32_t kRankNameSize = 32;

// The effect index of a MGEF record (its INDX), as text; nothing without INDX.
std::optional<std::string> effectIndexKey(const RecordStore& store, std::int32_t record);

} // namespace tradorel
