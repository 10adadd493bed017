/*
 * Builds the French texts shown to the user, from errors, progress steps and plain counts.
 * userMessage chooses by error kind and hands some kinds to the same builders that other callers
 * can use directly; statusText does likewise for progress phases. Texts are UTF-8, so Windows-1252
 * names and tags have to be converted before they are joined in. Longer messages separate their
 * lines with "\r", which displayText turns into "\n". The cli_text functions build single-line
 * reports and do no conversion of their own.
 */
#include "format/Messages.h"

#include "format/Cp1252.h"

namespace tradorel {
namespace {

// What a script text may not hold, as the refusals say it.
constexpr std::string_view kScriptTextRule =
    "UN TEXTE DE SCRIPT NE PEUT CONTENIR NI GUILLEMET, NI RETOUR A LA LIGNE, NI CARACTERE DE "
    "CONTROLE.";

// Gives the record and position lines that follow a file name, or an empty string when neither is
// known. Negative means unknown, so record 0 and offset 0 are still printed. Record 12 with tag
// "NPC_" at offset 340 gives "\rENREGISTREMENT 12 (NPC_)\rPOSITION 340".
std::string where(const Error& error) {
    std::string text;
    if (error.record >= 0) {
        text += "\rENREGISTREMENT " + std::to_string(error.record);
        if (!error.tag.empty()) {
            text += " (" + error.tag + ")";
        }
    }
    if (error.offset >= 0) {
        text += "\rPOSITION " + std::to_string(error.offset);
    }
    return text;
}

} // namespace

std::string userMessage(const Error& error) {
    const std::string file = error.file.string();
    // Each kind has its own case and there is no default, so a compiler that warns about unhandled
    // enumerators can point at a kind added without a text.
    switch (error.kind) {
    case ErrorKind::CannotOpen:
        return "IMPOSSIBLE DE LIRE LE FICHIER :\r" + file;
    case ErrorKind::FileTooShort:
        return "FICHIER TROP COURT POUR ETRE UN PLUGIN :\r" + file;
    case ErrorKind::NotAPlugin:
        return "CE FICHIER N'EST PAS UN PLUGIN (PAS D'ENTETE TES3) :\r" + file;
    case ErrorKind::HeaderTooShort:
        return "ENTETE DU PLUGIN INCOMPLETE :\r" + file;
    case ErrorKind::BadRecordSize:
        return "FICHIER ENDOMMAGE, TAILLE D'ENREGISTREMENT INVALIDE :\r" + file + where(error);
    case ErrorKind::TruncatedRecordHeader:
        return "FICHIER ENDOMMAGE, ENREGISTREMENT TRONQUE EN FIN DE FICHIER :\r" + file +
               where(error);
    case ErrorKind::ZeroTag:
        return "FICHIER ENDOMMAGE, OCTETS NULS A LA PLACE D'UN ENREGISTREMENT :\r" + file +
               where(error);
    case ErrorKind::CannotWrite:
        // The system's reason gets a line only when there is one; otherwise the closing sentence
        // follows the path directly.
        return "ECHEC DE L'ECRITURE DU FICHIER :\r" + file +
               (error.detail.empty() ? std::string() : "\r" + frenchSystemReason(error.detail)) +
               "\rLE FICHIER N'A PAS ETE MODIFIE.";
    case ErrorKind::OutputInHome:
        return "CE FICHIER APPARTIENT AUX DICTIONNAIRES DE TRADOREL, IL NE PEUT PAS SERVIR DE "
               "SORTIE :\r" +
               file + "\rRIEN N'A ÉTÉ ÉCRIT.";
    case ErrorKind::SourceChanged:
        return "LE PLUGIN A CHANGÉ SUR LE DISQUE PENDANT LA TRADUCTION :\r" + file +
               "\rLA SORTIE N'A PAS ÉTÉ ÉCRITE. RELANCEZ LA TRADUCTION.";
    case ErrorKind::DatabaseNotWritten:
        // `subject` is treated as a path here: it is compared with `file`, printed only when it
        // differs, and joined in without the Windows-1252 conversion used for the names and keys
        // below.
        return "LE PLUGIN A ÉTÉ SAUVEGARDÉ, MAIS LA BASE EXTERNE N'A PAS PU "
               "ÊTRE ÉCRITE :\r" +
               file +
               (error.subject.empty() || error.subject == file ? std::string()
                                                               : "\r" + error.subject) +
               (error.detail.empty() ? std::string() : "\r" + frenchSystemReason(error.detail)) +
               "\rELLE EST RESTÉE COMME AVANT CETTE SAUVEGARDE.";
    case ErrorKind::EmptyText:
        return std::string(message::kEmptyText);
    case ErrorKind::ControlCharacter:
        // This index already counts from 1 and is printed unchanged, unlike the one of
        // BadScriptText.
        return "CARACTÈRE DE CONTRÔLE NON AUTORISÉ À LA POSITION " + std::to_string(error.index) +
               " DU TEXTE.";
    case ErrorKind::MasterFile:
        return std::string(message::kMasterFile);
    case ErrorKind::NoTextField:
        return std::string(message::kNoTextField);
    case ErrorKind::RankTooLong:
        // The builder puts the name into the UTF-8 text as it receives it, so the conversion has
        // to happen here. The same holds for the other builders called below with a subject.
        return rankTooLongMessage(cp1252ToUtf8(error.subject), static_cast<int>(error.limit));
    case ErrorKind::ResponseTooLong:
        return responseTooLongMessage(cp1252ToUtf8(error.subject),
                                      static_cast<std::size_t>(error.size),
                                      static_cast<int>(error.limit));
    case ErrorKind::FieldOfWrongSize:
        // The rank index is passed on counting from 0, because rankOfWrongSizeMessage adds the 1
        // itself.
        return rankOfWrongSizeMessage(cp1252ToUtf8(error.subject), error.index,
                                      static_cast<std::int32_t>(error.size));
    case ErrorKind::DescriptionTooLong:
        return "DESCRIPTION TROP LONGUE : " + std::to_string(error.size) + " OCTETS, LE CHAMP EN " +
               "TIENT " + std::to_string(error.limit) + " AU PLUS.";
    case ErrorKind::BadScriptText:
        // The position counts from 0 in the error and from 1 in the text: index 0 is shown as
        // "CARACTERE 1".
        return "TEXTE DE SCRIPT " + cp1252ToUtf8(error.subject) + " : CARACTERE " +
               std::to_string(error.index + 1) + " REFUSE. " + std::string(kScriptTextRule);
    }
    // Reached only when `kind` holds a value that is none of the enumerators.
    return file;
}

// `copy` is shown as the place where the damaged file is kept, and `entriesAfter` counts the
// entries found again beyond the damage, not the total.
std::string damagedDatabaseMessage(const std::string& copy, std::size_t entriesAfter) {
    return "BASE EXTERNE ENDOMMAGÉE : UNE COPIE EST CONSERVÉE SOUS\r" + copy + "\r" +
           std::to_string(entriesAfter) +
           " ENTRÉE(S) LUE(S) APRÈS LE DÉFAUT, GARDÉE(S) DANS LA "
           "BASE RÉÉCRITE.";
}

// Both counts are signed, and the plural starts at 2 on either side of zero: 0, 1 and -1 take the
// singular. The found count needs no noun, since "en" stands for it: declared 2 and found 1 gives
// "l'en-tête annonce 2 enregistrements, le fichier en contient 1".
std::string recordCountMessage(std::int32_t declared, std::int32_t found) {
    const auto records = [](std::int32_t count) {
        return std::to_string(count) +
               (count > 1 || count < -1 ? " enregistrements" : " enregistrement");
    };
    return "l'en-tête annonce " + records(declared) + ", le fichier en contient " +
           std::to_string(found);
}

// Translates a system error text by exact comparison, case included. A text that is not in the
// table, such as one from a system set to another language, comes back unchanged, so the reason is
// never lost. In the table, a literal is split where a letter from a to f follows an escape,
// because a hexadecimal escape would take that letter in as one more digit.
std::string frenchSystemReason(std::string_view reason) {
    // \xC3\xA9 is e acute.
    static constexpr std::pair<std::string_view, std::string_view> kReasons[] = {
        {"No such file or directory", "fichier ou dossier introuvable"},
        {"Permission denied", "permission refus\xC3\xA9"
                              "e"},
        {"Operation not permitted", "op\xC3\xA9ration non permise"},
        {"No space left on device", "plus de place sur le disque"},
        {"Disk quota exceeded", "quota de disque d\xC3\xA9pass\xC3\xA9"},
        {"Read-only file system", "syst\xC3\xA8me de fichiers en lecture seule"},
        {"Is a directory", "c'est un dossier"},
        {"Not a directory", "un \xC3\xA9l\xC3\xA9ment du chemin n'est pas un dossier"},
        {"File name too long", "nom de fichier trop long"},
        {"File exists", "le fichier existe d\xC3\xA9j\xC3\xA0"},
        {"Too many levels of symbolic links", "trop de liens symboliques"},
        {"Input/output error", "erreur d'entr\xC3\xA9"
                               "e-sortie"},
    };
    for (const auto& [english, french] : kReasons) {
        if (reason == english) {
            return std::string(french);
        }
    }
    return std::string(reason);
}

std::string knownTextsMessage(int applied, int differing) {
    return "TEXTES CONNUS APPLIQUES : " + std::to_string(applied) +
           "\rTEXTES DIFFERENTS DU DICTIONNAIRE : " + std::to_string(differing);
}

// The record number is printed as given, with no shift to counting from 1;
// dialogueWithoutNameMessage does the same.
std::string lineWithoutIdMessage(std::int32_t record) {
    return "LIGNE DE DIALOGUE (INFO) SANS IDENTIFIANT INAM, BLOC " + std::to_string(record) +
           " : SON TEXTE NE PEUT PAS ETRE CHERCHE DANS LE DICTIONNAIRE.";
}

std::string dialogueWithoutNameMessage(std::int32_t record) {
    return "DIALOGUE (DIAL) SANS NOM, BLOC " + std::to_string(record) + " : LAISSE TEL QUEL.";
}

// `rank` counts from 0 and is shown from 1, so rank 0 reads "RANG 1". The expected 32 bytes are
// part of the wording and not a parameter.
std::string rankOfWrongSizeMessage(const std::string& faction, int rank, std::int32_t size) {
    return "RANG " + std::to_string(rank + 1) + " DE LA FACTION " + faction + " : CHAMP RNAM DE " +
           std::to_string(size) + " OCTETS AU LIEU DE 32, LAISSE TEL QUEL.";
}

// `key` must already be UTF-8. `length` and `longest` are sizes in bytes, not characters, and the
// limit comes from the caller.
std::string responseTooLongMessage(const std::string& key, std::size_t length, int longest) {
    return "TEXTE " + key + " : " + std::to_string(length) + " OCTETS, LE JEU EN MONTRE " +
           std::to_string(longest) + " AU PLUS.";
}

std::string rankTooLongMessage(const std::string& name, int longest) {
    return "NOM DE RANG TROP LONG (" + std::to_string(longest) + " OCTETS AU PLUS) : " + name;
}

std::string badScriptTranslationMessage(const std::string& key) {
    return "TEXTE DE SCRIPT " + key + " : TRADUCTION DU DICTIONNAIRE NON APPLIQUEE. " +
           std::string(kScriptTextRule);
}

// The limit of 512 is written into the text here, while responseTooLongMessage receives its limit;
// a change of the limit has to reach both.
std::string topicsLeftOutMessage(const std::string& key) {
    return "LIGNE " + key +
           " : DES SUJETS N'ONT PAS ETE AJOUTES, LA REPONSE DEPASSERAIT 512 OCTETS.";
}

std::string nameTooLongMessage(int longest) {
    return "Le nom comporte plus de " + std::to_string(longest) + " caract\xC3\xA8res.";
}

// The entry number is shifted to count from 1, but the offset stays a byte offset from 0. Entry 4
// cut at offset 120 in a file of 130 bytes reads "L'ENTREE 5 EST COUPEE A LA POSITION 120 (FICHIER
// DE 130 OCTETS)".
std::string cutDictionaryMessage(const std::string& file, bool triples, std::size_t entry,
                                 std::int64_t offset, std::int64_t fileSize) {
    return "FICHIER INCOMPLET OU D'UNE AUTRE FORME :\r" + file + "\rLU EN " +
           (triples ? "TRIPLETS" : "PAIRES") + ", L'ENTREE " + std::to_string(entry + 1) +
           " EST COUPEE A LA POSITION " + std::to_string(offset) + " (FICHIER DE " +
           std::to_string(fileSize) + " OCTETS).";
}

// `position` is printed as received, so the caller has to count from 1 if the user is to see it
// that way.
std::string controlCharacterMessage(std::size_t position) {
    return "CARACTERE DE CONTROLE NON AUTORISE A LA POSITION " + std::to_string(position) +
           " DU NOM.";
}

std::string scriptsToRecompileMessage(int count) {
    return "Scripts a recompiler : " + std::to_string(count);
}

std::string masterRenamesMessage(int cells, int topics) {
    return "Master : cellules renommees : " + std::to_string(cells) +
           " ; sujets renommes : " + std::to_string(topics);
}

// Makes a raw record tag fit for a UTF-8 text. Zero bytes are dropped wherever they stand, so "AB"
// and two zero bytes give "AB" and a tag of zeros alone gives an empty string; bytes from 0x80 up
// are then converted, so they cannot break the encoding.
std::string printableTag(std::string_view tag) {
    std::string text;
    for (char c : tag) {
        if (c != '\0') {
            text.push_back(c);
        }
    }
    return cp1252ToUtf8(text);
}

// The file name has field 0 to itself and every other phase shares field 1, so a step of one phase
// can replace the text of another there but not the file name.
int statusField(const ProgressStep& step) {
    return step.phase == Phase::File ? 0 : 1;
}

// These two phases carry results rather than progress, so their text still matters once the work
// is over.
bool outlastsTheWork(const ProgressStep& step) {
    return step.phase == Phase::Notice || step.phase == Phase::ScriptsToRecompile;
}

std::string statusText(const ProgressStep& step) {
    // Position and total come from the step itself: i = 3 and n = 120 give "Conversion Bloc : 3 /
    // 120".
    const auto counted = [&step](std::string_view what) {
        return std::string(what) + std::to_string(step.i) + " / " + std::to_string(step.n);
    };
    switch (step.phase) {
    case Phase::File:
        return std::string(message::kFileField) + std::string(step.subject);
    case Phase::Reading:
        // The subject is a raw tag in this phase, so it goes through printableTag; in the File and
        // Notice phases it is used as it is.
        return "Lecture bloc : " + printableTag(step.subject);
    case Phase::Converting:
        return counted("Conversion Bloc : ");
    case Phase::ConvertingSettings:
        return counted("Conversion Game setting : ");
    case Phase::Linking:
        return counted("Conversion Interconnexion : ");
    case Phase::Saving:
        return counted("Sauvegarde Bloc : ");
    case Phase::ScriptsToRecompile:
        // In this phase `i` is the total number of scripts, and `n` is not used.
        return scriptsToRecompileMessage(step.i);
    case Phase::Notice:
        // A notice arrives as finished text; leaving the switch returns its subject unchanged.
        break;
    }
    return std::string(step.subject);
}

std::string unresolvedCellReferencesMessage(int count) {
    return "REFERENCES DE CELLULE NON RESOLUES : " + std::to_string(count);
}

// `escapes` is the list of accepted sequences as the user should read it; it is inserted as it
// stands.
std::string unknownEscapeMessage(std::string_view escapes) {
    return "SEQUENCE INCONNUE APRES UNE BARRE OBLIQUE INVERSE (SEULES " + std::string(escapes) +
           " SONT ADMISES).";
}

std::string noSuchRowMessage(std::string_view tab, std::string_view record) {
    return "AUCUNE LIGNE POUR tab " + std::string(tab) + ", record " + std::string(record) + ".";
}

std::string noSuchTextMessage(std::string_view kind, std::string_view record,
                              std::string_view key) {
    return "AUCUN TEXTE " + std::string(kind) + " POUR record " + std::string(record) + ", key " +
           std::string(key) + ".";
}

std::string fieldCountMessage(std::size_t expected, std::size_t found) {
    return std::to_string(expected) + " CHAMPS ATTENDUS, " + std::to_string(found) + " TROUVES.";
}

// Replacing single bytes is sound in UTF-8, where the byte of "\r" never occurs inside a longer
// character. Each "\r" becomes one "\n", so a "\r\n" pair would turn into two line breaks.
std::string displayText(std::string_view message) {
    std::string text(message);
    for (char& c : text) {
        if (c == '\r') {
            c = '\n';
        }
    }
    return text;
}

namespace cli_text {
namespace {

// "0 paire", "1 paire", "2 paires".
std::string counted(int n, std::string_view noun) {
    // Only an "s" is added, so the noun passed in must form its plural that way and be a single
    // word.
    return std::to_string(n) + " " + std::string(noun) + (n > 1 ? "s" : "");
}

std::string_view shapeName(bool triples) {
    return triples ? "des triplets" : "des paires";
}

} // namespace

std::string refusedLine(std::string_view file, int line, std::string_view column,
                        std::string_view why) {
    std::string text(file);
    // The space is there only when a file name precedes it. Wrapping "ligne " in a std::string is
    // needed because two character pointers cannot be added. A full line reads "textes.tsv ligne 3
    // (key) : " and then the reason; without file and column it starts at "ligne 3 : ".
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

std::string linkedResponses(int count) {
    return "reponses completees par des sujets : " + std::to_string(count);
}

// Joins the counts in the order given. An empty marker is named "vide", so ("", 3) and ("X", 2)
// give "vide 3, X 2"; an empty list gives "aucune".
std::string rowsPerMarker(const std::vector<std::pair<std::string_view, int>>& counts) {
    std::string text;
    for (const auto& [marker, count] : counts) {
        text += (text.empty() ? "" : ", ") + std::string(marker.empty() ? "vide" : marker) + " " +
                std::to_string(count);
    }
    return text.empty() ? "aucune" : text;
}

// `rowsPerMarker` is the finished text, such as the function of that name returns; inside this
// function the parameter hides it.
std::string saved(std::string_view output, std::string_view rowsPerMarker, int gameSettings,
                  int referencesRewritten, std::size_t scriptsToRecompile) {
    return "Sauvegarde : " + std::string(output) +
           " ; lignes par marqueur : " + std::string(rowsPerMarker) +
           " ; game settings traduits : " + std::to_string(gameSettings) +
           " ; references reecrites : " + std::to_string(referencesRewritten) +
           " ; scripts a recompiler : " + std::to_string(scriptsToRecompile);
}

std::string scriptToRecompile(std::string_view id) {
    return "script a recompiler : " + std::string(id);
}

std::string masterRead(std::string_view file, std::size_t cells, std::size_t topics) {
    // A local version for std::size_t counts, which the shared `counted` would have to narrow to
    // int. It follows the same rule: 0 and 1 are singular.
    const auto counted = [](std::size_t count, std::string_view what) {
        return std::to_string(count) + " " + std::string(what) + (count > 1 ? "s" : "");
    };
    return "master lu : " + std::string(file) + " (" + counted(cells, "cellule") + ", " +
           counted(topics, "sujet") + ")";
}

std::string masterNotFound(std::string_view file) {
    return "master introuvable : " + std::string(file);
}

std::string skillLabel(int index) {
    return "competence " + std::to_string(index);
}

// `rank` is printed with no shift; it tells apart interior cells that share an `id`.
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

// Sums up one built file. The number written is always shown, even when it is 0, while each other
// count is added only when above zero, so a line without extras means there was nothing to report.
// With two pairs written and one identical, the line ends in " : 2 paires, 1 identique".
std::string builtFile(std::string_view fileName, std::string_view caption,
                      const BuiltFileCounts& counts) {
    std::string text = std::string(fileName) + " (" + std::string(caption) +
                       ") : " + counted(counts.written, counts.texts ? "texte" : "paire");
    if (counts.identical > 0) {
        text += ", " + counted(counts.identical, "identique");
    }
    if (counts.untranslated > 0) {
        text += ", " + std::to_string(counts.untranslated) + " sans traduction";
    }
    if (counts.withoutKey > 0) {
        // Entries without a key have two causes, and the wording separates them: the skill table
        // was there but lacked the key, or there was no table at all.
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
    // The two counts are printed side by side because their difference is what shows why the texts
    // could not be paired.
    return "  textes non apparies : " + std::string(recordTag) + ' ' + std::string(label) + " (" +
           std::to_string(english) + " en VO, " + std::to_string(french) + " en VF), ignores";
}

std::string textConflict(std::string_view key) {
    return "  conflit : " + std::string(key) + " a deux textes differents, le premier est garde";
}

// Unlike textConflict, this one shows both values and the `id` the ignored one is reported with,
// so the user can judge the choice.
std::string pairConflict(std::string_view key, std::string_view kept, std::string_view ignored,
                         std::string_view id) {
    return "  conflit : " + std::string(key) + " -> " + std::string(kept) + " garde, " +
           std::string(ignored) + " ignore (" + std::string(id) + ")";
}

// `empty` is a part of `count`, not an addition to it: 12 files with 3 empty reads "12 fichiers
// ecrits dans", the folder, then "dont 3 vides".
std::string filesWritten(std::size_t count, std::string_view folder, int empty) {
    return std::to_string(count) + " fichiers ecrits dans " + std::string(folder) + ", dont " +
           std::to_string(empty) + " vides";
}

// The two shapes are not compared here, so the caller has to call this only when they differ; with
// equal flags the warning would name the same shape twice.
std::string shapeMismatch(bool fileHoldsTriples, bool headerGivesTriples) {
    return "attention : un fichier nomme ainsi contient d'ordinaire " +
           std::string(shapeName(fileHoldsTriples)) + ", l'entete donne " +
           std::string(shapeName(headerGivesTriples)) + ".";
}

std::string entriesWritten(std::size_t count, std::string_view file) {
    // The noun and its participle both take the plural, which the shared `counted` cannot do, so
    // the whole phrase is chosen here: 0 gives "0 entree ecrite", 2 gives "2 entrees ecrites".
    return std::to_string(count) + (count > 1 ? " entrees ecrites" : " entree ecrite") + " dans " +
           std::string(file);
}

std::string missingFolder(std::string_view folder) {
    return "dossier absent : " + std::string(folder);
}

} // namespace cli_text

} // namespace tradorel
