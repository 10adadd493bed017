/*
 * Builds the messages of the command line as strings and prints none of them. Reports are in
 * French and usage errors in English, the latter headed by the program's name through usageError.
 * Small helpers settle plurals, joined names and the --help hint, and some messages are made to be
 * wrapped in others. The pieces are copied into the result, so it does not depend on the views
 * passed in. Texts are inserted as they come, in UTF-8 like the literals; gameFontCharacters alone
 * converts its input.
 */
#include "catalogue/CliTexts.h"

#include "format/Cp1252.h"

namespace tradorel {

std::string unknownEscapeMessage(std::string_view escapes) {
    return "SÉQUENCE INCONNUE APRÈS UNE BARRE OBLIQUE INVERSE (SEULES " + std::string(escapes) +
           " SONT ADMISES).";
}

std::string noSuchRowMessage(std::string_view tab, std::string_view record) {
    return "AUCUNE LIGNE POUR tab " + std::string(tab) + ", record " + std::string(record) + ".";
}

std::string noSuchPluginMessage(std::string_view plugin) {
    return "AUCUN PLUGIN DE CE NOM DANS LE DOSSIER DU MOD : " + std::string(plugin);
}

std::string noSuchTextMessage(std::string_view kind, std::string_view record,
                              std::string_view key) {
    return "AUCUN TEXTE " + std::string(kind) + " POUR record " + std::string(record) + ", key " +
           std::string(key) + ".";
}

// Both counts have the same type, so swapped arguments would compile: the expected one comes
// first. fieldCountMessage(5, 3) gives "5 CHAMPS ATTENDUS, 3 TROUVÉS."
std::string fieldCountMessage(std::size_t expected, std::size_t found) {
    return std::to_string(expected) + " CHAMPS ATTENDUS, " + std::to_string(found) + " TROUVÉS.";
}

namespace cli_text {
namespace {

// "0 paire", "1 paire", "2 paires".
std::string counted(std::size_t n, std::string_view noun) {
    // French keeps the singular for 0, hence the test for more than 1. The "s" goes at the very
    // end, so `noun` must be a single word with a regular plural.
    return std::to_string(n) + " " + std::string(noun) + (n > 1 ? "s" : "");
}

std::string_view shapeName(bool triples) {
    return triples ? "des triplets" : "des paires";
}

std::string joinedNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        // The separator goes before each name but the first, so one name stands alone and an empty
        // list gives an empty string.
        joined += (joined.empty() ? "" : " / ") + name;
    }
    return joined;
}

} // namespace

std::string refusedLine(std::string_view file, int line, std::string_view column,
                        std::string_view why) {
    std::string text(file);
    text += (text.empty() ? "" : " ") + std::string("ligne ") + std::to_string(line);
    if (!column.empty()) {
        text += " (" + std::string(column) + ")";
    }
    return text + " : " + std::string(why);
}

std::string lostLink(std::string_view topic) {
    return "lien perdu : " + std::string(topic);
}

std::string lostLinks(std::size_t count) {
    return "liens perdus : " + std::to_string(count);
}

std::string gameFontCharacters(std::string_view characters) {
    std::string listed;
    for (const char c : characters) {
        // Each Windows-1252 byte is a whole character, so a view of one byte can be converted
        // alone; the result may take several bytes in UTF-8. Converting one at a time lets a space
        // stand between them.
        listed += (listed.empty() ? "" : " ") + cp1252ToUtf8(std::string_view(&c, 1));
    }
    return "caractères absents de la police du jeu : " + listed;
}

std::string gameFontMisses(std::size_t count) {
    return "noms et textes avec des caractères absents de la police du jeu : " +
           std::to_string(count) + " (tradorel-cli translate --game-font les remplace)";
}

// "\xC3\xA9" is e acute, "\xC3\xA7" c cedilla.
std::string frenchNamesDiffer(const std::vector<std::string>& names) {
    return "noms VF diff\xC3\xA9rents : " + joinedNames(names);
}

std::string frenchNameMissing(std::string_view english, const std::vector<std::string>& names) {
    return "nom VF absent : " + std::string(english) + " (" + joinedNames(names) + ")";
}

std::string nameConflicts(std::size_t count) {
    return "noms VO traduits de plusieurs fa\xC3\xA7ons : " + std::to_string(count);
}

std::string missingNames(std::size_t count) {
    return "textes sans le nom VF de ce qu'ils nomment : " + std::to_string(count);
}

std::string linkedResponses(int count) {
    return "reponses completees par des sujets : " + std::to_string(count);
}

// The texts come first, then the names; both are plain ints, so the compiler would not notice a
// swap.
std::string filledIdentical(int texts, int names) {
    return "textes identiques remplis : " + std::to_string(texts) +
           " ; noms identiques remplis : " + std::to_string(names);
}

// The order is new, changed, unchanged: memoryCounts(2, 0, 7) gives "nouveaux 2, changés 0,
// inchangés 7" after the heading.
std::string memoryCounts(int fresh, int changed, int unchanged) {
    return "mémoire des textes : nouveaux " + std::to_string(fresh) + ", changés " +
           std::to_string(changed) + ", inchangés " + std::to_string(unchanged);
}

// Lists the counts in the order given, a zero included. {"V", 3} and {"", 2} give "V 3, vide 2",
// the empty marker being spelt out because it would not show; no pair at all gives "aucune".
std::string rowsPerMarker(const std::vector<std::pair<std::string_view, int>>& counts) {
    std::string text;
    for (const auto& [marker, count] : counts) {
        text += (text.empty() ? "" : ", ") + std::string(marker.empty() ? "vide" : marker) + " " +
                std::to_string(count);
    }
    return text.empty() ? "aucune" : text;
}

// Here `rowsPerMarker` is a finished text that hides the function of the same name, so the caller
// must build it beforehand.
std::string saved(std::string_view output, std::string_view rowsPerMarker, int gameSettings,
                  int referencesRewritten, std::size_t scriptsToRecompile) {
    return "Sauvegarde : " + std::string(output) +
           " ; lignes par marqueur : " + std::string(rowsPerMarker) +
           " ; game settings traduits : " + std::to_string(gameSettings) +
           " ; références réécrites : " + std::to_string(referencesRewritten) +
           " ; scripts à recompiler : " + std::to_string(scriptsToRecompile);
}

std::string scriptToRecompile(std::string_view script) {
    return "script à recompiler : " + std::string(script);
}

// The total is passed before the translated count but printed after it: texts 10 and translated 4
// read "4 sur 10". The part about changed originals appears only when there are some.
std::string documentSaved(std::string_view output, int texts, int translated, int changed) {
    std::string text = "Sauvegarde : " + std::string(output) +
                       " ; textes traduits : " + std::to_string(translated) + " sur " +
                       std::to_string(texts);
    if (changed > 0) {
        text += " ; textes dont l'original a chang\xC3\xA9 : " + std::to_string(changed);
    }
    return text;
}

// The literal is cut before the "e" because a hexadecimal escape takes in every hex digit that
// follows: joined, \xA9e would be read as one escape instead of the letter's last byte and an "e".
std::string dictionaryTextRefused(std::string_view why) {
    return "traduction du dictionnaire non appliqu\xC3\xA9"
           "e : " +
           std::string(why);
}

// The two leading spaces set this line under the one it details, as in the other messages that
// start with them.
std::string builtTextRefused(std::string_view why) {
    return "  traduction ignor\xC3\xA9"
           "e : " +
           std::string(why);
}

std::string inPlugin(std::string_view plugin, std::string_view line) {
    return std::string(plugin) + " : " + std::string(line);
}

// `recorded` is the size that was kept and is printed first; `englishSize` follows in the
// parentheses. Both have the same type, so their order matters.
std::string keptMasterSize(std::string_view master, std::uint64_t recorded,
                           std::uint64_t englishSize) {
    return "taille du master " + std::string(master) +
           " gard\xC3\xA9"
           "e : " +
           std::to_string(recorded) + " octets (le master anglais en a " +
           std::to_string(englishSize) + ")";
}

// The cut after the first \xA9 is needed because "f" is a hex digit and would be drawn into the
// escape.
std::string unknownReference(std::string_view recordTag, std::string_view subrecordTag,
                             std::string_view id, std::string_view text) {
    return "r\xC3\xA9"
           "f\xC3\xA9"
           "rence inconnue : " +
           std::string(recordTag) + " " + std::string(subrecordTag) + " " + std::string(id) +
           " : " + std::string(text);
}

std::string modWritten(std::size_t files, std::string_view folder) {
    return "Mod traduit : " + std::to_string(files) + (files > 1 ? " fichiers" : " fichier") +
           " dans " + std::string(folder);
}

// One cell and two topics give "(1 cellule, 2 sujets)".
std::string masterRead(std::string_view file, std::size_t cells, std::size_t topics) {
    return "master lu : " + std::string(file) + " (" + counted(cells, "cellule") + ", " +
           counted(topics, "sujet") + ")";
}

std::string masterNotFound(std::string_view file) {
    return "master introuvable : " + std::string(file);
}

std::string skillLabel(int index) {
    return "competence " + std::to_string(index);
}

std::string interiorCellLabel(std::string_view id, int rank) {
    return std::string(id) + " (interieur " + std::to_string(rank) + ")";
}

std::string exteriorCellLabel(std::string_view id, int x, int y) {
    return std::string(id) + " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string labelWithoutData(std::string_view id) {
    return std::string(id) + " (sans DATA)";
}

std::string recordNumberLabel(std::string_view id, std::int32_t record) {
    return std::string(id) + "(enregistrement " + std::to_string(record) + ")";
}

// The first count is there even at zero, as "0 texte" or "0 paire"; the later ones are added only
// above zero. With texts, 12 written, 1 identical and 2 conflicts, the part after the caption
// reads "12 textes, 1 identique, 2 conflits".
std::string builtFile(std::string_view fileName, std::string_view caption,
                      const BuiltFileCounts& counts) {
    std::string text = std::string(fileName) + " (" + std::string(caption) +
                       ") : " + counted(counts.written, counts.texts ? "texte" : "paire");
    if (counts.identical > 0) {
        text += ", " + counted(counts.identical, "identique");
    }
    if (counts.untranslated > 0) {
        // "sans traduction" does not vary with the number, so the count is written without going
        // through counted.
        text += ", " + std::to_string(counts.untranslated) + " sans traduction";
    }
    if (counts.withoutKey > 0) {
        // The wording tells a key missing from the skill table from a table that was not found at
        // all.
        text += ", " + std::to_string(counts.withoutKey) +
                (counts.skillTableFound ? " sans cle dans la table des competences"
                                        : " sans cle (pas de table des competences Skildata.dat)");
    }
    if (counts.conflicts > 0) {
        text += ", " + counted(counts.conflicts, "conflit");
    }
    return text;
}

std::string unmatchedRecord(std::string_view recordTag, std::string_view label) {
    return "  sans correspondance en VF : " + std::string(recordTag) + ' ' + std::string(label);
}

std::string mismatchedTexts(std::string_view recordTag, std::string_view label, int english,
                            int french) {
    return "  textes non apparies : " + std::string(recordTag) + ' ' + std::string(label) + " (" +
           std::to_string(english) + " en VO, " + std::to_string(french) + " en VF), ignores";
}

std::string textConflict(std::string_view key) {
    return "  conflit : " + std::string(key) + " a deux textes differents, le premier est garde";
}

// `kept` is the translation that stays for the key and `ignored` the one dropped; `id` closes the
// line in parentheses.
std::string pairConflict(std::string_view key, std::string_view kept, std::string_view ignored,
                         std::string_view id) {
    return "  conflit : " + std::string(key) + " -> " + std::string(kept) + " garde, " +
           std::string(ignored) + " ignore (" + std::string(id) + ")";
}

std::string filesWritten(std::size_t count, std::string_view folder, int empty) {
    return std::to_string(count) + " fichiers ecrits dans " + std::string(folder) + ", dont " +
           std::to_string(empty) + " vides";
}

// The first flag fills the part about what a file of that name usually holds, the second the part
// about its header. With true and false the message says "des triplets", then "des paires".
std::string shapeMismatch(bool fileHoldsTriples, bool headerGivesTriples) {
    return "attention : un fichier nomme ainsi contient d'ordinaire " +
           std::string(shapeName(fileHoldsTriples)) + ", l'entete donne " +
           std::string(shapeName(headerGivesTriples)) + ".";
}

std::string entriesWritten(std::size_t count, std::string_view file) {
    // Noun and participle both take the plural, which counted cannot do as it adds a single "s" at
    // the end.
    return std::to_string(count) + (count > 1 ? " entrees ecrites" : " entree ecrite") + " dans " +
           std::string(file);
}

std::string missingFolder(std::string_view folder) {
    return "dossier absent : " + std::string(folder);
}

namespace {

constexpr std::string_view kProgram = "tradorel-cli: ";

// A usage error of one command, which points to --help.
std::string seeHelp(std::string_view problem) {
    // The program's name is added here by usageError, so `problem` must come without it or it
    // would appear twice.
    return usageError(problem) + " (see --help)";
}

} // namespace

std::string usageError(std::string_view problem) {
    return std::string(kProgram) + std::string(problem);
}

// Returns the bare problem, without the program's name, as do the next three functions; it can
// then be wrapped by usageError or seeHelp.
std::string optionNeedsValue(std::string_view option) {
    return "option " + std::string(option) + " needs a value";
}

std::string unknownOption(std::string_view option) {
    return "unknown option " + std::string(option);
}

std::string unknownCommand(std::string_view command) {
    return "unknown command " + std::string(command);
}

std::string optionOutsideCommand(std::string_view option, std::string_view command) {
    return "option " + std::string(option) + " does not apply to " + std::string(command);
}

std::string homeNotAFolder(std::string_view home) {
    return usageError("--home " + std::string(home) + " is not a folder");
}

// `command` must be the full name, such as "dict dump", since names are compared whole: "dict"
// finds its own line and not those of its subcommands. A command missing from the table gets just
// its name and the --help hint. A new command needs a line here to have its operands explained.
std::string operandsRefused(std::string_view command) {
    // What each command takes.
    static constexpr std::pair<std::string_view, std::string_view> kOperands[] = {
        {"rows", "one plugin file or mod folder"},
        {"texts", "one plugin file or mod folder"},
        {"suggest", "one plugin file"},
        {"review", "one plugin file and -o FILE.html"},
        {"translate", "one plugin file and -o OUT"},
        {"translate-mod", "one mod folder and -o OUTDIR"},
        {"reset-db", "no operand"},
        {"reset-memory", "no operand"},
        {"check", "one plugin file"},
        {"dict", "dump, import, build or stats"},
        {"dict dump", "one .dat file and at most one of --pairs and --triples"},
        {"dict import", "one TSV file and -o FILE.dat"},
        {"dict build", "--vo ENGLISH.esp --vf FRENCH.esp -o DIR"},
        {"dict stats", "no operand"},
    };
    std::string problem(command);
    for (const auto& [name, operands] : kOperands) {
        if (name == command) {
            problem += " takes " + std::string(operands);
        }
    }
    return seeHelp(problem);
}

// Puts "dict " back before the subcommand, so the subcommand is passed alone: "dump" gives "does
// not apply to dict dump".
std::string optionOutsideDictCommand(std::string_view option, std::string_view subcommand) {
    return seeHelp(optionOutsideCommand(option, "dict " + std::string(subcommand)));
}

// Both bounds are shown as allowed values: 1 and 9 give "takes a whole number from 1 to 9".
std::string numberOutOfRange(std::string_view option, int lowest, int highest) {
    return usageError(std::string(option) + " takes a whole number from " + std::to_string(lowest) +
                      " to " + std::to_string(highest));
}

// Reuses the sentence for commands with a description of the file in the command's place, so a
// change of wording in optionOutsideCommand shows here too.
std::string optionOutsideDocument(std::string_view option, std::string_view kind) {
    return usageError(optionOutsideCommand(option, "a file of texts (" + std::string(kind) + ")"));
}

std::string documentKindsDiffer(std::string_view englishFile, std::string_view frenchFile) {
    return usageError("dict build takes two files of texts of the same kind (--vo " +
                      std::string(englishFile) + " gives --vf " + std::string(frenchFile) + ")");
}

} // namespace cli_text

} // namespace tradorel
