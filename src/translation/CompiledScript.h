#pragma once

// The compiled data of a script (SCDT), which the original engine runs instead of its source
// (SCTX), made to follow a source whose strings changed: the game's editor lays each string of
// the source out in the compiled data in source order, behind its length, so a save that
// changes a message, a button, a cell or a topic in the source changes the same bytes there.
// Dialogue results (BNAM of INFO) have no compiled data: the engine compiles them when a line
// is spoken.

#include "dictionary/ScriptSource.h"
#include "format/Notice.h"
#include "format/RecordStore.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tradorel {

// Why the compiled data of a script could not follow its source; it is then left as it was
// and the script must be recompiled in the game's editor.
enum class UnfollowedReason : std::uint8_t {
    OlderThanSource, // a string of the source is not in the compiled data, in order
    AbsoluteOffsets, // made by an extended compiler, whose operands name byte offsets
    DoesNotFit,      // a string or a condition grows past what its length byte holds
};

// A script to recompile: its name and why its compiled data was left as it was.
struct ScriptToRecompile {
    std::string id;
    UnfollowedReason reason = UnfollowedReason::OlderThanSource;
    bool operator==(const ScriptToRecompile&) const = default;
};

// A script to recompile as a notice (NoticeKind::ScriptToRecompile), to be told.
Notice scriptToRecompileNotice(const ScriptToRecompile& script);

// The longest text compiled data holds for a string of `kind`: 255 bytes behind a length
// byte, 254 for a button (its byte counts a closing zero byte), 65,535 behind the 16-bit length
// of a message or a subtitle. Nothing for a kind whose layout is not known (Choice).
std::optional<std::size_t> longestCompiledString(ScriptStringKind kind);

// The compiled data `compiled`, made from `compiledSource`, changed to follow `source`, whose
// strings are those of `compiledSource` with other texts in some of them: each string of the
// source, in order, is looked for after the one before it in the compiled data as the compiler
// lays it out (a message or a subtitle behind a 16-bit length; a button behind a byte of its
// length plus one, with a zero byte after it; any other string behind a byte of its length, an
// ID shorter than four bytes padded with zero bytes to four and its length byte saying 4), a
// message behind MessageBox's opcode 00 10, Say's sound behind 1B 11 and its subtitle right
// after it, AddTopic's topic behind 22 10, an actor behind 0C 01. An
// ID argument that is not found and does not change is passed over (some functions compile
// theirs to a number). A changed string inside a condition changes the condition's length byte
// too (if 06 01, elseif 08 01, while 0A 01, then its statement count, then that byte). The
// reason otherwise.
std::variant<std::string, UnfollowedReason> followCompiledData(std::string_view compiledSource,
                                                               std::string_view compiled,
                                                               std::string_view source);

// What following a script's source did.
struct ScriptFollowing {
    bool compiledChanged = false;                 // its compiled data now differs from the plugin's
    std::optional<ScriptToRecompile> toRecompile; // the script and why, when it could not
};

// Makes the SCDT of script record `record` and the size of it its SCHD gives (at offset 44)
// follow its SCTX from what the plugin held when read (RecordStore::loadedBlock): the data
// followCompiledData gives, or the data the plugin held when the source cannot be followed
// (or is the plugin's own again). Nothing to recompile for a record that holds no script
// source.
ScriptFollowing followScriptSource(RecordStore& store, std::int32_t record);

} // namespace tradorel
