#include "translation/MessageArguments.h"

#include <algorithm>
#include <unicode/messagepattern.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

namespace tradorel {

Result<std::vector<std::string>> messageArguments(std::string_view message, std::string_view key) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    const icu::MessagePattern pattern(
        icu::UnicodeString::fromUTF8(
            icu::StringPiece(message.data(), static_cast<std::int32_t>(message.size()))),
        &where, status);
    if (U_FAILURE(status)) {
        return Error{.kind = ErrorKind::MessageSyntax,
                     .offset = where.offset,
                     .detail = u_errorName(status),
                     .subject = std::string(key)};
    }
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < pattern.countParts(); ++i) {
        const icu::MessagePattern::Part& part = pattern.getPart(i);
        if (part.getType() == UMSGPAT_PART_TYPE_ARG_NAME) {
            std::string name;
            pattern.getSubstring(part).toUTF8String(name);
            names.push_back(std::move(name));
        } else if (part.getType() == UMSGPAT_PART_TYPE_ARG_NUMBER) {
            names.push_back(std::to_string(part.getValue()));
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::optional<Error> refuseMessageTranslation(std::string_view key, std::string_view english,
                                              std::string_view french) {
    const auto original = messageArguments(english, key);
    if (!original) {
        return original.error();
    }
    const auto translation = messageArguments(french, key);
    if (!translation) {
        return translation.error();
    }
    if (*original == *translation) {
        return std::nullopt;
    }
    std::string expected;
    for (const std::string& name : *original) {
        expected += (expected.empty() ? "{" : " {") + name + "}";
    }
    return Error{.kind = ErrorKind::ArgumentsChanged,
                 .detail = std::move(expected),
                 .subject = std::string(key)};
}

} // namespace tradorel
