#pragma once

#include "app/RowCounts.h"
#include "format/Messages.h"

#include <string>
#include <string_view>

namespace tradorel::ui {

// The texts of the desktop program's windows, questions and file dialogs. Like the core's
// messages they are UTF-8 and use "\r" for a line break.
namespace text {
inline constexpr std::string_view kFrameTitle = "FENETRE OBJETS...";
inline constexpr std::string_view kFileFieldEmpty = "Fichier :";
inline constexpr std::string_view kFileFieldPrefix = message::kFileField;

inline constexpr std::string_view kQuitTitle = "QUITTER";
inline constexpr std::string_view kQuitQuestion = "QUITTER LE PROGRAMME?";

inline constexpr std::string_view kLoadDialogTitle = "Fichier ESP a charger";
inline constexpr std::string_view kSaveDialogTitle = "Fichier ESP a sauvegarder";
inline constexpr std::string_view kPluginFilter = "ESP (*.esp)";
// The load dialog also offers master files, which are shown read only.
inline constexpr std::string_view kLoadFilters = "Plugins (*.esp *.esm);;ESP (*.esp)";
inline constexpr std::string_view kReadOnly = "Master : lecture seule";

inline constexpr std::string_view kQuestionTitle = "QUESTION";
inline constexpr std::string_view kSameName =
    "LE NOM DU FICHIER DE SORTIE EST IDENTIQUE AU NOM DU FICHIER D'ENTREE.\r"
    "   ENTREZ UN NOM DIFFERENT OU UTILISEZ 'SAUVEGARDER' POUR L'ECRASE.";

inline constexpr std::string_view kWarningTitle = "AVERTISSEMENT!";
inline constexpr std::string_view kDatabaseReset = message::kDatabaseReset;
inline constexpr std::string_view kDatabaseResetFailed =
    "IMPOSSIBLE DE REINITIALISER LA BASE DE DONNEES EXTERNE :\r";

inline constexpr std::string_view kAboutTitle = "A PROPOS";

inline constexpr std::string_view kUnexpectedFailure = "ERREUR INATTENDUE :\r";
inline constexpr std::string_view kNoBrowser = "AUCUN NAVIGATEUR N'A PU OUVRIR LE GUIDE :\r";
} // namespace text

// "Tradorel v" and the version.
std::string windowTitle();
// "TRADOREL", a line break, "V" and the version.
std::string aboutText();

// "ECRASER LE FICHIER EN COURS :", 22 spaces, a line break and the path.
std::string overwriteQuestion(std::string_view path);

// "LE FICHIER EXISTE DEJA :", a line break, the path, a line break and "LE REMPLACER?".
std::string replaceQuestion(std::string_view path);

// The status bar's counts: "<caption> : 3 lignes, 2 traduites, 1 à faire" for the current tab,
// then the same for the whole plugin. UTF-8.
std::string countsText(std::string_view caption, const RowCounts& tab, const RowCounts& plugin);

// How many places a search found: "Aucun résultat", "1 résultat", "3 résultats". UTF-8.
std::string hitsText(int count);

// The warning of "Réinitialiser fichier", naming the database file in capitals.
std::string resetWarning(std::string_view databaseFileName);

} // namespace tradorel::ui
