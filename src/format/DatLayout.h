#pragma once

// A .dat file seen exactly as stored, for the tools that show, rewrite and check dictionary
// files rather than search them: every text is kept whole (zero bytes included, where the
// readers of DatFile.h stop), and a file whose bytes do not divide into whole entries says
// where they stop doing so. Encoding the entries read gives the file back byte for byte.

#include "format/Notice.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

enum class EntryShape {
    Pairs,      // original, translation
    Triples,    // key, original, translation
    Quadruples, // kind, key, original, translation: the memory of texts
};

// Texts per entry: 2, 3 or 4.
std::size_t textsPerEntry(EntryShape shape);

// The shape a dictionary file holds, told by its name: the skill table (Skildata.dat) and the
// text dictionaries (Txt....data.dat) hold triples, every other file pairs. Letter case of the
// name does not matter.
EntryShape shapeForFileName(const std::filesystem::path& file);

// One entry as stored: 2 or 3 texts, Windows-1252 bytes, zero bytes kept.
using DatTexts = std::vector<std::string>;

// Where the bytes of a file stop forming whole entries.
struct DatBreak {
    std::size_t entry;   // number of the incomplete entry, counting from 0
    std::int64_t offset; // its first byte: every byte before it belongs to a whole entry
    std::int64_t fileSize;
};

struct DatContent {
    std::vector<DatTexts> entries; // the whole entries, in file order
    std::optional<DatBreak> cut;   // set when bytes are left that make no whole entry
};

// Reads every whole entry of `bytes` in the given shape.
DatContent decodeExactly(std::string_view bytes, EntryShape shape);

// Where the bytes stop forming whole entries of the shape, if they do before their end.
std::optional<DatBreak> findBreak(std::string_view bytes, EntryShape shape);

// What can still be read of bytes that stop forming whole entries at `cut`: the entries before
// it and, when whole entries of texts without zero bytes (the first one not empty) run from
// some later offset exactly to the end of the bytes, those from the first such offset (the entries
// after a damaged length field, found again). Nothing is guessed: bytes that lead to no such run
// are left out.
struct ReadableEntries {
    std::string bytes;            // the entries kept, byte for byte, in file order
    std::size_t entriesAfter = 0; // entries kept from there
};
ReadableEntries readableEntries(std::string_view bytes, EntryShape shape, const DatBreak& cut);

// A dictionary file whose bytes stop forming whole entries before its end.
struct DamagedDictionary {
    std::filesystem::path file;
    EntryShape shape;
    DatBreak cut;
};

// What the user learns of it: the file, the entry cut short and where.
Notice damageNotice(const DamagedDictionary& damage);

// The bytes of the entries, each text as a 4-byte little-endian count and its bytes.
std::string encodeEntries(const std::vector<DatTexts>& entries);

} // namespace tradorel
