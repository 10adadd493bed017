#pragma once

// The .dat layer: every dictionary file, the external database and the save scratch files are
// bare sequences of length-prefixed strings (a 4-byte little-endian count, then that many bytes),
// grouped into pair or triple entries. No header, no entry count, no sort order.
//
// Texts are raw Windows-1252 bytes held in std::string; they are compared and copied byte for
// byte, never converted, trimmed or case-folded.
//
// Files are opened the way the rest of the program expects: a reader that names a missing file
// creates it empty (when its folder exists) and then simply finds nothing in it.

#include "format/Error.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tradorel {

// An original text and its translation.
struct PairEntry {
    std::string first;
    std::string second;

    bool operator==(const PairEntry&) const = default;
};

// A key, an original text and its translation.
struct TripleEntry {
    std::string key;
    std::string original;
    std::string translation;

    bool operator==(const TripleEntry&) const = default;
};

// The length-prefixed string at `offset`, whole (zero bytes included), moving `offset` past it;
// nothing, `offset` unchanged, when its count or its bytes do not fit in `bytes`.
std::optional<std::string_view> nextDatString(std::string_view bytes, std::size_t& offset);

// Reads length-prefixed strings one after another from a byte buffer it does not own.
//
// A zero byte inside a text ends the text there; the rest of the count is still skipped, so the
// next string is read from the right place. A count that runs past the end of the buffer (or a
// count cut short) ends reading: that string and every later one are absent. Nothing is ever
// allocated from a count before it is known to fit, so a corrupt count costs nothing.
class DatReader {
  public:
    explicit DatReader(std::string_view bytes) : bytes_(bytes) {}

    // The next text as a view into the buffer, or nothing once the data is exhausted.
    std::optional<std::string_view> nextView();
    // The next text as an owned copy.
    std::optional<std::string> next();
    // Skips one string without copying it; false when it is absent.
    bool skip();

    // A whole entry, or nothing when any of its strings is absent.
    std::optional<PairEntry> nextPair();
    std::optional<TripleEntry> nextTriple();

    // Bytes consumed so far; the whole buffer once a string was found absent.
    std::size_t offset() const { return offset_; }
    // True once nothing more can be read.
    bool atEnd() const { return offset_ >= bytes_.size(); }

  private:
    std::string_view bytes_;
    std::size_t offset_ = 0;
};

// Whole-buffer decoding; a trailing entry cut short is left out.
std::vector<PairEntry> decodePairs(std::string_view bytes);
std::vector<TripleEntry> decodeTriples(std::string_view bytes);

// Encoding. A text longer than a 32-bit count can hold throws std::length_error.
void appendString(std::string& out, std::string_view text);
void appendPair(std::string& out, std::string_view first, std::string_view second);
std::string encodePairs(const std::vector<PairEntry>& entries);

// Creates the file empty when it does not exist. Creates no folder: when the folder is missing
// nothing is created. Nothing when a regular file is there afterwards, else why not.
std::optional<Error> ensureFileExists(const std::filesystem::path& path);

// The whole content of the file, creating it empty first when missing (see ensureFileExists).
// A file that cannot be opened reads as empty.
std::string readWholeFile(const std::filesystem::path& path);

// Every entry of a file, in file order (the file is created empty when missing).
std::vector<PairEntry> readPairs(const std::filesystem::path& path);
std::vector<TripleEntry> readTriples(const std::filesystem::path& path);

// Keyed search by a scan from the start of the file: the first entry whose first string equals
// `key` exactly. Later entries with the same key are never seen.
std::optional<PairEntry> findPair(const std::filesystem::path& path, std::string_view key);
std::optional<TripleEntry> findTriple(const std::filesystem::path& path, std::string_view key);

// Positional read: entry `index` is the (index + 1)-th entry of the file; nothing beyond the end.
std::optional<TripleEntry> readTripleAt(const std::filesystem::path& path, std::size_t index);

// Removes the file. A file that is already absent is not a failure.
std::optional<Error> deleteFile(const std::filesystem::path& path);

} // namespace tradorel
