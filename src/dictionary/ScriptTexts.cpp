/*
 * Narrows the scanner's strings to those a player reads, and supplies the byte check, script name
 * and numbered key used with them.
 */
#include "dictionary/ScriptTexts.h"

#include "format/RecordAccess.h"

#include <algorithm>

namespace tradorel {
namespace {

constexpr std::int32_t kScriptNameSize = 32;

} // namespace

std::vector<ScriptString> scriptTexts(std::string_view source) {
    std::vector<ScriptString> texts = scanScriptStrings(source);
    // Dropped only after the scan has set the kinds: in MessageBox "" "Yes", "Yes" stays a Button.
    std::erase_if(texts, [](const ScriptString& text) {
        return text.length == 0 || !isPlayerText(text.kind);
    });
    return texts;
}

std::optional<std::size_t> badScriptTextByte(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, an accented byte such as 0xE9 would be negative and wrongly fall
        // below 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == '"') {
            return i;
        }
    }
    return std::nullopt;
}

std::string scriptName(const RecordStore& store, std::int32_t record) {
    const std::int32_t offset = findSubrecord(store, record, "SCHD");
    const std::optional<Subrecord> header =
        offset == kNotFound ? std::nullopt : subrecordAt(store.block(record), offset);
    if (!header) {
        return {};
    }
    const ByteSpan data = header->data();
    const std::string_view bytes = recordBytes(
        store, record, {data.offset, std::min<std::int64_t>(data.length, kScriptNameSize)});
    // A name filling all 32 bytes has no zero: find gives npos and substr keeps everything.
    return std::string(bytes.substr(0, bytes.find('\0')));
}

std::string scriptTextKey(std::string_view recordKey, int n) {
    return std::string(recordKey) + "#" + std::to_string(n);
}

} // namespace tradorel
