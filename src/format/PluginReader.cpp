#include "format/PluginReader.h"

#include "format/Cp1252.h"
#include "format/RecordAccess.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace tradorel {
namespace {

std::string printableTag(std::string_view tag) {
    std::string text;
    for (char c : tag) {
        if (c != '\0') {
            text.push_back(c);
        }
    }
    return cp1252ToUtf8(text);
}

// Plugin bytes already in memory.
class MemorySource {
  public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    std::int64_t size() const { return static_cast<std::int64_t>(bytes_.size()); }
    bool read(std::int64_t position, std::size_t count, char* into) {
        std::memcpy(into, bytes_.data() + position, count);
        return true;
    }

  private:
    std::string_view bytes_;
};

// An open plugin file, read in order, each record straight into its block.
class FileSource {
  public:
    FileSource(std::ifstream& in, std::int64_t size) : in_(in), size_(size) {}
    std::int64_t size() const { return size_; }
    bool read(std::int64_t position, std::size_t count, char* into) {
        if (position != position_) {
            in_.seekg(position);
        }
        in_.read(into, static_cast<std::streamsize>(count));
        position_ = position + static_cast<std::int64_t>(count);
        return static_cast<bool>(in_);
    }

  private:
    std::ifstream& in_;
    std::int64_t size_;
    std::int64_t position_ = 0;
};

// True when every byte from `position` to the end is zero: padding after the last record.
template <typename Source> bool onlyZerosFrom(Source& source, std::int64_t position) {
    constexpr std::int64_t kChunk = std::int64_t{1} << 16;
    std::vector<char> chunk(static_cast<std::size_t>(kChunk));
    const std::int64_t length = source.size();
    while (position < length) {
        const auto count = static_cast<std::size_t>(std::min(length - position, kChunk));
        if (!source.read(position, count, chunk.data()) ||
            std::any_of(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count),
                        [](char c) { return c != '\0'; })) {
            return false;
        }
        position += static_cast<std::int64_t>(count);
    }
    return true;
}

// The split itself, over any source: every size is checked against the bytes present before
// anything is allocated for it.
template <typename Source>
std::optional<Error> split(Source& source, const std::filesystem::path& file, RecordStore& store,
                           const StatusSink& status) {
    const std::int64_t length = source.size();
    if (length < kRecordHeaderSize) {
        return Error{ErrorKind::FileTooShort, file};
    }
    RecordStore result;
    std::int64_t position = 0;
    char header[kRecordHeaderSize];
    while (position < length) {
        const std::int64_t rest = length - position;
        const auto headerLength =
            static_cast<std::size_t>(std::min<std::int64_t>(rest, kRecordHeaderSize));
        if (!source.read(position, headerLength, header)) {
            return Error{ErrorKind::CannotOpen, file};
        }
        const auto record = static_cast<std::int32_t>(result.blocks.size());
        if (record == 0 && std::string_view(header, 4) != "TES3") {
            return Error{ErrorKind::NotAPlugin, file};
        }
        if (rest >= 4 && std::memcmp(header, "\0\0\0\0", 4) == 0) {
            // Padding ends the file; zero bytes followed by data are a size field gone wrong,
            // and stopping there would lose every record after them.
            if (onlyZerosFrom(source, position)) {
                break;
            }
            return Error{ErrorKind::ZeroTag, file, position, record};
        }
        const std::string tag =
            printableTag(std::string_view(header, std::min<std::size_t>(4, headerLength)));
        if (rest < kRecordHeaderSize) {
            return Error{ErrorKind::TruncatedRecordHeader, file, position, record, tag};
        }
        const std::int32_t dataSize = readInt32(std::string_view(header, kRecordHeaderSize), 4);
        if (dataSize < 0 || dataSize > rest - kRecordHeaderSize) {
            return Error{ErrorKind::BadRecordSize, file, position, record, tag};
        }
        const std::int64_t recordLength = kRecordHeaderSize + std::int64_t{dataSize};
        if (record == 0 && recordLength < kRecordCountOffset + 4) {
            return Error{ErrorKind::HeaderTooShort, file};
        }
        std::string& block =
            result.blocks.emplace_back(static_cast<std::size_t>(recordLength), '\0');
        std::memcpy(block.data(), header, kRecordHeaderSize);
        if (!source.read(position + kRecordHeaderSize, static_cast<std::size_t>(dataSize),
                         block.data() + kRecordHeaderSize)) {
            return Error{ErrorKind::CannotOpen, file};
        }
        position += recordLength;
        if (status) {
            status(1, "Lecture bloc : " + tag);
        }
    }

    result.isMaster = readInt32(result.block(0), kFileTypeOffset) == kMasterFileType;
    writeInt32(result.block(0), kRecordCountOffset, result.lastRecordNumber());
    store = std::move(result);
    return std::nullopt;
}

} // namespace

std::optional<Error> splitPlugin(std::string_view bytes, const std::filesystem::path& file,
                                 RecordStore& store, const StatusSink& status) {
    MemorySource source(bytes);
    return split(source, file, store, status);
}

std::optional<Error> readPluginIntoStore(const std::filesystem::path& file, RecordStore& store,
                                         const StatusSink& status) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return Error{ErrorKind::CannotOpen, file};
    }
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(file, error));
    // Records are read one by one: a large buffer keeps the calls to the system few.
    std::vector<char> buffer(std::size_t{1} << 20);
    std::ifstream in;
    in.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    in.open(file, std::ios::binary);
    if (error || !in) {
        return Error{ErrorKind::CannotOpen, file};
    }
    FileSource source(in, size);
    return split(source, file, store, status);
}

} // namespace tradorel
