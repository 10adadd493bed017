#include "format/DatLayout.h"

#include "format/AsciiCase.h"
#include "format/DatFile.h"
#include "format/Messages.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <span>
#include <sstream>
#include <system_error>

namespace tradorel {
namespace {

constexpr std::size_t kCountWidth = 4;

// The next length-prefixed string at `offset`, whole, or nothing when it does not fit.
std::optional<std::string_view> nextText(std::string_view bytes, std::size_t& offset) {
    if (bytes.size() - offset < kCountWidth) {
        return std::nullopt;
    }
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < kCountWidth; ++i) {
        count |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i]))
                 << (8 * i);
    }
    if (count > bytes.size() - offset - kCountWidth) {
        return std::nullopt;
    }
    const std::string_view text = bytes.substr(offset + kCountWidth, count);
    offset += kCountWidth + count;
    return text;
}

// Hands the texts of every whole entry of `bytes` to `onEntry`, in order; says where the bytes
// stop forming whole entries, if they do.
template <typename OnEntry>
std::optional<DatBreak> walkEntries(std::string_view bytes, EntryShape shape, OnEntry onEntry) {
    const std::size_t width = textsPerEntry(shape);
    std::array<std::string_view, 3> texts;
    std::size_t entry = 0;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const std::size_t start = offset;
        for (std::size_t i = 0; i < width; ++i) {
            const std::optional<std::string_view> text = nextText(bytes, offset);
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

std::size_t textsPerEntry(EntryShape shape) {
    return shape == EntryShape::Triples ? 3 : 2;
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

std::string damageMessage(const DamagedDictionary& damage) {
    return cutDictionaryMessage(damage.file.string(), damage.shape == EntryShape::Triples,
                                damage.cut.entry, damage.cut.offset, damage.cut.fileSize);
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

std::optional<std::string> readExistingFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return content.str();
}

} // namespace tradorel
