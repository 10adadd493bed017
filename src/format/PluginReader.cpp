#include "format/PluginReader.h"

#include "format/Cp1252.h"
#include "format/LittleEndian.h"
#include "format/RecordAccess.h"
#include "format/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace tradorel {
namespace {

// The bytes at the start of each record, which are all the split reads. Those of a buffer mapped
// from a file are read from the file (pread) a megabyte at a time rather than through the
// mapping: faulting in every page of the mapping for a few bytes each costs far more than copying
// the file, and the walks after the split fault in only the pages of the records they read. After a
// large record (landscape, say), whose like often follows it, only a page is read: the next
// record start is likely a large record further on. On the generated 100,000-record plugin,
// whose landscape fills 22 of its 54 MB, the split took 9.0 ms instead of 11.5 ms (medians of
// 11 runs).
class RecordStarts {
  public:
    RecordStarts(std::string_view bytes, int descriptor) : bytes_(bytes), descriptor_(descriptor) {}

    // The `count` bytes from `position`, all inside the file; asked in file order.
    std::string_view at(std::int64_t position, std::size_t count) {
        if (descriptor_ >= 0) {
            if (position < chunkStart_ ||
                position + static_cast<std::int64_t>(count) > chunkStart_ + chunkSize_) {
                readChunk(position, position - lastPosition_ > kLargeRecord ? kPage : kChunk);
            }
            lastPosition_ = position;
            if (position + static_cast<std::int64_t>(count) <= chunkStart_ + chunkSize_) {
                return {chunk_.get() + (position - chunkStart_), count};
            }
        }
        // Not mapped, or the file could not be read: the buffer's own bytes.
        return bytes_.substr(static_cast<std::size_t>(position), count);
    }

  private:
    static constexpr std::size_t kChunk = std::size_t{1} << 20;
    static constexpr std::size_t kPage = 4096;
    static constexpr std::int64_t kLargeRecord = 16384;

    // Up to `size` bytes (kChunk at most) from `position`.
    void readChunk(std::int64_t position, std::size_t size) {
        if (!chunk_) {
            chunk_ = std::make_unique_for_overwrite<char[]>(kChunk);
        }
        chunkStart_ = position;
        chunkSize_ = 0;
        while (chunkSize_ < static_cast<std::int64_t>(size)) {
            const ssize_t count = ::pread(descriptor_, chunk_.get() + chunkSize_,
                                          size - static_cast<std::size_t>(chunkSize_),
                                          static_cast<off_t>(position + chunkSize_));
            if (count > 0) {
                chunkSize_ += count;
            } else if (count == 0 || errno != EINTR) {
                break;
            }
        }
    }

    std::string_view bytes_;
    int descriptor_;
    std::unique_ptr<char[]> chunk_;
    std::int64_t chunkStart_ = 0;
    std::int64_t chunkSize_ = 0;
    std::int64_t lastPosition_ = 0; // of the record asked for before
};

// The split itself, over the whole file in one buffer: every size is checked against the bytes
// present before a record is made of them. `descriptor`: the file the buffer is a mapping of,
// or -1.
std::optional<Error> split(std::shared_ptr<const char[]> buffer, std::size_t size, int descriptor,
                           const FileIdentity& source, const std::filesystem::path& file,
                           RecordStore& store, const StatusSink& status) {
    const auto length = static_cast<std::int64_t>(size);
    if (length < kRecordHeaderSize) {
        return Error::fileTooShort(file);
    }
    const std::string_view bytes(buffer.get(), size);
    RecordStarts starts(bytes, descriptor);
    const bool progress = wantsProgress(status);
    RecordStore result;
    result.adoptBuffer(std::move(buffer), size, descriptor, source);
    // Records average a few hundred bytes; a guess spares most of the regrowth.
    result.reserve(size / 256 + 16);
    std::int64_t position = 0;
    std::int32_t record = 0;
    while (position < length) {
        const std::int64_t rest = length - position;
        const std::string_view header = starts.at(
            position, static_cast<std::size_t>(std::min<std::int64_t>(rest, kRecordHeaderSize)));
        if (record == 0 && header.substr(0, 4) != "TES3") {
            return Error::notAPlugin(file);
        }
        if (rest >= 4 && std::memcmp(header.data(), "\0\0\0\0", 4) == 0) {
            // Padding ends the file; zero bytes followed by data are a size field gone wrong,
            // and stopping there would lose every record after them.
            if (std::all_of(bytes.begin() + position, bytes.end(),
                            [](char c) { return c == '\0'; })) {
                break;
            }
            return Error::zeroTag(file, position, record);
        }
        if (rest < kRecordHeaderSize) {
            return Error::truncatedRecordHeader(file, position, record,
                                                std::string(header.substr(0, 4)));
        }
        const std::int32_t dataSize = readInt32(header, 4);
        if (dataSize < 0 || dataSize > rest - kRecordHeaderSize) {
            return Error::badRecordSize(file, position, record, std::string(header.substr(0, 4)));
        }
        const std::int64_t recordLength = kRecordHeaderSize + std::int64_t{dataSize};
        if (record == 0 && recordLength < kRecordCountOffset + 4) {
            return Error::headerTooShort(file);
        }
        result.appendView(position, static_cast<std::int32_t>(recordLength),
                          readUint32Le(header.data()));
        position += recordLength;
        ++record;
        if (progress) {
            status(ProgressStep{Phase::Reading, record, 0, header.substr(0, 4)});
        }
    }

    result.shrinkToFit();
    result.isMaster = readInt32(result.block(0), kFileTypeOffset) == kMasterFileType;
    result.declaredRecordCount = readInt32(result.block(0), kRecordCountOffset);
    writeInt32(result.mutableBlock(0), kRecordCountOffset, result.lastRecordNumber());
    store = std::move(result);
    return std::nullopt;
}

} // namespace

std::optional<Error> splitPlugin(std::string_view bytes, const std::filesystem::path& file,
                                 RecordStore& store, const StatusSink& status) {
    std::shared_ptr<char[]> buffer = std::make_shared_for_overwrite<char[]>(bytes.size());
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return split(std::move(buffer), bytes.size(), -1, {}, file, store, status);
}

std::optional<Error> readPluginIntoStore(const std::filesystem::path& file, RecordStore& store,
                                         const StatusSink& status, PluginBytes how) {
    Result<FileBytes> bytes = how == PluginBytes::Mapped ? mapFileBytes(file) : readFileBytes(file);
    if (!bytes) {
        return bytes.error();
    }
    return split(std::move(bytes->data), bytes->size, bytes->descriptor, bytes->identity, file,
                 store, status);
}

} // namespace tradorel
