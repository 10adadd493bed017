/*
 * Turns the length-prefixed strings of .dat files into entries and back. Bytes pass through
 * nextDatString, which checks each count against what is left, then through DatReader::nextView,
 * which adds the cut at a zero byte and the jump to the end on failure; the pair, triple and keyed
 * readers are built on that view. Encoding goes through appendString. The readers that take a path
 * load the whole file with readWholeFile, which first creates a missing one, so even a lookup can
 * change the folder. Views point into the loaded buffer, which must outlive them.
 */
#include "format/DatFile.h"

#include "format/LittleEndian.h"
#include "format/WholeFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace tradorel {

namespace fs = std::filesystem;

namespace {

// Shared by nextDatString and appendString, and bound to the four bytes a 32-bit count takes;
// readableEntries in DatLayout.cpp writes the same width as a plain 4.
constexpr std::size_t kCountWidth = 4;

} // namespace

std::optional<std::string_view> nextDatString(std::string_view bytes, std::size_t& offset) {
    // The subtraction is unsigned, so `offset` must not be past the end on entry.
    if (bytes.size() - offset < kCountWidth) {
        return std::nullopt;
    }
    const std::uint32_t count = readUint32Le(bytes.data() + offset);
    // With 10 bytes and `offset` 2, a count of 4 just fits (10 - 2 - 4) and moves `offset` to 10;
    // a count of 5 is refused. The check above keeps this subtraction from wrapping.
    if (count > bytes.size() - offset - kCountWidth) {
        return std::nullopt;
    }
    const std::string_view text = bytes.substr(offset + kCountWidth, count);
    offset += kCountWidth + count;
    return text;
}

std::optional<std::string_view> DatReader::nextView() {
    std::optional<std::string_view> text = nextDatString(bytes_, offset_);
    if (!text) {
        // nextDatString leaves the offset at the string that did not fit; moving it to the end
        // makes atEnd() true and every later read fail.
        offset_ = bytes_.size();
        return std::nullopt;
    }
    // The offset is already past the full count here, so shortening the view does not shift the
    // next string.
    if (const auto zero = text->find('\0'); zero != std::string_view::npos) {
        text = text->substr(0, zero);
    }
    return text;
}

std::optional<std::string> DatReader::next() {
    if (auto text = nextView()) {
        return std::string(*text);
    }
    return std::nullopt;
}

bool DatReader::skip() {
    return nextView().has_value();
}

std::optional<PairEntry> DatReader::nextPair() {
    const auto first = nextView();
    if (!first) {
        return std::nullopt;
    }
    const auto second = nextView();
    if (!second) {
        return std::nullopt;
    }
    return PairEntry{std::string(*first), std::string(*second)};
}

std::optional<TripleEntry> DatReader::nextTriple() {
    const auto key = nextView();
    if (!key) {
        return std::nullopt;
    }
    const auto original = nextView();
    if (!original) {
        return std::nullopt;
    }
    const auto translation = nextView();
    if (!translation) {
        return std::nullopt;
    }
    return TripleEntry{std::string(*key), std::string(*original), std::string(*translation)};
}

std::vector<PairEntry> decodePairs(std::string_view bytes) {
    std::vector<PairEntry> entries;
    DatReader reader(bytes);
    while (auto entry = reader.nextPair()) {
        entries.push_back(std::move(*entry));
    }
    return entries;
}

std::vector<TripleEntry> decodeTriples(std::string_view bytes) {
    std::vector<TripleEntry> entries;
    DatReader reader(bytes);
    while (auto entry = reader.nextTriple()) {
        entries.push_back(std::move(*entry));
    }
    return entries;
}

void appendString(std::string& out, std::string_view text) {
    // Checked before anything is appended, so `out` is unchanged when this throws, and the cast
    // below cannot drop high bits of the size.
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("text too long for a length-prefixed string");
    }
    char count[kCountWidth];
    writeUint32Le(count, static_cast<std::uint32_t>(text.size()));
    out.append(count, kCountWidth);
    out.append(text);
}

void appendPair(std::string& out, std::string_view first, std::string_view second) {
    appendString(out, first);
    appendString(out, second);
}

std::string encodePairs(const std::vector<PairEntry>& entries) {
    std::string out;
    for (const auto& entry : entries) {
        appendPair(out, entry.first, entry.second);
    }
    return out;
}

std::optional<Error> ensureFileExists(const fs::path& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    if (fs::is_regular_file(status)) {
        return std::nullopt;
    }
    // exists() is also false when the status could not be determined (file_type::none); open then
    // decides, and its errno gives the reason.
    if (fs::exists(status)) {
        // A folder or something else holds the name.
        return Error::cannotOpen(path, fs::is_directory(status) ? SpecialFile::Folder
                                                                : SpecialFile::Other);
    }
    // Append mode creates the file without truncating one that appeared meanwhile; it never
    // creates a missing folder.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
        return Error::cannotOpen(path, std::strerror(errno));
    }
    ::close(fd);
    return std::nullopt;
}

std::string readWholeFile(const fs::path& path) {
    // Callers get the same empty string for an empty file, a failed creation and a failed read.
    if (ensureFileExists(path)) {
        return {};
    }
    return readExistingFile(path).value_or(std::string{});
}

std::vector<PairEntry> readPairs(const fs::path& path) {
    return decodePairs(readWholeFile(path));
}

std::vector<TripleEntry> readTriples(const fs::path& path) {
    return decodeTriples(readWholeFile(path));
}

std::optional<PairEntry> findPair(const fs::path& path, std::string_view key) {
    const std::string bytes = readWholeFile(path);
    DatReader reader(bytes);
    while (true) {
        const auto first = reader.nextView();
        const auto second = reader.nextView();
        // Both strings are read before the key is compared, so each turn starts on an entry
        // boundary and an entry cut short never matches. A `key` holding a zero byte matches
        // nothing, since nextView ends texts there.
        if (!first || !second) {
            return std::nullopt;
        }
        if (*first == key) {
            return PairEntry{std::string(*first), std::string(*second)};
        }
    }
}

std::optional<TripleEntry> findTriple(const fs::path& path, std::string_view key) {
    const std::string bytes = readWholeFile(path);
    DatReader reader(bytes);
    while (true) {
        const auto first = reader.nextView();
        const auto original = reader.nextView();
        const auto translation = reader.nextView();
        if (!first || !original || !translation) {
            return std::nullopt;
        }
        if (*first == key) {
            return TripleEntry{std::string(*first), std::string(*original),
                               std::string(*translation)};
        }
    }
}

std::optional<TripleEntry> readTripleAt(const fs::path& path, std::size_t index) {
    const std::string bytes = readWholeFile(path);
    DatReader reader(bytes);
    for (std::size_t skipped = 0; skipped < index; ++skipped) {
        // An entry is three strings: index 2 skips six and returns the seventh to ninth. The first
        // absent string ends the loop, however large `index` is.
        if (!(reader.skip() && reader.skip() && reader.skip())) {
            return std::nullopt;
        }
    }
    return reader.nextTriple();
}

std::optional<Error> deleteFile(const fs::path& path) {
    std::error_code error;
    // An absent name sets no error. A symbolic link is removed itself, not the file it points to.
    fs::remove(path, error);
    if (error) {
        return Error::cannotWrite(path, error.message());
    }
    return std::nullopt;
}

} // namespace tradorel
