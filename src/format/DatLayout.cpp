#include "format/DatLayout.h"

#include "format/AsciiCase.h"
#include "format/DatFile.h"

#include <algorithm>
#include <array>
#include <span>
#include <system_error>
#include <vector>

namespace tradorel {
namespace {

// Hands the texts of every whole entry of `bytes` to `onEntry`, in order; says where the bytes
// stop forming whole entries, if they do.
template <typename OnEntry>
std::optional<DatBreak> walkEntries(std::string_view bytes, EntryShape shape, OnEntry onEntry) {
    const std::size_t width = textsPerEntry(shape);
    std::array<std::string_view, 4> texts;
    std::size_t entry = 0;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const std::size_t start = offset;
        for (std::size_t i = 0; i < width; ++i) {
            const std::optional<std::string_view> text = nextDatString(bytes, offset);
            if (!text) {
                return DatBreak{entry, static_cast<std::int64_t>(start),
                                static_cast<std::int64_t>(bytes.size())};
            }
            texts[i] = *text;
        }
        onEntry(std::span<const std::string_view>(texts.data(), width));
        ++entry;
    }
    return std::nullopt;
}

} // namespace

ReadableEntries readableEntries(std::string_view bytes, EntryShape shape, const DatBreak& cut) {
    ReadableEntries readable;
    const auto start = static_cast<std::size_t>(cut.offset);
    readable.bytes = bytes.substr(0, start);
    const std::size_t size = bytes.size();
    // Zero bytes before each offset, so that a text is checked for one at once.
    std::vector<std::size_t> zeros(size + 1, 0);
    for (std::size_t i = 0; i < size; ++i) {
        zeros[i + 1] = zeros[i] + (bytes[i] == '\0' ? 1 : 0);
    }
    // From the end back: an offset leads to the end when a whole entry of texts without zero
    // bytes, its first text not empty, starts there and the offset after it leads to the end.
    // (Zero bytes would read as entries of empty texts.)
    const std::size_t width = textsPerEntry(shape);
    std::vector<char> leadsToEnd(size + 1, 0);
    leadsToEnd[size] = 1;
    std::size_t resume = size;
    for (std::size_t offset = size; offset-- > start + 1;) {
        std::size_t next = offset;
        bool whole = true;
        for (std::size_t i = 0; i < width && whole; ++i) {
            const std::size_t textStart = next + 4;
            const std::optional<std::string_view> text = nextDatString(bytes, next);
            whole = text && zeros[next] == zeros[textStart] && (i > 0 || !text->empty());
        }
        if (whole && leadsToEnd[next] != 0) {
            leadsToEnd[offset] = 1;
            resume = offset;
        }
    }
    if (resume < size) {
        readable.bytes += bytes.substr(resume);
        walkEntries(bytes.substr(resume), shape,
                    [&readable](std::span<const std::string_view>) { ++readable.entriesAfter; });
    }
    return readable;
}

std::size_t textsPerEntry(EntryShape shape) {
    switch (shape) {
    case EntryShape::Pairs:
        return 2;
    case EntryShape::Triples:
        return 3;
    case EntryShape::Quadruples:
        return 4;
    }
    return 2;
}

EntryShape shapeForFileName(const std::filesystem::path& file) {
    const std::string name = foldAsciiCase(file.filename().string());
    const bool textDictionary =
        name.size() > 11 && name.starts_with("txt") && name.ends_with("data.dat");
    return name == "skildata.dat" || textDictionary ? EntryShape::Triples : EntryShape::Pairs;
}

DatContent decodeExactly(std::string_view bytes, EntryShape shape) {
    DatContent content;
    content.cut = walkEntries(bytes, shape, [&](std::span<const std::string_view> texts) {
        content.entries.emplace_back(texts.begin(), texts.end());
    });
    return content;
}

std::optional<DatBreak> findBreak(std::string_view bytes, EntryShape shape) {
    return walkEntries(bytes, shape, [](std::span<const std::string_view>) {});
}

Notice damageNotice(const DamagedDictionary& damage) {
    return {.kind = NoticeKind::CutDictionary,
            .file = damage.file,
            .index = static_cast<std::int64_t>(damage.cut.entry),
            .offset = damage.cut.offset,
            .size = damage.cut.fileSize,
            .triples = damage.shape == EntryShape::Triples,
            .quadruples = damage.shape == EntryShape::Quadruples};
}

std::string encodeEntries(const std::vector<DatTexts>& entries) {
    std::string bytes;
    for (const DatTexts& entry : entries) {
        for (const std::string& text : entry) {
            appendString(bytes, text);
        }
    }
    return bytes;
}

} // namespace tradorel
