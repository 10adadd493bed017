#pragma once

// The shapes of the records that hold texts, one entry per record tag: how a record is known
// across two versions of a plugin and in the keys of its texts, where it holds script source,
// whether the lines of dialogue after it are its own, and which kind of its texts gets entries
// of its own at load. A tag without an entry is known by its ID (its first subrecord); the name
// of a record is its category's (CategoryTable.h) and its long texts are its kinds'
// (LongTextKinds.h), which also give the shapes their texts: a kind with entries of its own is
// one entry among the kinds, and a shape here only when its records are known otherwise than by
// their ID. The load's walk, the record matching, the dictionary builder and the topic links read
// these shapes.

#include "dictionary/Dialogue.h"
#include "dictionary/LongTextKinds.h"
#include "format/RecordStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tradorel {

// A faction has ten rank names, each a fixed 32-byte RNAM holding the name zero-padded.
inline constexpr int kRankCount = 10;
inline constexpr std::int32_t kRankNameSize = 32;

// How a record is known across two versions of a plugin, and so the key its texts are stored by.
enum class RecordKey {
    Id,          // its ID: the data of its first subrecord
    CellPlace,   // a cell, whose ID is the name a translation changes: its place (RecordMatching.h)
    SkillIndex,  // a skill: the index its INDX holds, as text
    EffectIndex, // a magic effect: its INDX, its first subrecord, as text
    ScriptName,  // a script: the name its header (SCHD) begins with
    LineId,      // a line of dialogue or a journal entry: its INAM, when that is its first
                 // subrecord
};

// One record tag and where its texts lie. Texts are Windows-1252 bytes.
struct RecordShape {
    std::string_view recordTag;
    RecordKey key = RecordKey::Id;
    // The subrecord holding the record's script source, whose texts are entries of the script
    // kind keyed by the record's text key (ScriptTexts.h); empty for none.
    std::string_view scriptSource;
    // A DIAL: the INFO records after it are its lines, keyed by its name.
    bool headsLines = false;
    // The first kind of the tag whose texts get entries of their own at load, at most its
    // perRecord of them, in the subrecord it names; null when the record's texts are its row's.
    // A line's kind is its DIAL's (lineTexts). Given by the kinds' table, not written here.
    const LongTextKind* texts = nullptr;
};

// The shapes of the tags whose records are known otherwise than by their ID or hold script
// source; the other tags the kinds hold texts of get theirs from the kinds (recordShapes).
inline constexpr std::array<RecordShape, 6> kWrittenShapes = {{
    {.recordTag = "CELL", .key = RecordKey::CellPlace},
    {.recordTag = "DIAL", .headsLines = true},
    {.recordTag = "INFO", .key = RecordKey::LineId, .scriptSource = "BNAM"},
    {.recordTag = "MGEF", .key = RecordKey::EffectIndex},
    {.recordTag = "SKIL", .key = RecordKey::SkillIndex},
    {.recordTag = "SCPT", .key = RecordKey::ScriptName, .scriptSource = "SCTX"},
}};

// How many of them hold script source.
constexpr std::size_t scriptSourceCount() {
    std::size_t count = 0;
    for (const RecordShape& shape : kWrittenShapes) {
        count += shape.scriptSource.empty() ? 0 : 1;
    }
    return count;
}

// Every shape: those written above, each with its texts, then those of the other tags the kinds
// hold texts of.
std::span<const RecordShape> recordShapes();

// The shape of records whose tag code (tagCode) is `code`, by a table: no text is made; null for
// a tag without an entry.
const RecordShape* findRecordShape(std::uint32_t code);

// How records of tag code `code` are known.
RecordKey recordKeyOf(std::uint32_t code);

// The entries a record of tag code `code` gives at most at load (the texts of its script count as
// one), for the room made at once.
std::size_t entriesAtMost(std::uint32_t code);

// The key of record r known as `how`; nothing when it has none (a line without an INAM first, an
// effect without INDX, a script without a name). A cell's place depends on the cells before it:
// RecordMatching makes it, and this gives nothing for CellPlace.
std::optional<std::string> recordKey(const RecordStore& store, std::int32_t record, RecordKey how);

// True when a record known as `how` has no ID of its own in its first subrecord (an effect's
// index, a script's header): its key stands for its ID.
constexpr bool keyIsId(RecordKey how) {
    return how == RecordKey::EffectIndex || how == RecordKey::ScriptName;
}

// The index of skill record r, read where its INDX holds it.
std::int32_t skillIndex(const RecordStore& store, std::int32_t record);

// The INAM of INFO record r: its first subrecord when that is an INAM; nothing otherwise.
std::optional<std::string> lineId(const RecordStore& store, std::int32_t record);

// The kind of the lines of a DIAL of type `type`: journal entries under a journal, lines of
// dialogue under any other type and under none.
TextEntries lineTexts(std::optional<DialogueType> type);

// The keys of a line of dialogue or a journal entry whose INAM is `inam`.
struct LineKeys {
    // Its topic's English name, "/" and its INAM (an INAM is unique only within its topic); its
    // INAM alone under no topic.
    std::string key;
    // The key a dictionary of the earlier version gives it, its INAM alone, asked only when the
    // plugin holds that INAM once; empty when `key` is already its INAM.
    std::string legacy;
};
LineKeys lineKeys(std::optional<std::string_view> englishTopic, std::string_view inam);

// The subrecord holding the script source of records of tag code `code`; nothing for a record
// that holds none.
std::optional<std::string_view> scriptSourceOf(std::uint32_t code);

} // namespace tradorel
