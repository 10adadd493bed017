#pragma once

// The texts a player reads inside script source: what MessageBox shows (its message and its
// buttons), the choices of a dialogue result (Choice) and the subtitle of a spoken line (Say).
// Script source lies in the SCTX of a script (SCPT) and in the BNAM of a line of dialogue
// (INFO), as the record shapes say (RecordShapes.h); the scanner of ScriptSource.h finds them.
// The original engine runs a script's compiled form (SCDT), which the save makes follow a
// changed source (translation/CompiledScript.h).

#include "dictionary/ScriptSource.h"
#include "format/RecordStore.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// The texts of a script source, in source order: its strings of the kinds Message, Button,
// Choice and SaySubtitle that are not empty.
std::vector<ScriptString> scriptTexts(std::string_view source);

// True for the kinds scriptTexts keeps.
constexpr bool isPlayerText(ScriptStringKind kind) {
    return kind == ScriptStringKind::Message || kind == ScriptStringKind::Button ||
           kind == ScriptStringKind::Choice || kind == ScriptStringKind::SaySubtitle;
}

// The position of the first byte of `text` that cannot stand between the quotes of a script
// text (a double quote, a line break or any byte below 0x20); nothing when every byte can.
std::optional<std::size_t> badScriptTextByte(std::string_view text);

// The name of script record r: the first 32 bytes of its header (SCHD) before the first zero
// byte; empty when it has none.
std::string scriptName(const RecordStore& store, std::int32_t record);

// The key of the n-th text (from 1) of a record whose key is `recordKey`.
std::string scriptTextKey(std::string_view recordKey, int n);

} // namespace tradorel
