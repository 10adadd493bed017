/*
 * Holds the French wording of the review page as compile-time string constants, with no logic of
 * its own. Accented letters are spelled as UTF-8 byte escapes, so the texts do not depend on the
 * encoding the compiler assumes for the source. Being views of literals, they last as long as the
 * program and can be kept without copying.
 */
#pragma once

#include <string_view>

namespace tradorel {

// The review page's headings, UTF-8 ("\xC3\x80" is A grave).
namespace review_text {
// The status text of the reviewing phase spells the same words in its own literal, so a change
// here leaves that one as it was.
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
inline constexpr std::string_view kContents = "Sommaire";
inline constexpr std::string_view kLeftOnly =
    "Seulement ce qui reste \xC3\xA0 traduire ou a chang\xC3\xA9 (M)";
inline constexpr std::string_view kConsistency = "Coh\xC3\xA9rence";
inline constexpr std::string_view kNameConflicts = "Noms VO traduits de plusieurs fa\xC3\xA7ons";
inline constexpr std::string_view kMissingNames = "Textes sans le nom VF de ce qu'ils nomment";
inline constexpr std::string_view kNomVo = "Nom VO";
inline constexpr std::string_view kNomsVf = "Noms VF";
inline constexpr std::string_view kExpectedVf = "Nom VF attendu";
inline constexpr std::string_view kRecord = "Bloc";
inline constexpr std::string_view kFromPlugin = "plugin";
inline constexpr std::string_view kFromDatabase = "base externe";
inline constexpr std::string_view kNothingFound = "Rien \xC3\xA0 signaler.";
inline constexpr std::string_view kScriptsToRecompile = "Scripts \xC3\xA0 recompiler";
// The literal is cut after each accent because a hex escape takes in every hexadecimal digit that
// follows it: in "\xA9es" the e would join the escape and make A9E, too large for a char. The d of
// "diteur" would do the same. The compiler joins the pieces into one text.
inline constexpr std::string_view kScriptsToRecompileNote =
    "Leurs donn\xC3\xA9"
    "es compil\xC3\xA9"
    "es ne peuvent pas suivre la source traduite : "
    "recompilez-les dans l'\xC3\xA9"
    "diteur du jeu.";
} // namespace review_text

} // namespace tradorel
