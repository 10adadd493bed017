/*
 * Collects the placeholders of a text and checks that a French text has the same ones as its
 * English original. luaPlaceholdersOf scans from one percent sign to the next and fills two lists;
 * refuseLuaTranslation runs it on both texts and, when the results differ, builds an error listing
 * what the English text holds. Nothing is kept between calls.
 */
#include "translation/LuaPlaceholders.h"

#include <algorithm>

namespace tradorel {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The conversions string.format knows.
bool isConversion(char c) {
    return std::string_view("cdiouxXeEfgGqsaA").find(c) != std::string_view::npos;
}

} // namespace

LuaPlaceholders luaPlaceholdersOf(std::string_view text) {
    LuaPlaceholders found;
    std::size_t i = 0;
    while ((i = text.find('%', i)) != std::string_view::npos) {
        const std::size_t start = i++;
        if (i < text.size() && text[i] == '%') {
            ++i;
            continue;
        }
        if (i < text.size() && text[i] == '{') {
            const std::size_t end = text.find('}', i);
            if (end != std::string_view::npos) {
                found.names.emplace_back(text.substr(i + 1, end - i - 1));
                i = end + 1;
            }
            // Without a closing brace, i still points at the opening one, so the search resumes
            // there and finds later placeholders.
            continue;
        }
        while (i < text.size() &&
               std::string_view("-+ #0").find(text[i]) != std::string_view::npos) {
            ++i;
        }
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        if (i < text.size() && text[i] == '.') {
            ++i;
            while (i < text.size() && isDigit(text[i])) {
                ++i;
            }
        }
        if (i < text.size() && isConversion(text[i])) {
            ++i;
            // The whole piece is kept, so "%5.2f" turned into "%5.1f" counts as a change.
            found.conversions.emplace_back(text.substr(start, i - start));
        }
    }
    // Sorting lets a translation reorder names: "%{b} %{a}" equals "%{a} %{b}". Repeats stay, so a
    // name used twice must appear twice.
    std::sort(found.names.begin(), found.names.end());
    return found;
}

std::optional<Error> refuseLuaTranslation(std::string_view key, std::string_view english,
                                          std::string_view french) {
    const LuaPlaceholders original = luaPlaceholdersOf(english);
    if (luaPlaceholdersOf(french) == original) {
        return std::nullopt;
    }
    std::string expected;
    for (const std::string& conversion : original.conversions) {
        expected += (expected.empty() ? "" : " ") + conversion;
    }
    for (const std::string& name : original.names) {
        expected += (expected.empty() ? "%{" : " %{") + name + "}";
    }
    return Error::argumentsChanged(std::string(key), std::move(expected));
}

} // namespace tradorel
