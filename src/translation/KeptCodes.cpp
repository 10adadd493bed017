/*
 * Checks that a translation keeps the codes of its English text and words the refusal when it does
 * not. The entry's kind gives the codes to look for, except that a script text is first located in
 * its source to tell a MessageBox message from other strings. The verdict's fault is then turned
 * into an error that carries the entry's key and the code concerned.
 */
#include "translation/KeptCodes.h"

#include "dictionary/ScriptTexts.h"
#include "translation/LongText.h"
#include "translation/TextEntries.h"

namespace tradorel {
namespace {

bool isMessageBoxMessage(const RecordStore& store, const TextEntry& entry) {
    const TextField field = entryField(entry);
    // The field is rebuilt from tag and position alone, so the whole script source is read and not
    // just the quoted string.
    const std::optional<std::string> source =
        fieldText(store, entry.record, TextField{field.tag, field.position});
    if (!source) {
        return false;
    }
    const std::vector<ScriptString> texts = scriptTexts(*source);
    const auto n = static_cast<std::size_t>(entry.quoted);
    // `quoted` counts from 1: with three strings, 3 reads `texts[2]`, while 0 and 4 give false.
    return n >= 1 && n <= texts.size() && texts[n - 1].kind == ScriptStringKind::Message;
}

// The refusal of a translation of the text keyed `key` for `fault` about `code`.
Error refusalOf(CodeFault fault, std::string key, std::string code) {
    switch (fault) {
    case CodeFault::FormatCodeAdded:
        return Error::formatCodeAdded(std::move(key), std::move(code));
    case CodeFault::FormatCodesReordered:
        return Error::formatCodesReordered(std::move(key), std::move(code));
    case CodeFault::DefineMissing:
        return Error::textDefineMissing(std::move(key), std::move(code));
    // `codesRefusal` returns before coming here when the codes are kept, so the fall-through
    // serves the missing format code.
    case CodeFault::None:
    case CodeFault::FormatCodeMissing:
        break;
    }
    return Error::formatCodeMissing(std::move(key), std::move(code));
}

} // namespace

TextCodes textCodesOf(const RecordStore& store, const TextEntry& entry) {
    const TextCodes codes = entry.kind->codes;
    if (codes == TextCodes::ScriptText && isMessageBoxMessage(store, entry)) {
        return TextCodes::MessageBox;
    }
    return codes;
}

std::optional<Error> codesRefusal(const RecordStore& store, const TextEntry& entry,
                                  std::string_view translation) {
    // The comparison is with the entry's English text, not with what the record holds now.
    const CodeVerdict verdict =
        keptCodesVerdict(textCodesOf(store, entry), entry.original, translation);
    if (verdict.kept()) {
        return std::nullopt;
    }
    return refusalOf(verdict.fault, entry.key, verdict.code);
}

} // namespace tradorel
