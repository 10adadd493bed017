#pragma once

#include "format/Error.h"
#include "format/Progress.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tradorel {

// Every French text the user reads, in one place. Message texts use "\r" for a line break,
// as the message boxes of the system do; displayText() turns them into "\n" for a screen or
// a terminal. Texts are ASCII apart from file paths, which stay as the system spells them.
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
    "CECI EST UN FICHIER MASTER : LES PLUGINS QUI EN DEPENDENT NOMMENT SES CELLULES ET SES "
    "SUJETS.\rTRADUISEZ-LES APRES LUI, AVEC LES MEMES DOSSIERS data ET dataextra, PUIS "
    "VERIFIEZ-LES AVEC tradorel-cli check (LE MASTER DANS LEUR DOSSIER).";
inline constexpr std::string_view kNamelessRow = "NOM VIDE TRADUCTION NON AUTORISEE.";
inline constexpr std::string_view kEmptyText = "TEXTE VIDE TRADUCTION NON AUTORISÉE.";
inline constexpr std::string_view kDictionaryRow =
    "NOM TRADUIT PAR LE DICTIONNAIRE, MODIFICATION NON AUTORISEE.";
inline constexpr std::string_view kNoSuchRow = "AUCUNE LIGNE SELECTIONNEE.";
inline constexpr std::string_view kNotCp1252 =
    "CARACTERE NON AUTORISE : LE TEXTE DOIT S'ECRIRE EN WINDOWS-1252.";
inline constexpr std::string_view kDatabaseReset = "BASE DE DONNEES EFFACEE.";
inline constexpr std::string_view kUnsavedWork =
    "DES MODIFICATIONS N'ONT PAS ETE SAUVEGARDEES.\rABANDONNER CES MODIFICATIONS?";
// Why a file could not be written, beside what the system says.
inline constexpr std::string_view kIsAFolder = "c'est un dossier";
inline constexpr std::string_view kIsAPipe = "c'est un tube nommé (FIFO), pas un fichier";
inline constexpr std::string_view kIsASocket = "c'est une socket, pas un fichier";
inline constexpr std::string_view kIsADevice = "c'est un périphérique, pas un fichier";
inline constexpr std::string_view kIsNotAFile = "ce n'est pas un fichier ordinaire";
// The status field naming the loaded or saved file, before its name.
inline constexpr std::string_view kFileField = "Fichier : ";

// Refusals of the command line's TSV files.
inline constexpr std::string_view kNotUtf8 =
    "TEXTE ILLISIBLE : LE FICHIER DOIT ETRE ENREGISTRE EN UTF-8.";
inline constexpr std::string_view kTextsHeader =
    "EN-TETE INVALIDE : LES COLONNES kind, record, key ET vf SONT REQUISES.";
inline constexpr std::string_view kEditsHeader =
    "EN-TETE INVALIDE : LES COLONNES tab, record ET nom_vf SONT REQUISES.";
inline constexpr std::string_view kDictionaryHeader =
    "ENTETE INCONNUE : vo, vf (PAIRES) OU key, vo, vf (TRIPLETS) ATTENDU, SEPARES PAR DES "
    "TABULATIONS.";
inline constexpr std::string_view kIncompleteLine = "LIGNE INCOMPLETE.";
// The escapes a field may hold, as the refusal of an unknown one lists them.
inline constexpr std::string_view kTsvEscapes = "\\\\ \\t \\r \\n";
inline constexpr std::string_view kDictionaryEscapes = "\\\\ \\t \\r \\n ET \\0";
inline constexpr std::string_view kExistingDictionaries =
    "FICHIERS DEJA PRESENTS, RIEN N'A ETE ECRIT (--force POUR LES REMPLACER) :";
} // namespace message

// What the system said about a file (its English text, as strerror gives it) in French for the
// common cases: no such file, permission denied, no space left, read-only file system, is a
// folder, name too long, file exists. Any other text comes back as it is.
std::string frenchSystemReason(std::string_view reason);

// A backslash followed by a letter that is none of `escapes` (message::kTsvEscapes or
// message::kDictionaryEscapes).
std::string unknownEscapeMessage(std::string_view escapes);

// An edits line naming no row.
std::string noSuchRowMessage(std::string_view tab, std::string_view record);

// A texts line naming no long text.
std::string noSuchTextMessage(std::string_view kind, std::string_view record, std::string_view key);

// A dictionary TSV line with the wrong number of fields.
std::string fieldCountMessage(std::size_t expected, std::size_t found);

// "Le nom comporte plus de 31 caracteres." with the accent, for a limit of 31 or 63 bytes.
std::string nameTooLongMessage(int longest);

// A name holding a control character (a zero byte included), at `position` counted from 1.
std::string controlCharacterMessage(std::size_t position);

// A dictionary file whose bytes stop forming whole entries: `entry` (counted from 0) is cut
// short at byte `offset` of a file of `fileSize` bytes, read as triples or as pairs.
std::string cutDictionaryMessage(const std::string& file, bool triples, std::size_t entry,
                                 std::int64_t offset, std::int64_t fileSize);

// A damaged external database kept under `copy` before the save rewrote it, `entriesAfter`
// entries found again after the damage and kept in the new database.
std::string damagedDatabaseMessage(const std::string& copy, std::size_t entriesAfter);

// A plugin whose header gives another count than the records read: "l'en-tête annonce N
// enregistrements, le fichier en contient M".
std::string recordCountMessage(std::int32_t declared, std::int32_t found);

// The status text after a save that changed the source of `count` scripts.
std::string scriptsToRecompileMessage(int count);

// After a master's save: how many of its cells and topics have another name than the English
// one, which its dependents may hold.
std::string masterRenamesMessage(int cells, int topics);

// A record tag as the user reads it: without its zero bytes, in UTF-8.
std::string printableTag(std::string_view tag);

// The status field a step is shown in (0 the file, 1 the progress and the notices) and its text
// there, UTF-8.
int statusField(const ProgressStep& step);
// True for the steps the user must still read once the work is done (notices, the scripts to
// recompile); the text of any other step is over with the work.
bool outlastsTheWork(const ProgressStep& step);
std::string statusText(const ProgressStep& step);

// The last line of the cell-reference check.
std::string unresolvedCellReferencesMessage(int count);

// What "Appliquer les textes connus" did: "TEXTES CONNUS APPLIQUES : n", a line break and
// "TEXTES DIFFERENTS DU DICTIONNAIRE : m".
std::string knownTextsMessage(int applied, int differing);

// What the load found in the dialogue, ranks and effects that it could not read or translate as
// it should, one line each: "INFO SANS INAM (BLOC n)", "DIAL SANS NAME (BLOC n)", "RNAM DE
// TAILLE t AU LIEU DE 32 : faction, rang r", "REPONSE DE n OCTETS (512 AU PLUS) : key", "RANG
// TRADUIT TROP LONG : name".
std::string lineWithoutIdMessage(std::int32_t record);
std::string dialogueWithoutNameMessage(std::int32_t record);
std::string rankOfWrongSizeMessage(const std::string& faction, int rank, std::int32_t size);
std::string responseTooLongMessage(const std::string& key, std::size_t length, int longest);
std::string rankTooLongMessage(const std::string& name, int longest);

// A script text whose dictionary translation cannot stand between its quotes.
std::string badScriptTranslationMessage(const std::string& key);

// A line of dialogue whose topics do not all fit within the longest response once appended.
std::string topicsLeftOutMessage(const std::string& key);

namespace message {
inline constexpr std::string_view kNoTextField = "CE TEXTE N'EXISTE PAS DANS SON ENREGISTREMENT.";
} // namespace message

// The message that tells the user what went wrong, naming the file.
std::string userMessage(const Error& error);

// A message text with its "\r" line breaks made "\n".
std::string displayText(std::string_view message);

// The command line's reports, one line each without its line break, UTF-8. Texts given are
// UTF-8 already.
namespace cli_text {
inline constexpr std::string_view kStandardOutputFailed =
    "ECHEC DE L'ECRITURE SUR LA SORTIE STANDARD.";
// A refused line of an input file: "ligne 3 : why", "ligne 3 (vf) : why", "texts ligne 3 : why".
std::string refusedLine(std::string_view file, int line, std::string_view column,
                        std::string_view why);
// "lien perdu : " and the topic, the last column of `check`'s line for a lost topic link.
std::string lostLink(std::string_view topic);
std::string lostLinks(std::size_t count);
// "reponses completees par des sujets : 3".
std::string linkedResponses(int count);
// The rows of a save per marker ("vide 3, V 12"), from (marker letter, count) in marker order;
// "aucune" when there is none.
std::string rowsPerMarker(const std::vector<std::pair<std::string_view, int>>& counts);
// "Sauvegarde : OUT ; lignes par marqueur : ... ; game settings traduits : ... ; ...".
std::string saved(std::string_view output, std::string_view rowsPerMarker, int gameSettings,
                  int referencesRewritten, std::size_t scriptsToRecompile);
std::string scriptToRecompile(std::string_view id);
// `check`: a master of the plugin read, with the cells and topics it made known, or not found.
std::string masterRead(std::string_view file, std::size_t cells, std::size_t topics);
std::string masterNotFound(std::string_view file);
// `dict build`: how a record of the English plugin is named, and the report of one file.
std::string skillLabel(int index);
std::string interiorCellLabel(std::string_view id, int rank);
std::string exteriorCellLabel(std::string_view id, int x, int y);
std::string labelWithoutData(std::string_view id);
std::string recordNumberLabel(std::string_view id, std::int32_t record);
struct BuiltFileCounts {
    bool texts = false; // counts texts instead of pairs
    int written = 0;
    int identical = 0;
    int untranslated = 0;
    int withoutKey = 0;
    bool skillTableFound = false;
    int conflicts = 0;
};
std::string builtFile(std::string_view fileName, std::string_view caption,
                      const BuiltFileCounts& counts);
std::string unmatchedRecord(std::string_view recordTag, std::string_view label);
// A record whose script texts are not as many in both versions: left out.
std::string mismatchedTexts(std::string_view recordTag, std::string_view label, int english,
                            int french);
std::string textConflict(std::string_view key);
std::string pairConflict(std::string_view key, std::string_view kept, std::string_view ignored,
                         std::string_view id);
std::string filesWritten(std::size_t count, std::string_view folder, int empty);
// `dict import`.
std::string shapeMismatch(bool fileHoldsTriples, bool headerGivesTriples);
std::string entriesWritten(std::size_t count, std::string_view file);
// `dict stats`.
std::string missingFolder(std::string_view folder);
} // namespace cli_text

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
} // namespace review_text

// The context of a line of dialogue or a journal entry, one fact a line, Windows-1252 ("\xE9" is
// e acute); a condition reads "Journal A1_Sleepers >= 10".
namespace line_context {
inline constexpr std::string_view kTopic = "Sujet : ";
inline constexpr std::string_view kQuest = "Qu\xEAte : ";
inline constexpr std::string_view kIndex = "Indice : ";
inline constexpr std::string_view kNpc = "PNJ : ";
inline constexpr std::string_view kRace = "Race : ";
inline constexpr std::string_view kClass = "Classe : ";
inline constexpr std::string_view kFaction = "Faction : ";
inline constexpr std::string_view kRank = ", rang ";
inline constexpr std::string_view kCell = "Cellule : ";
inline constexpr std::string_view kPlayerFaction = "Faction du joueur : ";
inline constexpr std::string_view kMale = "Sexe : masculin";
inline constexpr std::string_view kFemale = "Sexe : f\xE9minin";
inline constexpr std::string_view kDisposition = "Disposition >= ";
inline constexpr std::string_view kFunction = "Fonction ";
inline constexpr std::string_view kGlobal = "Globale ";
inline constexpr std::string_view kLocal = "Locale ";
inline constexpr std::string_view kJournal = "Journal ";
inline constexpr std::string_view kItem = "Objet ";
inline constexpr std::string_view kDead = "Morts ";
inline constexpr std::string_view kNotNpc = "Pas le PNJ ";
inline constexpr std::string_view kNotFaction = "Pas la faction ";
inline constexpr std::string_view kNotClass = "Pas la classe ";
inline constexpr std::string_view kNotRace = "Pas la race ";
inline constexpr std::string_view kNotCell = "Pas la cellule ";
inline constexpr std::string_view kNotLocal = "Pas la locale ";
inline constexpr std::string_view kCondition = "Condition ";
} // namespace line_context

// How the tags of a book's translation differ from the original's, Windows-1252.
namespace book_tags {
inline constexpr std::string_view kDifferent = "BALISES DIFFERENTES : ";
inline constexpr std::string_view kMissing = " manquant";
inline constexpr std::string_view kExtra = " en trop";
inline constexpr std::string_view kOtherOrder = "ordre des balises diff\xE9rent";
} // namespace book_tags

} // namespace tradorel
