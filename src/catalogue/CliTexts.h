#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tradorel {

// The command line's texts: the refusals of its TSV files ("\r" line breaks, as every message)
// and its reports.
namespace message {
// Refusals of the command line's TSV files.
inline constexpr std::string_view kNotUtf8 =
    "TEXTE ILLISIBLE : LE FICHIER DOIT ÊTRE ENREGISTRÉ EN UTF-8.";
inline constexpr std::string_view kTextsHeader =
    "EN-TETE INVALIDE : LES COLONNES kind, record, key ET vf SONT REQUISES.";
inline constexpr std::string_view kEditsHeader =
    "EN-TETE INVALIDE : LES COLONNES tab, record ET nom_vf SONT REQUISES.";
inline constexpr std::string_view kDictionaryHeader =
    "EN-TÊTE INCONNU : vo, vf (PAIRES) OU key, vo, vf (TRIPLETS) ATTENDU, SÉPARÉS PAR DES "
    "TABULATIONS.";
inline constexpr std::string_view kIncompleteLine = "LIGNE INCOMPLÈTE.";
// The escapes a field may hold, as the refusal of an unknown one lists them.
inline constexpr std::string_view kTsvEscapes = "\\\\ \\t \\r \\n";
inline constexpr std::string_view kDictionaryEscapes = "\\\\ \\t \\r \\n ET \\0";
inline constexpr std::string_view kExistingDictionaries =
    "FICHIERS DÉJÀ PRÉSENTS, RIEN N'A ÉTÉ ÉCRIT (--force POUR LES REMPLACER) :";
} // namespace message

// A backslash followed by a letter that is none of `escapes` (message::kTsvEscapes or
// message::kDictionaryEscapes).
std::string unknownEscapeMessage(std::string_view escapes);

// An edits line naming no row.
std::string noSuchRowMessage(std::string_view tab, std::string_view record);

// A texts line naming no long text.
std::string noSuchTextMessage(std::string_view kind, std::string_view record, std::string_view key);

// An edits line naming a plugin the mod's folder does not hold.
std::string noSuchPluginMessage(std::string_view plugin);

// A dictionary TSV line with the wrong number of fields.
std::string fieldCountMessage(std::size_t expected, std::size_t found);

// The command line's reports, one line each without its line break, UTF-8. Texts given are
// UTF-8 already.
namespace cli_text {
inline constexpr std::string_view kStandardOutputFailed =
    "ÉCHEC DE L'ÉCRITURE SUR LA SORTIE STANDARD.";
// A refused line of an input file: "ligne 3 : why", "ligne 3 (vf) : why", "texts ligne 3 : why".
std::string refusedLine(std::string_view file, int line, std::string_view column,
                        std::string_view why);
// "lien perdu : " and the topic, the last column of `check`'s line for a lost topic link.
std::string lostLink(std::string_view topic);
std::string lostLinks(std::size_t count);
// A check line's text for a name or a text holding characters the game's fonts lack (given in
// Windows-1252, listed in UTF-8), and the count of such lines.
std::string gameFontCharacters(std::string_view characters);
std::string gameFontMisses(std::size_t count);
// "reponses completees par des sujets : 3".
std::string linkedResponses(int count);
// "textes identiques remplis : 3 ; noms identiques remplis : 1".
std::string filledIdentical(int texts, int names);
// How the texts of a plugin stand against the memory of texts: "mémoire des textes : nouveaux
// 2, changés 1, inchangés 18".
std::string memoryCounts(int fresh, int changed, int unchanged);
// The rows of a save per marker ("vide 3, V 12"), from (marker letter, count) in marker order;
// "aucune" when there is none.
std::string rowsPerMarker(const std::vector<std::pair<std::string_view, int>>& counts);
// "Sauvegarde : OUT ; lignes par marqueur : ... ; game settings traduits : ... ; ...".
std::string saved(std::string_view output, std::string_view rowsPerMarker, int gameSettings,
                  int referencesRewritten, std::size_t scriptsToRecompile);
// "script à recompiler : ID (why)", from the script's notice text.
std::string scriptToRecompile(std::string_view script);
// `translate` of a file of texts: what was written and how much of it is French.
std::string documentSaved(std::string_view output, int texts, int translated, int changed);
// A French text of the dictionary that may not stand for its English one: left in English.
std::string dictionaryTextRefused(std::string_view why);
// A line about one file of a mod: "Dep.esp : " and the line.
std::string inPlugin(std::string_view plugin, std::string_view line);
// The headers of the command line's tables (TSV), each without its line break; a table of
// several plugins starts with kPluginColumn.
inline constexpr std::string_view kPluginColumn = "plugin\t";
inline constexpr std::string_view kRowsHeader = "tab\tmarker\tid\tnom_vo\tnom_vf\trecord";
inline constexpr std::string_view kTextsTableHeader = "kind\tkey\trecord\tmarker\tvo\tvf";
inline constexpr std::string_view kSuggestionsHeader = "kind\tkey\trecord\tscore\tvo\tvf\tsource";
inline constexpr std::string_view kCheckHeader = "record\ttag\tid\ttext";
inline constexpr std::string_view kStatsHeader = "file\tshape\tentries\tduplicates\tequal\tcut_at";
// translate-mod: the header of its summary table (TSV), a DATA kept because it did not hold the
// English master's size, a reference the check of an output found, and the last line.
inline constexpr std::string_view kModSummaryHeader =
    "file\tnames_translated\tnames_left\ttexts_translated\ttexts_left\t"
    "compiled_scripts_changed\tscripts_to_recompile\tunknown_references\tlost_links";
std::string keptMasterSize(std::string_view master, std::uint64_t recorded,
                           std::uint64_t englishSize);
std::string unknownReference(std::string_view recordTag, std::string_view subrecordTag,
                             std::string_view id, std::string_view text);
std::string modWritten(std::size_t files, std::string_view folder);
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
// A French text of a file of texts that may not stand for its English one: left out.
std::string builtTextRefused(std::string_view why);
// `dict import`.
std::string shapeMismatch(bool fileHoldsTriples, bool headerGivesTriples);
std::string entriesWritten(std::size_t count, std::string_view file);
// `dict stats`.
std::string missingFolder(std::string_view folder);
// `check`: the consistency of the names, from UTF-8 fields. "noms VF différents : A / B".
std::string frenchNamesDiffer(const std::vector<std::string>& names);
// "nom VF absent : Caius Cosades (Caius Cosadès)".
std::string frenchNameMissing(std::string_view english, const std::vector<std::string>& names);
std::string nameConflicts(std::size_t count);
std::string missingNames(std::size_t count);
} // namespace cli_text

// The command line's usage text and its usage errors (exit 2), in English as the usage text, one
// line each without its line break.
namespace cli_text {
// What --help prints, and what follows a usage error about the arguments as a whole.
std::string_view usageText();
// "tradorel-cli: " and `problem`, one of the problems below.
std::string usageError(std::string_view problem);
std::string optionNeedsValue(std::string_view option);
std::string unknownOption(std::string_view option);
inline constexpr std::string_view kNoCommand = "no command given";
std::string unknownCommand(std::string_view command);
std::string optionOutsideCommand(std::string_view option, std::string_view command);
// The usage errors of one command, which the usage text does not follow.
std::string homeNotAFolder(std::string_view home);
// "tradorel-cli: check takes one plugin file (see --help)": `command` (check, dict dump...) given
// other operands than it takes.
std::string operandsRefused(std::string_view command);
// "tradorel-cli: option --vo does not apply to dict dump (see --help)".
std::string optionOutsideDictCommand(std::string_view option, std::string_view subcommand);
// "tradorel-cli: --min takes a whole number from 1 to 100".
std::string numberOutOfRange(std::string_view option, int lowest, int highest);
// A file of texts given an option of plugins alone, or dict build given two of other kinds.
std::string optionOutsideDocument(std::string_view option, std::string_view kind);
std::string documentKindsDiffer(std::string_view englishFile, std::string_view frenchFile);
} // namespace cli_text

} // namespace tradorel
