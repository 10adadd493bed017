#pragma once

#include <string_view>

namespace tradorel {

// The review page's headings, UTF-8 ("\xC3\x80" is A grave).
namespace review_text {
inline constexpr std::string_view kTitle = "Relecture : ";
inline constexpr std::string_view kTabCounts = "Noms par onglet";
inline constexpr std::string_view kKindCounts = "Textes par sorte";
inline constexpr std::string_view kLines = "Lignes";
inline constexpr std::string_view kTranslated = "Traduites";
inline constexpr std::string_view kLeft = "\xC3\x80 traduire";
inline constexpr std::string_view kVoBytes = "Octets VO";
inline constexpr std::string_view kVfBytes = "Octets VF";
inline constexpr std::string_view kNames = "Noms";
inline constexpr std::string_view kTexts = "Textes";
inline constexpr std::string_view kTab = "Onglet";
inline constexpr std::string_view kKind = "Sorte";
inline constexpr std::string_view kUnknownWords = "Mots inconnus : ";
// The best suggestion of a line left, before its score and source.
inline constexpr std::string_view kSuggestion = "Suggestion";
// The names and texts holding characters the game's fonts lack ("\xC3\xA8" is e grave).
inline constexpr std::string_view kGameFont = "Caract\xC3\xA8res absents de la police du jeu";
inline constexpr std::string_view kTabOrKind = "Onglet ou sorte";
inline constexpr std::string_view kCharacters = "Caract\xC3\xA8res";
} // namespace review_text

} // namespace tradorel
