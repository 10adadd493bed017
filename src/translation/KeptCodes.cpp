#include "translation/KeptCodes.h"

#include "dictionary/ScriptTexts.h"
#include "format/AsciiCase.h"
#include "translation/LongText.h"
#include "translation/TextEntries.h"

namespace tradorel {
namespace {

// True when the quoted string whose first byte is at `offset` follows the word MessageBox with
// only spaces, tabs and commas between them.
bool followsMessageBox(std::string_view source, std::size_t offset) {
    constexpr std::string_view kWord = "MessageBox";
    const std::size_t quote = offset - 1;
    const std::size_t wordEnd = source.find_last_not_of(" \t,", quote - 1);
    if (quote == 0 || wordEnd == std::string_view::npos || wordEnd + 1 < kWord.size()) {
        return false;
    }
    const std::size_t wordStart = wordEnd + 1 - kWord.size();
    return equalsIgnoringAsciiCase(source.substr(wordStart, kWord.size()), kWord) &&
           (wordStart == 0 || !isScriptWordByte(source[wordStart - 1]));
}

bool isMessageBoxMessage(const RecordStore& store, const TextEntry& entry) {
    const TextField field = entryField(entry);
    const std::optional<std::string> source =
        fieldText(store, entry.record, TextField{field.tag, field.position});
    if (!source) {
        return false;
    }
    const std::vector<ScriptText> texts = scriptTexts(*source);
    const auto n = static_cast<std::size_t>(entry.quoted);
    return n >= 1 && n <= texts.size() && followsMessageBox(*source, texts[n - 1].offset);
}

ErrorKind refusalOf(CodeFault fault) {
    switch (fault) {
    case CodeFault::FormatCodeAdded:
        return ErrorKind::FormatCodeAdded;
    case CodeFault::FormatCodesReordered:
        return ErrorKind::FormatCodesReordered;
    case CodeFault::DefineMissing:
        return ErrorKind::TextDefineMissing;
    case CodeFault::None:
    case CodeFault::FormatCodeMissing:
        break;
    }
    return ErrorKind::FormatCodeMissing;
}

} // namespace

TextCodes textCodesOf(const RecordStore& store, const TextEntry& entry) {
    const LongTextKind& kind = *entry.kind;
    if (kind.entries == TextEntries::ScriptTexts) {
        return isMessageBoxMessage(store, entry) ? TextCodes::MessageBox : TextCodes::ScriptText;
    }
    return hasLineContext(kind) || kind.bookMarkup ? TextCodes::Defines : TextCodes::None;
}

std::optional<Error> codesRefusal(const RecordStore& store, const TextEntry& entry,
                                  std::string_view translation) {
    const CodeVerdict verdict =
        keptCodesVerdict(textCodesOf(store, entry), entry.original, translation);
    if (verdict.kept()) {
        return std::nullopt;
    }
    Error refusal{refusalOf(verdict.fault), {}};
    refusal.record = entry.record;
    refusal.subject = entry.key;
    refusal.code = verdict.code;
    return refusal;
}

} // namespace tradorel
