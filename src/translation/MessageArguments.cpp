/*
 * Compares the arguments of an English message with those of its French translation. ICU parses
 * each text into a flat list of parts, from which argumentsOf gathers two sorted lists: the names,
 * and the names joined to the kind of their forms. messageArguments hands out the names alone;
 * refuseMessageTranslation parses the English first, then the French, and weighs both lists.
 */
#include "translation/MessageArguments.h"

#include <algorithm>
#include <unicode/messagepattern.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

namespace tradorel {

namespace {

// The word of a form's kind as the message writes it; empty for an argument with no forms.
std::string_view formWord(UMessagePatternArgType type) {
    switch (type) {
    case UMSGPAT_ARG_TYPE_CHOICE:
        return "choice";
    case UMSGPAT_ARG_TYPE_PLURAL:
        return "plural";
    case UMSGPAT_ARG_TYPE_SELECT:
        return "select";
    case UMSGPAT_ARG_TYPE_SELECTORDINAL:
        return "selectordinal";
    default:
        // A plain "{days}" and a typed "{n, number}" both end here, so a change between the two is
        // not noticed.
        return {};
    }
}

struct Arguments {
    std::vector<std::string> names;
    // "name, plural" for each argument given forms.
    std::vector<std::string> forms;
};

// Both the comparison of names and std::ranges::includes over the forms need sorted lists;
// dropping duplicates lets a translation repeat an argument, or use it in more forms, without
// being refused.
void sortUnique(std::vector<std::string>& texts) {
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
}

Result<Arguments> argumentsOf(std::string_view message, std::string_view key) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    const icu::MessagePattern pattern(
        icu::UnicodeString::fromUTF8(
            icu::StringPiece(message.data(), static_cast<std::int32_t>(message.size()))),
        &where, status);
    if (U_FAILURE(status)) {
        // The offset is ICU's: it counts UTF-16 units of the converted text, not bytes of
        // `message`.
        return Error::messageSyntax(std::string(key), u_errorName(status), where.offset);
    }
    Arguments arguments;
    std::string_view form;
    // The parts come in text order, nested arguments included. "{count, plural, one {# day} other
    // {{n} days}}" gives the names "count" and "n" and the single form "count, plural".
    for (std::int32_t i = 0; i < pattern.countParts(); ++i) {
        const icu::MessagePattern::Part& part = pattern.getPart(i);
        std::string name;
        if (part.getType() == UMSGPAT_PART_TYPE_ARG_START) {
            form = formWord(part.getArgType()); // the name follows its start
            continue;
        }
        if (part.getType() == UMSGPAT_PART_TYPE_ARG_NAME) {
            pattern.getSubstring(part).toUTF8String(name);
        } else if (part.getType() == UMSGPAT_PART_TYPE_ARG_NUMBER) {
            // A numbered argument has no text to take, its value is the number: "{0}" is named
            // "0".
            name = std::to_string(part.getValue());
        } else {
            continue;
        }
        if (!form.empty()) {
            arguments.forms.push_back(name + ", " + std::string(form));
        }
        arguments.names.push_back(std::move(name));
        form = {};
    }
    sortUnique(arguments.names);
    sortUnique(arguments.forms);
    return arguments;
}

} // namespace

Result<std::vector<std::string>> messageArguments(std::string_view message, std::string_view key) {
    Result<Arguments> arguments = argumentsOf(message, key);
    if (!arguments) {
        return arguments.error();
    }
    return std::move(arguments->names);
}

std::optional<Error> refuseMessageTranslation(std::string_view key, std::string_view english,
                                              std::string_view french) {
    const auto original = argumentsOf(english, key);
    if (!original) {
        return original.error();
    }
    const auto translation = argumentsOf(french, key);
    if (!translation) {
        return translation.error();
    }
    // The forms of the English stay (without them the game shows the argument's raw value); the
    // French may give forms to an argument the English writes plainly.
    const bool formsKept = std::ranges::includes(translation->forms, original->forms);
    // The names must match exactly, while the forms need only include the English ones.
    if (original->names == translation->names && formsKept) {
        return std::nullopt;
    }
    std::string expected;
    // The error lists what failed. English "{count, plural, ...}" against French "{count}" has
    // equal names but a lost form, so the text is "{count, plural}"; when only the names differ it
    // lists them, as in "{count} {name}". Lost forms come first when both fail.
    for (const std::string& name : formsKept ? original->names : original->forms) {
        expected += (expected.empty() ? "{" : " {") + name + "}";
    }
    return Error::argumentsChanged(std::string(key), std::move(expected));
}

} // namespace tradorel
