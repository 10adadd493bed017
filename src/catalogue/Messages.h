#pragma once

#include "format/Error.h"
#include "format/Notice.h"
#include "translation/CompiledScript.h"
#include "translation/RowState.h"

#include <span>
#include <string>
#include <string_view>

namespace tradorel {

// The messages of the core: what went wrong (an Error), what work found and went on past (a
// Notice), why a name edit is refused, and the texts of the dialogs they share with the window.
// Message texts use "\r" for a line break, as the message boxes of the system do; displayText()
// turns them into "\n" for a screen or a terminal. Texts are UTF-8 and carry their accents, but
// for the messages the first version wrote without them, kept as they were.
namespace message {
inline constexpr std::string_view kInformationTitle = "INFORMATION";
inline constexpr std::string_view kMasterFile =
    "CECI EST UN FICHIER MASTER FONCTION NON DISPONIBLE.";
inline constexpr std::string_view kBusy =
    "CHARGEMENT OU SAUVEGARDE EN COURS.\r              VEUILLEZ PATIENTER!";
inline constexpr std::string_view kMasterFileEdit =
    "    CECI EST UN FICHIER MASTER.\rVOUS NE POUVEZ PAS LE MODIFIER";
// Before a master's save, when changing masters is allowed.
inline constexpr std::string_view kMasterChange =
    "CECI EST UN FICHIER MASTER : LES PLUGINS QUI EN DÉPENDENT NOMMENT SES CELLULES ET SES "
    "SUJETS.\rTRADUISEZ-LES APRÈS LUI, AVEC LES MÊMES DOSSIERS data ET dataextra, PUIS "
    "VÉRIFIEZ-LES AVEC tradorel-cli check (LE MASTER DANS LEUR DOSSIER).";
inline constexpr std::string_view kNamelessRow = "NOM VIDE TRADUCTION NON AUTORISEE.";
inline constexpr std::string_view kEmptyText = "TEXTE VIDE TRADUCTION NON AUTORISÉE.";
inline constexpr std::string_view kNoTextField = "CE TEXTE N'EXISTE PAS DANS SON ENREGISTREMENT.";
inline constexpr std::string_view kDictionaryRow =
    "NOM TRADUIT PAR LE DICTIONNAIRE, MODIFICATION NON AUTORISÉE.";
inline constexpr std::string_view kNoSuchRow = "AUCUNE LIGNE SÉLECTIONNÉE.";
inline constexpr std::string_view kNotCp1252 =
    "CARACTÈRE NON AUTORISÉ : LE TEXTE DOIT S'ÉCRIRE EN WINDOWS-1252.";
inline constexpr std::string_view kDatabaseReset = "BASE DE DONNEES EFFACEE.";
inline constexpr std::string_view kMemoryReset = "MÉMOIRE DES TEXTES EFFACÉE.";
inline constexpr std::string_view kUnsavedWork =
    "DES MODIFICATIONS N'ONT PAS ÉTÉ SAUVEGARDÉES.\rABANDONNER CES MODIFICATIONS?";
} // namespace message

// The message that tells the user what went wrong, naming the file.
std::string userMessage(const Error& error);

// What the system said about a file (its English text, as strerror gives it) in French for the
// common cases: no such file, permission denied, no space left, read-only file system, is a
// folder, name too long, file exists. Any other text comes back as it is.
std::string frenchSystemReason(std::string_view reason);

// Why the system refused a file, in French: what holds its name instead of a regular file, else
// what the system said (frenchSystemReason); empty when the error says neither.
std::string systemReason(const Error& error);

// What the user reads of a notice, one line (a damaged dictionary takes three): what the load
// or the save found and went on past. Notices told together are one text, "\r" between them.
std::string noticeText(const Notice& notice);
// Why a script's compiled data could not follow its source, in a few words.
std::string recompileReasonText(UnfollowedReason reason);
std::string noticesText(std::span<const Notice> notices);

// What the user is told of a name edit the rules refuse; empty for an accepted one.
std::string verdictMessage(const EditOutcome& outcome);

// What "Appliquer les textes connus" did: "TEXTES CONNUS APPLIQUÉS : n", a line break and
// "TEXTES DIFFÉRENTS DU DICTIONNAIRE : m"; when some were refused, a line break and
// "TEXTES CONNUS REFUSÉS : r".
std::string knownTextsMessage(int applied, int differing, int refused = 0);

// The last line of the cell-reference check.
std::string unresolvedCellReferencesMessage(int count);

// A record tag as the user reads it: without its zero bytes, in UTF-8.
std::string printableTag(std::string_view tag);

// A message text with its "\r" line breaks made "\n".
std::string displayText(std::string_view message);

} // namespace tradorel
