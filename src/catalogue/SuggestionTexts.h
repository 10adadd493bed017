/*
 * Pairs each suggestion source with its French name and looks the name up at run time or at
 * compile time. The bytes are Windows-1252, where E9 alone is e acute, so a caller writing UTF-8
 * has to convert them first.
 */
#pragma once

#include "dictionary/Suggestions.h"

#include <array>
#include <string_view>
#include <utility>

namespace tradorel {

// Where a suggestion comes from, as the window and the command line name it (Windows-1252).
inline constexpr std::array<std::pair<SuggestionSource, std::string_view>, 7> kSuggestionSources = {
    {
        {SuggestionSource::Memory, "m\xE9moire des textes"},
        {SuggestionSource::TextDictionary, "dictionnaire de textes"},
        {SuggestionSource::NameDictionary, "dictionnaire de noms"},
        {SuggestionSource::ExternalDatabase, "base externe"},
        {SuggestionSource::PluginText, "texte du plugin"},
        {SuggestionSource::PluginName, "nom du plugin"},
        {SuggestionSource::FileText, "texte du fichier"},
    }};

// Searches the table from the start and returns a view of a literal, which stays valid. A source
// absent from the table gives an empty text, not an error.
constexpr std::string_view suggestionSourceText(SuggestionSource source) {
    for (const auto& [each, text] : kSuggestionSources) {
        if (each == source) {
            return text;
        }
    }
    return "";
}

} // namespace tradorel
