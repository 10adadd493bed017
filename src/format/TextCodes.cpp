/*
 * Checks that a translation keeps the codes of its English text: printf-like format codes, and
 * defines, which are names after a '%' or '^' marker. The kind of text decides which of these
 * codesOf looks for, as the same '%' starts a format code in one kind and a define in another.
 * keptCodesVerdict gathers the codes of both texts and returns the first difference it finds,
 * format codes before defines. Format codes must match exactly and in order, while a define needs
 * only to appear.
 */
#include "format/TextCodes.h"

#include "format/AsciiCase.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tradorel {
namespace {

// The game's own defines, ASCII small letters.
constexpr std::array<std::string_view, 33> kDefines = {
    "actionactivate",
    "actionback",
    "actionforward",
    "actionjournal",
    "actionreadyitem",
    "actionreadymagic",
    "actionrestmenu",
    "actionslideleft",
    "actionslideright",
    "actionmenumode",
    "actionuse",
    "actioncrouch",
    "actionrun",
    "actiontogglerun",
    "actionjump",
    "actionnextweapon",
    "actionprevweapon",
    "actionnextspell",
    "actionprevspell",
    "class",
    "crimegolddiscount",
    "crimegoldturnin",
    "name",
    "pcclass",
    "pccrimelevel",
    "pcname",
    "pcrace",
    "pcrank",
    "nextpcrank",
    "faction",
    "rank",
    "race",
    "cell",
};

// A space is not among the flags, so "100% done" holds no format code, while "100%done" holds
// "%d".
constexpr std::string_view kFormatFlags = "-+0#";
constexpr std::string_view kConversions = "dieEfgGs";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Plain ASCII ranges, whatever the locale: a byte of an accented letter is not a word byte and
// ends a name.
bool isWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The length of the format code at `at` (a '%'), or 0 when none starts there.
std::size_t formatCodeLength(std::string_view text, std::size_t at) {
    // Reads flags, width, precision and conversion in that order, each but the last optional.
    // "%.2f" gives 4: no flag or width, the point, the digit 2, then f at index 3. "%ld" gives 0,
    // as l is no conversion.
    std::size_t end = at + 1;
    while (end < text.size() && kFormatFlags.find(text[end]) != std::string_view::npos) {
        ++end;
    }
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && isDigit(text[end])) {
            ++end;
        }
    }
    return end < text.size() && kConversions.find(text[end]) != std::string_view::npos
               ? end + 1 - at
               : 0;
}

// The length of the define's name after the marker at `at`, or 0 when none follows it.
std::size_t defineLength(std::string_view text, std::size_t at) {
    // A marker that is the text's last byte leaves this empty, and the result is then 0.
    const std::string_view after = text.substr(at + 1);
    std::size_t longest = 0;
    for (const std::string_view define : kDefines) {
        // A known define matches as a prefix, with no word boundary asked for: "%Names" gives 4,
        // and the s is plain text.
        if (define.size() > longest && after.size() >= define.size() &&
            equalsIgnoringAsciiCase(after.substr(0, define.size()), define)) {
            longest = define.size();
        }
    }
    // A word not in the table still counts as a define if it starts with a letter, and then runs
    // to the end of its word bytes: "%gold_5!" gives 6. "%50" gives 0.
    if (longest > 0 || after.empty() || !isLetter(after.front())) {
        return longest;
    }
    return static_cast<std::size_t>(std::ranges::find_if_not(after, isWordByte) - after.begin());
}

struct Codes {
    std::vector<std::string> formats; // as written
    std::vector<std::string> defines; // as written, marker first
};

Codes codesOf(TextCodes kind, std::string_view text) {
    // In a message box '%' starts format codes and '^' defines, so "%d gold, ^PCName" gives the
    // format "%d" and the define "^PCName". Script text takes both markers for defines.
    const bool formats = kind == TextCodes::MessageBox;
    const bool percentDefines = kind == TextCodes::Defines || kind == TextCodes::ScriptText;
    const bool caretDefines = kind == TextCodes::MessageBox || kind == TextCodes::ScriptText;
    Codes codes;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (formats && c == '%') {
            // Both signs are skipped together, or the second one of "%%d" would be read as the
            // start of "%d".
            if (at + 1 < text.size() && text[at + 1] == '%') {
                at += 2; // a percent sign
                continue;
            }
            if (const std::size_t length = formatCodeLength(text, at); length > 0) {
                codes.formats.emplace_back(text.substr(at, length));
                at += length;
                continue;
            }
        }
        if ((percentDefines && c == '%') || (caretDefines && c == '^')) {
            if (const std::size_t length = defineLength(text, at); length > 0) {
                codes.defines.emplace_back(text.substr(at, length + 1));
                at += length + 1;
                continue;
            }
        }
        // Only one byte is passed over when no code starts here, so a marker right after this one
        // is still seen.
        ++at;
    }
    return codes;
}

// The first of `wanted` that `held` holds fewer times; empty when none.
std::string firstNotHeld(const std::vector<std::string>& wanted,
                         const std::vector<std::string>& held) {
    // Each held code can answer for one wanted code only: with "%d" wanted twice and held once,
    // the second "%d" is returned. A code holds at least its '%', so an empty result is never a
    // code.
    std::vector<bool> used(held.size(), false);
    for (const std::string& code : wanted) {
        std::size_t i = 0;
        while (i < held.size() && (used[i] || held[i] != code)) {
            ++i;
        }
        if (i == held.size()) {
            return code;
        }
        used[i] = true;
    }
    return {};
}

} // namespace

CodeVerdict keptCodesVerdict(TextCodes codes, std::string_view english,
                             std::string_view translation) {
    if (codes == TextCodes::None) {
        return {};
    }
    const Codes wanted = codesOf(codes, english);
    const Codes held = codesOf(codes, translation);
    // Compared as written, so "%.1f" turned into "%f" is a fault. For kinds other than MessageBox
    // both lists are empty and this is passed over.
    if (wanted.formats != held.formats) {
        if (std::string missing = firstNotHeld(wanted.formats, held.formats); !missing.empty()) {
            return {CodeFault::FormatCodeMissing, std::move(missing)};
        }
        if (std::string added = firstNotHeld(held.formats, wanted.formats); !added.empty()) {
            return {CodeFault::FormatCodeAdded, std::move(added)};
        }
        // Nothing is missing or added, so the same codes stand in another order; the verdict
        // carries the whole English order, such as "%s %d".
        std::string order;
        for (const std::string& code : wanted.formats) {
            order += (order.empty() ? "" : " ") + code;
        }
        return {CodeFault::FormatCodesReordered, std::move(order)};
    }
    // Defines are known whatever the case of their letters, not their marker.
    const auto sameDefine = [](const std::string& a, const std::string& b) {
        // front() needs a string that is not empty, which holds because codesOf stores the marker
        // with each name.
        return a.front() == b.front() && equalsIgnoringAsciiCase(a, b);
    };
    // Only presence counts: a define used twice in English may appear once in the translation, in
    // any place, and extra defines there are accepted.
    for (const std::string& define : wanted.defines) {
        if (std::ranges::none_of(
                held.defines, [&](const std::string& kept) { return sameDefine(kept, define); })) {
            return {CodeFault::DefineMissing, define};
        }
    }
    return {};
}

} // namespace tradorel
