#pragma once

// MWSE's translation tables (i18n/<language>.lua): a Lua chunk that returns a table of texts,
// nested tables allowed. The file is code, so it is run by Lua itself (5.1, the syntax of the
// game's LuaJIT) in a sandbox: no library loaded, an empty environment, a bound on its
// instructions and on its memory, source text only (a precompiled chunk is refused unread).
// Whatever it calls, it finds nothing to call; whatever it does past its bounds is stopped.

#include "translation/TextDocument.h"

#include <cstddef>
#include <cstdint>

namespace tradorel {

struct ChunkBounds {
    std::int64_t instructions = 10'000'000; // Lua's virtual machine instructions
    std::size_t memory = 64u << 20;         // bytes held by the Lua state at once
};

// One entry per string of the returned table, keyed by its path of keys (documentKey); an
// array's items are keyed by their index from 1. Lua's tables keep no order, so the keys of each
// table are taken in byte order of their texts (the written file follows it too). Its numbers
// and booleans are no texts: they go to `values`, when given, as Lua literals that read back the
// same. Refused: a precompiled chunk (CompiledChunk), text Lua does not read or a chunk that
// stops on an error (ChunkFailed), one past its bounds (ChunkTooLong, ChunkTooLarge), and a
// result that is no table whose keys are strings or whole numbers and whose values are strings,
// numbers, booleans or such tables (NotATableOfTexts, `detail` Lua's name of the type found,
// after "key " for a key; "deep" for tables nested too deep or holding themselves, "twice" for a
// key that is both a string and a number).
DocumentRead readLuaTableFile(std::string_view bytes, const std::filesystem::path& file,
                              const ChunkBounds& bounds,
                              std::vector<DocumentValue>* values = nullptr);
DocumentRead readLuaTableFile(std::string_view bytes, const std::filesystem::path& file,
                              std::string_view context,
                              std::vector<DocumentValue>* values = nullptr);

// "return {" and the entries' French texts in tables of the same shape, keys in the entries'
// order, one a line, `values` among them as they were; strings in double quotes with Lua's
// escapes (UTF-8 kept as it is), an array's index as a number.
std::string writeLuaTableFile(const std::vector<DocumentEntry>& entries,
                              const std::vector<DocumentValue>& values = {});

} // namespace tradorel
