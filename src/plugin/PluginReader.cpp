/*
 * Reads a plugin file into memory and cuts it into records, one block per record. The reader hands
 * its bytes to the splitter, which walks them from header to header, using each record's stated
 * data size to find the next. Both report failure as an Error, and the caller's store is replaced
 * only after the whole file was cut without one.
 */
#include "plugin/PluginReader.h"

#include "core/Cp1252.h"
#include "plugin/RecordAccess.h"

#include <fstream>

namespace tradorel {
namespace {

// The view is given its length, 4, because a view made from the bare literal would stop at the
// first zero byte and be empty.
bool startsWithFourZeroBytes(std::string_view bytes) {
    return bytes.size() >= 4 && bytes.substr(0, 4) == std::string_view("\0\0\0\0", 4);
}

// Drops zero bytes so that the tag can be shown in a message; the other bytes stay as they are, in
// the file's encoding.
std::string printableTag(std::string_view tag) {
    std::string text;
    for (char c : tag) {
        if (c != '\0') {
            text.push_back(c);
        }
    }
    return text;
}

} // namespace

std::optional<Error> splitPlugin(std::string_view bytes, const std::filesystem::path& file,
                                 RecordStore& store, const StatusSink& status) {
    const auto length = static_cast<std::int64_t>(bytes.size());
    if (length < kRecordHeaderSize) {
        return Error{ErrorKind::FileTooShort, file};
    }
    if (bytes.substr(0, 4) != "TES3") {
        return Error{ErrorKind::NotAPlugin, file};
    }

    // Filled instead of `store`, so that an error halfway leaves the caller's store as it was.
    RecordStore split;
    std::int64_t position = 0;
    while (position < length) {
        const std::string_view rest = bytes.substr(static_cast<std::size_t>(position));
        // Tested before the header length, so a tail of four or more zero bytes ends the file
        // normally even when it is shorter than a header.
        if (startsWithFourZeroBytes(rest)) {
            break; // padding after the last record
        }
        const auto record = static_cast<std::int32_t>(split.blocks.size());
        const std::string tag = printableTag(rest.substr(0, 4));
        if (rest.size() < static_cast<std::size_t>(kRecordHeaderSize)) {
            return Error{ErrorKind::TruncatedRecordHeader, file, position, record, tag};
        }
        const std::int32_t dataSize = readInt32(rest, 4);
        // The header is known to fit by now, so the subtraction cannot go below zero. It is done
        // in 64 bits, and a size reaching past the end of the file is refused before anything is
        // cut.
        if (dataSize < 0 || dataSize > static_cast<std::int64_t>(rest.size()) - kRecordHeaderSize) {
            return Error{ErrorKind::BadRecordSize, file, position, record, tag};
        }
        const std::size_t recordLength = static_cast<std::size_t>(kRecordHeaderSize) +
                                         static_cast<std::size_t>(dataSize);
        // The first record must reach past the four bytes of the record count, which is written
        // into it after the loop.
        if (record == 0 && static_cast<std::int64_t>(recordLength) < kRecordCountOffset + 4) {
            return Error{ErrorKind::HeaderTooShort, file};
        }
        split.blocks.emplace_back(rest.substr(0, recordLength));
        position += static_cast<std::int64_t>(recordLength);
        report(status, 1, "Lecture bloc : " + cp1252ToUtf8(tag));
    }

    // Block 0 exists here: the file starts with "TES3" and holds at least a header, so the first
    // turn either stored a block or returned.
    split.isMaster = readInt32(split.block(0), kFileTypeOffset) == kMasterFileType;
    // The count follows the records found here, whatever number the file held.
    writeInt32(split.block(0), kRecordCountOffset, split.lastRecordNumber());
    store = std::move(split);
    return std::nullopt;
}

std::optional<Error> readPluginIntoStore(const std::filesystem::path& file, RecordStore& store,
                                         const StatusSink& status) {
    std::error_code ignored;
    // With an error code the check does not throw; a path that cannot be asked about counts as not
    // a regular file.
    if (!std::filesystem::is_regular_file(file, ignored)) {
        return Error{ErrorKind::CannotOpen, file};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Error{ErrorKind::CannotOpen, file};
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) {
        return Error{ErrorKind::CannotOpen, file};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Fails when fewer than `size` bytes arrive, so a partial file is not split. An empty file
    // passes and is refused by splitPlugin() as too short.
    if (!in.read(bytes.data(), size)) {
        return Error{ErrorKind::CannotOpen, file};
    }
    return splitPlugin(bytes, file, store, status);
}

} // namespace tradorel
