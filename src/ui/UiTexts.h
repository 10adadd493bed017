#pragma once

#include "app/ModOperation.h"
#include "app/RowCounts.h"
#include "catalogue/Messages.h"

#include <string>
#include <string_view>

namespace tradorel::ui {

// The texts of the desktop program's windows, questions and file dialogs. Like the core's
// messages they are UTF-8 and use "\r" for a line break.
namespace text {
inline constexpr std::string_view kFrameTitle = "FENETRE OBJETS...";
inline constexpr std::string_view kFileFieldEmpty = "Fichier :";

inline constexpr std::string_view kQuitTitle = "QUITTER";
inline constexpr std::string_view kQuitQuestion = "QUITTER LE PROGRAMME?";

inline constexpr std::string_view kLoadDialogTitle = "Fichier ESP a charger";
inline constexpr std::string_view kSaveDialogTitle = "Fichier ESP a sauvegarder";
inline constexpr std::string_view kPluginFilter = "ESP (*.esp)";
// The load dialog also offers master files, which are shown read only.
inline constexpr std::string_view kLoadFilters = "Plugins (*.esp *.esm);;ESP (*.esp)";
inline constexpr std::string_view kReadOnly = "Master : lecture seule";
inline constexpr std::string_view kChangeable = "Master : modifiable";
// A master saved under a new name keeps its extension.
inline constexpr std::string_view kMasterFilter = "ESM (*.esm)";

inline constexpr std::string_view kQuestionTitle = "QUESTION";
inline constexpr std::string_view kSameName =
    "LE NOM DU FICHIER DE SORTIE EST IDENTIQUE AU NOM DU FICHIER D'ENTREE.\r"
    "   ENTREZ UN NOM DIFFERENT OU UTILISEZ 'SAUVEGARDER' POUR L'ECRASE.";

inline constexpr std::string_view kWarningTitle = "AVERTISSEMENT!";
inline constexpr std::string_view kDatabaseReset = message::kDatabaseReset;
inline constexpr std::string_view kDatabaseResetFailed =
    "IMPOSSIBLE DE RÉINITIALISER LA BASE DE DONNÉES EXTERNE :\r";
inline constexpr std::string_view kMemoryReset = message::kMemoryReset;
inline constexpr std::string_view kMemoryResetFailed =
    "IMPOSSIBLE DE RÉINITIALISER LA MÉMOIRE DES TEXTES :\r";
// The question before the memory of texts is emptied.
inline constexpr std::string_view kMemoryResetWarning =
    "N'EFFACEZ LA MÉMOIRE DES TEXTES QUE SI VOUS ÊTES SÛR DE NE PLUS EN AVOIR BESOIN :\r"
    "ELLE GARDE L'ANGLAIS ET LE FRANÇAIS DE CHAQUE TEXTE SAUVEGARDÉ, DE TOUS LES PLUGINS.\r\r"
    "FICHIER : TXTMEMODATA.DAT\r\r"
    "                EFFACER LA MÉMOIRE DES TEXTES ?";

inline constexpr std::string_view kAboutTitle = "A PROPOS";

inline constexpr std::string_view kUnexpectedFailure = "ERREUR INATTENDUE :\r";
inline constexpr std::string_view kNoBrowser = "AUCUN NAVIGATEUR N'A PU OUVRIR LE GUIDE :\r";
inline constexpr std::string_view kNoBrowserForPage = "AUCUN NAVIGATEUR N'A PU OUVRIR LA PAGE :\r";

// "Traduire un mod...": the two folders, then the summary's title.
inline constexpr std::string_view kModFolderTitle = "Dossier du mod à traduire";
inline constexpr std::string_view kModOutputTitle = "Dossier où écrire le mod traduit";
inline constexpr std::string_view kModSummaryTitle = "MOD TRADUIT";

// The page for a proofreader.
inline constexpr std::string_view kReviewDialogTitle = "Page de relecture a enregistrer";
inline constexpr std::string_view kReviewFilter = "HTML (*.html)";

// French spelling: the right-click menu of a word the dictionary does not know, and the status
// bar's word, once, when the dictionary is missing.
inline constexpr std::string_view kAddToDictionary = "Ajouter au dictionnaire";
inline constexpr std::string_view kNoSuggestion = "(aucune suggestion)";
inline constexpr std::string_view kNoSpellingDictionary =
    "Dictionnaire français absent (paquet hunspell-fr) : orthographe non vérifiée";

// Shared by several windows.
inline constexpr std::string_view kId = "ID";
inline constexpr std::string_view kSearchLabel = "&Rechercher :";

// The menu bar, menu by menu. "&" marks the mnemonic letter.
inline constexpr std::string_view kFileMenu = "&Fichier";
inline constexpr std::string_view kLoadItem = "&Charger";
inline constexpr std::string_view kSaveItem = "Sau&vegarder";
inline constexpr std::string_view kSaveAsItem = "Sauvegarder co&mme...";
inline constexpr std::string_view kExportReviewItem = "E&xporter pour relecture...";
inline constexpr std::string_view kReviewLeftOnlyItem = "Relecture : seulement ce qui &reste";
inline constexpr std::string_view kTranslateModItem = "&Traduire un mod...";
inline constexpr std::string_view kAllowMastersItem = "&Autoriser la modification des masters";
// After a master's refusal: the item that lifts it, named as the menu shows it.
inline constexpr std::string_view kMasterRefusalHint =
    "\rPOUR LE MODIFIER : Fichier > Autoriser la modification des masters";
inline constexpr std::string_view kQuitItem = "&Sortir";

inline constexpr std::string_view kEditionMenu = "&Edition";
inline constexpr std::string_view kUndoItem = "&Annuler";
inline constexpr std::string_view kRedoItem = "&Rétablir";
inline constexpr std::string_view kFindItem = "Re&chercher";
inline constexpr std::string_view kFindNextItem = "Résultat &suivant";
inline constexpr std::string_view kFindPreviousItem = "Résultat &précédent";
inline constexpr std::string_view kEditItem = "&Editer";
inline constexpr std::string_view kNextLeftItem = "Suivant \xC3\xA0 &traduire";

inline constexpr std::string_view kExternalMenu = "&Données externes";
inline constexpr std::string_view kResetDatabaseItem = "&Réinitialiser fichier";
inline constexpr std::string_view kResetMemoryItem = "Réinitialiser la &mémoire des textes";

// The items of the long-text kinds come from their table, before these two.
inline constexpr std::string_view kTextsMenu = "Edition &texte";
inline constexpr std::string_view kApplyKnownTextsItem = "&Appliquer les textes connus";
inline constexpr std::string_view kLinkTopicsItem = "Ajouter les s&ujets";
inline constexpr std::string_view kGameFontItem = "Caractères de la p&olice du jeu";
// The tooltip of a field holding characters the game's fonts lack, before the characters.
inline constexpr std::string_view kGameFontMarks =
    "Absents de la police du jeu (« Edition texte > Caractères de la police du jeu » les "
    "remplace à la sauvegarde) : ";

inline constexpr std::string_view kAboutMenu = "&?";
inline constexpr std::string_view kHelpItem = "&Aide";
inline constexpr std::string_view kAboutItem = "A &propos";

// The steps of the undo history.
inline constexpr std::string_view kNameEditStep = "Modifier un nom";
inline constexpr std::string_view kTextStoreStep = "Enregistrer un texte";
inline constexpr std::string_view kKnownTextsStep = "Appliquer les textes connus";

// The column titles of a tab's list; the second one is kId.
inline constexpr std::string_view kMarkerColumn = "F";
inline constexpr std::string_view kNomVoColumn = "Nom VO";
inline constexpr std::string_view kNomVfColumn = "Nom VF";

// The search bar above the tabs.
inline constexpr std::string_view kSearchPlaceholder = "ID, Nom VO ou Nom VF (Ctrl+F)";
inline constexpr std::string_view kPreviousHit = "Précédent";
inline constexpr std::string_view kPreviousHitTip = "Résultat précédent (Maj+F3)";
inline constexpr std::string_view kNextHit = "Suivant";
inline constexpr std::string_view kNextHitTip = "Résultat suivant (F3 ou Entrée)";
inline constexpr std::string_view kFilterLabel = "&Afficher :";

// The line filters of the search bar.
inline constexpr std::string_view kAllRows = "Toutes les lignes";
inline constexpr std::string_view kUntranslatedRows = "Non traduites";
inline constexpr std::string_view kDictionaryRows = "V : dictionnaire";
inline constexpr std::string_view kExternalRows = "T : base externe";
inline constexpr std::string_view kEditedRows = "* : modifiées";
inline constexpr std::string_view kNamelessRows = "N : sans nom";

// The dialog that edits a name. Its labels hold no-break spaces, so that they never break.
inline constexpr std::string_view kNomVoLabel = "Nom\xC2\xA0VO";
inline constexpr std::string_view kNomVfLabel = "Nom\xC2\xA0VF";
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kCancel = "Annuler";

// The window of a long-text kind. Its list's title is kIdListPrefix and the kind's caption.
inline constexpr std::string_view kIdListPrefix = "Id ";
inline constexpr std::string_view kOriginalLabel = "Texte original :";
inline constexpr std::string_view kTranslationLabel = "Traduction a effectuer :";
inline constexpr std::string_view kStoreButton = "ENREGISTRER";
inline constexpr std::string_view kCopyButton = "COPIER";
inline constexpr std::string_view kCancelButton = "ANNULER";
inline constexpr std::string_view kAllTopics = "Tous les sujets";
// The text window's choice of the lines left, and its button that stores and goes on.
inline constexpr std::string_view kLeftOnly = "Seulement les textes à traduire";
inline constexpr std::string_view kStoreAndNextButton = "Enregistrer et suivant";
// Asked once a text or a name is stored, when others left have the same English.
std::string identicalQuestion(int others);
inline constexpr std::string_view kContextLabel = "Contexte :";
// The known translations closest to the line's English, Ctrl+1 to Ctrl+5 taking one.
inline constexpr std::string_view kSuggestionsLabel = "Suggestions (Ctrl+1 \xC3\xA0 Ctrl+5) :";
inline constexpr std::string_view kNoKnownTranslation = "Aucune traduction proche.";
// Asked before a book's translation whose tags differ from the original's is stored, after
// the differences.
inline constexpr std::string_view kStoreDespiteTags = "ENREGISTRER QUAND MÊME?";
// The lines around the chosen one in its topic, in the context pane.
inline constexpr std::string_view kLineBefore = "Avant :";
inline constexpr std::string_view kLineAfter = "Apr\xC3\xA8s :";
// Asked before a translation typed and not stored would be lost; the buttons in that order.
inline constexpr std::string_view kDraftQuestion = "LE TEXTE SAISI N'A PAS ÉTÉ ENREGISTRÉ.";
inline constexpr std::string_view kDraftStore = "&Enregistrer";
// The buttons of the unsaved-work question: save first, drop the work, or keep it (the way
// back).
inline constexpr std::string_view kUnsavedSave = "&Sauvegarder";
inline constexpr std::string_view kUnsavedDrop = "&Oui (abandonner)";
inline constexpr std::string_view kUnsavedKeep = "&Non";
inline constexpr std::string_view kDraftDrop = "A&bandonner";
inline constexpr std::string_view kDraftStay = "Annuler";

// The guide's window; its search field's label is kSearchLabel.
inline constexpr std::string_view kHelpTitle = "Aide de Tradorel";
inline constexpr std::string_view kHelpSearchPlaceholder = "Rechercher dans le guide";
inline constexpr std::string_view kOpenInBrowser = "Ouvrir dans le &navigateur";
} // namespace text

// "Tradorel v" and the version.
std::string windowTitle();
// "TRADOREL", a line break, "V" and the version.
std::string aboutText();

// "ECRASER LE FICHIER EN COURS :", 22 spaces, a line break and the path.
std::string overwriteQuestion(std::string_view path);

// "PAGE DE RELECTURE ENREGISTREE :", the path, and whether to open it in the browser.
std::string reviewWrittenQuestion(std::string_view path);
// Asked before the first save of a master in a session: what it means, then
// "SAUVEGARDER CE MASTER?".
std::string masterSaveQuestion();

// "LE FICHIER EXISTE DEJA :", a line break, the path, a line break and "LE REMPLACER?".
std::string replaceQuestion(std::string_view path);

// The status bar's counts: "<caption> : 3 lignes, 2 traduites, 1 à faire" for the current tab,
// then those of the whole plugin, names and texts translated of those to translate: "Noms 120 /
// 300 ; textes 40 / 95". UTF-8.
std::string countsText(std::string_view caption, const RowCounts& tab, const RowCounts& names,
                       const RowCounts& texts);

// A tab's or a text kind's caption followed by how many of its lines are left to translate,
// "Livre (3)"; the caption alone when none is left. UTF-8.
std::string withLeft(std::string_view caption, int left);

// What follows the counts for a plugin whose texts the memory of texts knows (a new version of a
// plugin translated before): "  |  Mémoire : 2 nouveaux, 1 changé, 18 inchangés". UTF-8.
std::string memoryCountsText(int fresh, int changed, int unchanged);

// How many places a search found: "Aucun résultat", "1 résultat", "3 résultats". UTF-8.
std::string hitsText(int count);

// Asked before "Traduire un mod..." changes the masters of the folder: what it means, then
// "TRADUIRE LE MOD ET MODIFIER SES MASTERS?".
std::string modMasterQuestion();

// The summary of "Traduire un mod...": the folder written, then a line per file, "Dep.esp :
// noms 12 / 20, textes 3 / 9, scripts compilés modifiés 0, à recompiler 1, références inconnues
// 0, liens perdus 0", and the master sizes kept.
std::string modSummaryText(const ModOutcome& outcome, std::string_view outputFolder);

// The warning of "Réinitialiser fichier", naming the database file in capitals.
std::string resetWarning(std::string_view databaseFileName);

} // namespace tradorel::ui
