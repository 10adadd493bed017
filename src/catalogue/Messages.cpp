/*
 * Builds the French messages shown for errors, notices and the outcome of an edit. userMessage,
 * noticeText and verdictMessage each switch on a kind and fill a sentence from the fields that
 * belong to it, sharing the small builders above them when an error and a notice say the same
 * thing. The messages are UTF-8, so names taken from a plugin pass through cp1252ToUtf8 first,
 * while the subjects of files of texts are added unchanged. Lines inside a message are separated
 * by "\r", which displayText turns into "\n".
 */
#include "catalogue/Messages.h"

#include "format/Cp1252.h"

namespace tradorel {
namespace {

// The format codes show the variables listed after a MessageBox message, in order.
constexpr std::string_view kFormatCodeRule =
    "LES CODES DE FORMAT (%g, %s, %d...) AFFICHENT LES VARIABLES DU MESSAGE, DANS L'ORDRE : "
    "GARDEZ-LES TOUS, DANS LE MÊME ORDRE.";

// What a script text may not hold, as the refusals say it.
constexpr std::string_view kScriptTextRule =
    "UN TEXTE DE SCRIPT NE PEUT CONTENIR NI GUILLEMET, NI RETOUR À LA LIGNE, NI CARACTÈRE DE "
    "CONTRÔLE.";

// Why a file could not be written, when something else than a file holds its name.
constexpr std::string_view kIsAFolder = "c'est un dossier";
// These reasons complete a sentence about the path that was refused; systemReason picks one from
// error.special.
constexpr std::string_view kIsAPipe = "c'est un tube nommé (FIFO), pas un fichier";
constexpr std::string_view kIsASocket = "c'est une socket, pas un fichier";
constexpr std::string_view kIsADevice = "c'est un périphérique, pas un fichier";
constexpr std::string_view kIsNotAFile = "ce n'est pas un fichier ordinaire";

// A line of its own for the reason, when there is one.
std::string reasonLine(const Error& error) {
    // The result brings its own leading "\r", so callers append it straight after the file name,
    // and a missing reason leaves no blank line behind.
    const std::string reason = systemReason(error);
    return reason.empty() ? std::string() : "\r" + reason;
}

// Tells where in the file the damage lies. Negative values mean unknown, so record 0 and offset 0
// are shown. Record 12 with tag "NPC_" and offset 3400 gives "\rENREGISTREMENT 12 (NPC_)\rPOSITION
// 3400"; with neither known the result is empty.
std::string where(const Error& error) {
    std::string text;
    if (error.record >= 0) {
        text += "\rENREGISTREMENT " + std::to_string(error.record);
        // printableTag drops zero bytes, so a tag made of nothing else comes back empty and the
        // parentheses are left out. The tag is shown only beside a record number.
        if (const std::string tag = printableTag(error.tag); !tag.empty()) {
            text += " (" + tag + ")";
        }
    }
    if (error.offset >= 0) {
        text += "\rPOSITION " + std::to_string(error.offset);
    }
    return text;
}

// The path of the copy stands on a line of its own, between two "\r", so that a long path does not
// run into the sentence. entriesAfter counts the entries read past the damaged spot.
std::string damagedDatabaseMessage(const std::string& copy, std::size_t entriesAfter) {
    return "BASE EXTERNE ENDOMMAGÉE : UNE COPIE EST CONSERVÉE SOUS\r" + copy + "\r" +
           std::to_string(entriesAfter) +
           " ENTRÉE(S) LUE(S) APRÈS LE DÉFAUT, GARDÉE(S) DANS LA "
           "BASE RÉÉCRITE.";
}

// Same layout as damagedDatabaseMessage, for the memory of texts; a change to one wording usually
// belongs in both.
std::string damagedMemoryMessage(const std::string& copy, std::size_t entriesAfter) {
    return "MÉMOIRE DES TEXTES ENDOMMAGÉE : UNE COPIE EST CONSERVÉE SOUS\r" + copy + "\r" +
           std::to_string(entriesAfter) +
           " ENTRÉE(S) LUE(S) APRÈS LE DÉFAUT, GARDÉE(S) DANS LA MÉMOIRE RÉÉCRITE.";
}

std::string recordCountMessage(std::int32_t declared, std::int32_t found) {
    // French keeps the singular for 0, 1 and -1. A header that declares 1 where 3 are found gives
    // "l'en-tête annonce 1 enregistrement, le fichier en contient 3". The counts are signed, so a
    // negative one is printed with its sign.
    const auto records = [](std::int32_t count) {
        return std::to_string(count) +
               (count > 1 || count < -1 ? " enregistrements" : " enregistrement");
    };
    return "l'en-tête annonce " + records(declared) + ", le fichier en contient " +
           std::to_string(found);
}

std::string lineWithoutIdMessage(std::int32_t record) {
    return "LIGNE DE DIALOGUE (INFO) SANS IDENTIFIANT INAM, BLOC " + std::to_string(record) +
           " : SON TEXTE NE PEUT PAS ÊTRE CHERCHÉ DANS LE DICTIONNAIRE.";
}

std::string dialogueWithoutNameMessage(std::int32_t record) {
    return "DIALOGUE (DIAL) SANS NOM, BLOC " + std::to_string(record) + " : LAISSE TEL QUEL.";
}

// rank counts from zero and is shown from one: rank 0 reads "RANG 1". The expected size of 32 is
// part of the sentence, so it does not follow a change made elsewhere. Both userMessage and
// noticeText come here and must not add one themselves.
std::string rankOfWrongSizeMessage(const std::string& faction, int rank, std::int32_t size) {
    return "RANG " + std::to_string(rank + 1) + " DE LA FACTION " + faction + " : CHAMP RNAM DE " +
           std::to_string(size) + " OCTETS AU LIEU DE 32, LAISSE TEL QUEL.";
}

// length and longest are bytes, not characters. The key must already be UTF-8: userMessage and
// noticeText convert it before the call, and converting it again here would spoil its accents.
std::string responseTooLongMessage(const std::string& key, std::size_t length, int longest) {
    return "TEXTE " + key + " : " + std::to_string(length) + " OCTETS, LE JEU EN MONTRE " +
           std::to_string(longest) + " AU PLUS.";
}

// longest is a limit in bytes. The name comes last, so its length does not push the limit out of
// sight; it must be UTF-8 already.
std::string rankTooLongMessage(const std::string& name, int longest) {
    return "NOM DE RANG TROP LONG (" + std::to_string(longest) + " OCTETS AU PLUS) : " + name;
}

// Ends with the same rule as the BadScriptText error, so a refused dictionary text and a refused
// typed text are explained in the same words.
std::string badScriptTranslationMessage(const std::string& key) {
    return "TEXTE DE SCRIPT " + key + " : TRADUCTION DU DICTIONNAIRE NON APPLIQUÉE. " +
           std::string(kScriptTextRule);
}

// The limit of 512 bytes is written into the sentence and not passed in, so it has to be kept in
// step with the code that leaves the topics out.
std::string topicsLeftOutMessage(const std::string& key) {
    return "LIGNE " + key +
           " : DES SUJETS N'ONT PAS ÉTÉ AJOUTÉS, LA RÉPONSE DÉPASSERAIT 512 OCTETS.";
}

// The accent is spelled as its two UTF-8 bytes. The "r" after the escape is no hexadecimal digit,
// so the literal needs no split there.
std::string nameTooLongMessage(int longest) {
    return "Le nom comporte plus de " + std::to_string(longest) + " caract\xC3\xA8res.";
}

// entry counts from zero and is shown from one, so a file cut in its very first entry reads
// "L'ENTRÉE 1". offset is a position in bytes and is printed unchanged beside the file's size,
// which lets the reader compare the two.
std::string cutDictionaryMessage(const std::string& file, std::string_view shape, std::size_t entry,
                                 std::int64_t offset, std::int64_t fileSize) {
    return "FICHIER INCOMPLET OU D'UNE AUTRE FORME :\r" + file + "\rLU EN " + std::string(shape) +
           ", L'ENTRÉE " + std::to_string(entry + 1) + " EST COUPÉE À LA POSITION " +
           std::to_string(offset) + " (FICHIER DE " + std::to_string(fileSize) + " OCTETS).";
}

// The position is printed as given. The ControlCharacter case of userMessage adds one to its own
// position, so a value must not be moved between the two without checking where it counts from.
std::string controlCharacterMessage(std::size_t position) {
    return "CARACTÈRE DE CONTRÔLE NON AUTORISÉ À LA POSITION " + std::to_string(position) +
           " DU NOM.";
}

} // namespace

namespace {

// What a file of texts holds where a text should be, as the readers name it (Lua's and YAML's
// names of types, "key " before a key's), in French.
std::string valueName(std::string_view type) {
    // The names of both readers share one table, so types that mean the same to a user get the
    // same words: "nil" and "null" are both "RIEN", "table" and "map" both "UNE TABLE".
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"nil", "RIEN"},
        {"null", "RIEN"},
        {"boolean", "UN BOOLÉEN"},
        {"number", "UN NOMBRE"},
        {"string", "UN TEXTE"},
        {"table", "UNE TABLE"},
        {"map", "UNE TABLE"},
        {"sequence", "UNE LISTE"},
        {"scalar", "UNE VALEUR"},
        {"function", "UNE FONCTION"},
        {"userdata", "UNE DONNÉE DU PROGRAMME"},
        {"lightuserdata", "UNE DONNÉE DU PROGRAMME"},
        {"thread", "UNE COROUTINE"},
    };
    for (const auto& [name, french] : kNames) {
        if (name == type) {
            return std::string(french);
        }
    }
    // A type name missing from the table still gives a usable sentence, with the same words as
    // "scalar".
    return "UNE VALEUR";
}

// detail is a small code: a fixed word for three special refusals, "key " and a type for a key of
// the wrong type, or else just the type of the value found. The fixed words have to be tested
// before the last line, which would turn them into "UNE VALEUR AU LIEU D'UN TEXTE."
std::string notTextsReason(std::string_view detail) {
    if (detail == "deep") {
        return "DES TABLES IMBRIQUÉES TROP PROFONDÉMENT, OU QUI SE CONTIENNENT ELLES-MÊMES.";
    }
    if (detail == "noncharacter") {
        return "UN CARACTÈRE QUE YAML N'ADMET PAS (U+FFFE, U+FFFF, U+FDD0 À U+FDEF...).";
    }
    if (detail == "twice") {
        return "UNE CLÉ QUI EST À LA FOIS UN NOM ET UN INDEX DE LISTE.";
    }
    // "key boolean" loses its first four characters and "boolean" becomes "UN BOOLÉEN", giving
    // "UNE CLÉ QUI EST UN BOOLÉEN AU LIEU D'UN NOM...". detail is a view passed by value, so
    // shortening it does not touch the caller's text.
    if (constexpr std::string_view kKey = "key "; detail.starts_with(kKey)) {
        detail.remove_prefix(kKey.size());
        return "UNE CLÉ QUI EST " + valueName(detail) +
               " AU LIEU D'UN NOM OU D'UN INDEX DE LISTE (ENTIER À PARTIR DE 1).";
    }
    return valueName(detail) + " AU LIEU D'UN TEXTE.";
}

} // namespace

// Each case reads only the fields its kind needs, so whoever creates an Error has to fill those:
// subject and limit for RankTooLong, for example, or file and offset for a damaged plugin. The
// switch has no default, which lets a compiler with switch warnings on point out a kind without a
// case.
std::string userMessage(const Error& error) {
    const std::string file = error.file.string();
    switch (error.kind) {
    case ErrorKind::CannotOpen:
        return "IMPOSSIBLE DE LIRE LE FICHIER :\r" + file;
    case ErrorKind::FileTooShort:
        return "FICHIER TROP COURT POUR ÊTRE UN PLUGIN :\r" + file;
    case ErrorKind::NotAPlugin:
        return "CE FICHIER N'EST PAS UN PLUGIN (PAS D'EN-TÊTE TES3) :\r" + file;
    case ErrorKind::HeaderTooShort:
        return "EN-TÊTE DU PLUGIN INCOMPLET :\r" + file;
    case ErrorKind::BadRecordSize:
        // A damaged plugin is described by its path first, then by where, which adds lines only
        // for the record and offset that are known.
        return "FICHIER ENDOMMAGÉ, TAILLE D'ENREGISTREMENT INVALIDE :\r" + file + where(error);
    case ErrorKind::TruncatedRecordHeader:
        return "FICHIER ENDOMMAGÉ, ENREGISTREMENT TRONQUÉ EN FIN DE FICHIER :\r" + file +
               where(error);
    case ErrorKind::ZeroTag:
        return "FICHIER ENDOMMAGÉ, OCTETS NULS À LA PLACE D'UN ENREGISTREMENT :\r" + file +
               where(error);
    case ErrorKind::CannotWrite:
        // The system's reason sits between the path and the closing sentence; when there is none,
        // reasonLine adds nothing and those two lines simply follow each other.
        return "ÉCHEC DE L'ÉCRITURE DU FICHIER :\r" + file + reasonLine(error) +
               "\rLE FICHIER N'A PAS ÉTÉ MODIFIÉ.";
    case ErrorKind::OutputInHome:
        return "CE FICHIER APPARTIENT AUX DICTIONNAIRES DE TRADOREL, IL NE PEUT PAS SERVIR DE "
               "SORTIE :\r" +
               file + "\rRIEN N'A ÉTÉ ÉCRIT.";
    case ErrorKind::SourceChanged:
        return "LE PLUGIN A CHANGÉ SUR LE DISQUE PENDANT LA TRADUCTION :\r" + file +
               "\rLA SORTIE N'A PAS ÉTÉ ÉCRITE. RELANCEZ LA TRADUCTION.";
    case ErrorKind::DatabaseNotWritten:
        // The subject gets its own line only if it differs from the path already shown, so the
        // same path is not printed twice. MemoryNotWritten follows the same pattern.
        return "LE PLUGIN A ÉTÉ SAUVEGARDÉ, MAIS LA BASE EXTERNE N'A PAS PU "
               "ÊTRE ÉCRITE :\r" +
               file +
               (error.subject.empty() || error.subject == file ? std::string()
                                                               : "\r" + error.subject) +
               reasonLine(error) + "\rELLE EST RESTÉE COMME AVANT CETTE SAUVEGARDE.";
    case ErrorKind::NotSynced:
        return "LE FICHIER A ÉTÉ MIS EN PLACE, MAIS SON ÉCRITURE SUR LE DISQUE N'EST PAS "
               "CONFIRMÉE :\r" +
               file + reasonLine(error) + "\rIL POURRAIT ÊTRE PERDU EN CAS DE COUPURE DE COURANT.";
    case ErrorKind::CannotLock:
        return "IMPOSSIBLE DE VERROUILLER LA BASE EXTERNE :\r" + file + reasonLine(error) +
               "\rELLE N'A PAS ÉTÉ MODIFIÉE.";
    case ErrorKind::MemoryNotWritten:
        return "LE PLUGIN A ÉTÉ SAUVEGARDÉ, MAIS LA MÉMOIRE DES TEXTES N'A PAS PU ÊTRE ÉCRITE :\r" +
               file +
               (error.subject.empty() || error.subject == file ? std::string()
                                                               : "\r" + error.subject) +
               reasonLine(error) + "\rELLE EST RESTÉE COMME AVANT CETTE SAUVEGARDE.";
    case ErrorKind::EmptyText:
        return std::string(message::kEmptyText);
    case ErrorKind::ControlCharacter:
        // error.position counts from zero and the reader counts from one, so position 0 is shown
        // as 1. BadScriptText does the same.
        return "CARACTÈRE DE CONTRÔLE NON AUTORISÉ À LA POSITION " +
               std::to_string(error.position + 1) + " DU TEXTE.";
    case ErrorKind::MasterFile:
        return std::string(message::kMasterFile);
    case ErrorKind::NoTextField:
        return std::string(message::kNoTextField);
    case ErrorKind::RankTooLong:
        // The subject comes from plugin data in Windows-1252 and is converted here, since the
        // shared builders expect UTF-8. The limit is narrowed to the int they take.
        return rankTooLongMessage(cp1252ToUtf8(error.subject), static_cast<int>(error.limit));
    case ErrorKind::ResponseTooLong:
        return responseTooLongMessage(cp1252ToUtf8(error.subject),
                                      static_cast<std::size_t>(error.size),
                                      static_cast<int>(error.limit));
    case ErrorKind::FieldOfWrongSize:
        // error.rank is handed over counting from zero; rankOfWrongSizeMessage adds the one.
        return rankOfWrongSizeMessage(cp1252ToUtf8(error.subject), error.rank,
                                      static_cast<std::int32_t>(error.size));
    case ErrorKind::DescriptionTooLong:
        return "DESCRIPTION TROP LONGUE : " + std::to_string(error.size) + " OCTETS, LE CHAMP EN " +
               "TIENT " + std::to_string(error.limit) + " AU PLUS.";
    case ErrorKind::BadScriptText:
        return "TEXTE DE SCRIPT " + cp1252ToUtf8(error.subject) + " : CARACTÈRE " +
               std::to_string(error.position + 1) + " REFUSÉ. " + std::string(kScriptTextRule);
    // The subjects of the files of texts are UTF-8 already.
    case ErrorKind::DocumentSyntax:
        return "FICHIER DE TEXTES ILLISIBLE :\r" + file + "\r" + error.detail;
    case ErrorKind::NotATableOfTexts:
        // The subject, when there is one, tells which entry is wrong and comes before the reason:
        // "key : UN NOMBRE AU LIEU D'UN TEXTE." for a subject "key" and a detail "number". Without
        // it the reason stands alone.
        return "CE FICHIER NE DONNE PAS UNE TABLE DE TEXTES :\r" + file + "\r" +
               (error.subject.empty() ? std::string() : error.subject + " : ") +
               notTextsReason(error.detail);
    case ErrorKind::CompiledChunk:
        return "FICHIER LUA PRÉCOMPILÉ, REFUSÉ SANS ÊTRE LU :\r" + file;
    case ErrorKind::ChunkTooLong:
        // limit is a number of instructions here, but a number of bytes in the ChunkTooLarge case
        // just below.
        return "FICHIER LUA ARRÊTÉ APRÈS " + std::to_string(error.limit) +
               " INSTRUCTIONS, IL NE FAIT PAS QUE RENDRE UNE TABLE :\r" + file;
    case ErrorKind::ChunkTooLarge:
        return "FICHIER LUA ARRÊTÉ : IL DEMANDE PLUS DE " + std::to_string(error.limit) +
               " OCTETS DE MÉMOIRE :\r" + file;
    case ErrorKind::ChunkFailed:
        return "FICHIER LUA REFUSÉ, IL NE FAIT PAS QUE RENDRE UNE TABLE :\r" + file + "\r" +
               error.detail;
    case ErrorKind::MessageSyntax:
        // Unlike the control character case, this position is printed without adding one.
        return "TEXTE " + error.subject + " : CE N'EST PAS UN MESSAGE ICU VALIDE (" + error.detail +
               ", POSITION " + std::to_string(error.position) + ").";
    case ErrorKind::ArgumentsChanged:
        // detail holds the arguments of the original. When it is empty the message says "(AUCUN)",
        // so that the sentence does not end on a colon with nothing after it.
        return "TEXTE " + error.subject +
               " : LA TRADUCTION DOIT GARDER LES ARGUMENTS DE "
               "L'ORIGINAL" +
               (error.detail.empty() ? std::string(" (AUCUN)") : " : " + error.detail) + ".";
    case ErrorKind::FormatCodeMissing:
        // Both the subject and the code are converted, as a code is cut out of the same
        // Windows-1252 text. The rule about format codes closes the three messages of this family.
        return "TEXTE " + cp1252ToUtf8(error.subject) + " : LE CODE DE FORMAT " +
               cp1252ToUtf8(error.code) + " DE L'ANGLAIS MANQUE À LA TRADUCTION. " +
               std::string(kFormatCodeRule);
    case ErrorKind::FormatCodeAdded:
        return "TEXTE " + cp1252ToUtf8(error.subject) + " : LE CODE DE FORMAT " +
               cp1252ToUtf8(error.code) + " N'EST PAS DANS L'ANGLAIS. " +
               std::string(kFormatCodeRule);
    case ErrorKind::FormatCodesReordered:
        // code is shown after the colon as the order to follow, not as one code at fault as in the
        // two cases above.
        return "TEXTE " + cp1252ToUtf8(error.subject) +
               " : LES CODES DE FORMAT DOIVENT SUIVRE L'ORDRE DE L'ANGLAIS : " +
               cp1252ToUtf8(error.code) + ". " + std::string(kFormatCodeRule);
    case ErrorKind::TextDefineMissing:
        return "TEXTE " + cp1252ToUtf8(error.subject) + " : LA VARIABLE DE TEXTE " +
               cp1252ToUtf8(error.code) +
               " DE L'ANGLAIS MANQUE À LA TRADUCTION. LE JEU LA REMPLACE PAR SA VALEUR "
               "(NOM DU JOUEUR, RANG, CELLULE...) : GARDEZ-LA.";
    case ErrorKind::NothingToTranslate:
        return "CE DOSSIER NE CONTIENT AUCUN PLUGIN (.esp, .esm, .omwaddon) :\r" + file;
    case ErrorKind::MasterCycle:
        return "LES PLUGINS DE CE DOSSIER SE DÉSIGNENT MUTUELLEMENT COMME MASTERS :\r" +
               cp1252ToUtf8(error.subject) +
               "\rAUCUN ORDRE DE TRADUCTION N'EST POSSIBLE, RIEN "
               "N'A ÉTÉ ÉCRIT.";
    case ErrorKind::OutputIsModFolder:
        return "LE DOSSIER DE SORTIE EST LE DOSSIER DU MOD OU SE TROUVE DEDANS :\r" + file +
               "\rCHOISISSEZ UN AUTRE DOSSIER. RIEN N'A ÉTÉ ÉCRIT.";
    case ErrorKind::OutputFolderOfHome:
        return "CE DOSSIER APPARTIENT À TRADOREL (DICTIONNAIRES, BASE EXTERNE OU CONFIGURATION), "
               "IL NE PEUT PAS SERVIR DE SORTIE :\r" +
               file + "\rRIEN N'A ÉTÉ ÉCRIT.";
    }
    // Reached only by a kind that has no case in the switch; the path alone is then the message.
    return file;
}

// The whole reason has to match, capitals included: "Permission denied" is translated, "permission
// denied" is not. Some literals are cut after an escape because a following "e" is itself a
// hexadecimal digit and would be read as part of the escape.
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
        {"No locks available", "aucun verrou disponible"},
    };
    for (const auto& [english, french] : kReasons) {
        if (reason == english) {
            return std::string(french);
        }
    }
    // A reason the table does not know is returned in its own words, so the user still sees why
    // the operation failed.
    return std::string(reason);
}

// An empty result means that there is nothing to report, as for an edit that was stored or that
// changed nothing, so callers can test for emptiness.
std::string verdictMessage(const EditOutcome& outcome) {
    switch (outcome.verdict) {
    case EditVerdict::Stored:
    case EditVerdict::Unchanged:
        break;
    case EditVerdict::TooLong:
        return nameTooLongMessage(outcome.longest);
    case EditVerdict::Empty:
    // The two verdicts share one message, so the text alone does not tell them apart.
    case EditVerdict::Nameless:
        return std::string(message::kNamelessRow);
    case EditVerdict::ControlCharacter:
        return controlCharacterMessage(outcome.position);
    case EditVerdict::QuotedName:
        // The position is printed as the outcome gives it, as for a control character in a name.
        return "GUILLEMET NON AUTORISÉ À LA POSITION " + std::to_string(outcome.position) +
               " DU NOM : LES SCRIPTS CITENT CE NOM ENTRE GUILLEMETS.";
    case EditVerdict::DictionaryName:
        return std::string(message::kDictionaryRow);
    case EditVerdict::MasterFile:
        return std::string(message::kMasterFileEdit);
    case EditVerdict::NoSuchRow:
        return std::string(message::kNoSuchRow);
    }
    return {};
}

// Returns a phrase without capital or full stop, because noticeText puts it in parentheses after
// the script's name. A value outside the enum gives an empty phrase.
std::string recompileReasonText(UnfollowedReason reason) {
    // \xC3\xA9 is e acute, \xC3\xA8 e grave.
    switch (reason) {
    case UnfollowedReason::OlderThanSource:
        // The literal is cut after each "\xA9" that comes before an "e": uncut, the escape would
        // take in the "e" as one more hexadecimal digit.
        return "donn\xC3\xA9"
               "es compil\xC3\xA9"
               "es plus anciennes que la source";
    case UnfollowedReason::AbsoluteOffsets:
        return "compil\xC3\xA9 par un compilateur \xC3\xA9tendu (sauts \xC3\xA0 des adresses "
               "absolues)";
    case UnfollowedReason::DoesNotFit:
        return "un texte ou une condition d\xC3\xA9passe 255 octets";
    }
    return {};
}

// Works like userMessage, for remarks that come as a Notice, and uses the same builders where both
// report the same problem. The general fields index, count, size and limit change meaning with the
// kind, so a new notice must fill them the way its case reads them.
std::string noticeText(const Notice& notice) {
    switch (notice.kind) {
    case NoticeKind::RecordCount:
        return recordCountMessage(static_cast<std::int32_t>(notice.expected),
                                  static_cast<std::int32_t>(notice.count));
    case NoticeKind::CutDictionary:
        // quadruples is tested before triples, so it decides when both are set; with neither the
        // file was read as pairs. index is the entry counted from zero, and cutDictionaryMessage
        // adds one.
        return cutDictionaryMessage(notice.file.string(),
                                    notice.quadruples ? "QUADRUPLETS"
                                    : notice.triples  ? "TRIPLETS"
                                                      : "PAIRES",
                                    static_cast<std::size_t>(notice.index), notice.offset,
                                    notice.size);
    case NoticeKind::DamagedDatabase:
        return damagedDatabaseMessage(notice.file.string(), static_cast<std::size_t>(notice.count));
    case NoticeKind::DamagedMemory:
        return damagedMemoryMessage(notice.file.string(), static_cast<std::size_t>(notice.count));
    case NoticeKind::DialogueWithoutName:
        return dialogueWithoutNameMessage(notice.record);
    case NoticeKind::LineWithoutId:
        return lineWithoutIdMessage(notice.record);
    case NoticeKind::RankOfWrongSize:
        // index holds the rank here, counted from zero as in error.rank.
        return rankOfWrongSizeMessage(cp1252ToUtf8(notice.subject), static_cast<int>(notice.index),
                                      static_cast<std::int32_t>(notice.size));
    case NoticeKind::RankTooLong:
        return rankTooLongMessage(cp1252ToUtf8(notice.subject), static_cast<int>(notice.limit));
    case NoticeKind::ResponseTooLong:
        return responseTooLongMessage(cp1252ToUtf8(notice.subject),
                                      static_cast<std::size_t>(notice.size),
                                      static_cast<int>(notice.limit));
    case NoticeKind::BadScriptTranslation:
        return badScriptTranslationMessage(cp1252ToUtf8(notice.subject));
    case NoticeKind::CodesLostTranslation:
        return "TEXTE " + cp1252ToUtf8(notice.subject) +
               " : TRADUCTION DU DICTIONNAIRE NON APPLIQUÉE, ELLE NE GARDE PAS LES CODES DE FORMAT "
               "(%g, %s, %d...) OU LES VARIABLES DE TEXTE (%PCName, ^PCName...) DE L'ANGLAIS.";
    case NoticeKind::TranslationTooLong:
        // size is the length of the refused translation and limit what the field can hold, both in
        // bytes.
        return "TEXTE " + cp1252ToUtf8(notice.subject) +
               " : TRADUCTION DU DICTIONNAIRE NON APPLIQUÉE, ELLE FAIT " +
               std::to_string(notice.size) + " OCTETS, LE CHAMP EN TIENT " +
               std::to_string(notice.limit) + " AU PLUS.";
    case NoticeKind::TranslationNotStored:
        return "TEXTE " + cp1252ToUtf8(notice.subject) +
               " : TRADUCTION DU DICTIONNAIRE NON APPLIQUÉE, SON ENREGISTREMENT N'A PAS DE CHAMP "
               "POUR LA RECEVOIR.";
    case NoticeKind::TopicsLeftOut:
        return topicsLeftOutMessage(cp1252ToUtf8(notice.subject));
    case NoticeKind::SubrecordOverrun:
        // This sentence starts in lower case and has no full stop, like the one about the record
        // count. record names the enclosing record and subject the tag of the subrecord that runs
        // past its end.
        return "l'enregistrement " + std::to_string(notice.record) + " (" +
               cp1252ToUtf8(printableTag(notice.tag)) + ") a un sous-enregistrement " +
               cp1252ToUtf8(printableTag(notice.subject)) + ", à la position " +
               std::to_string(notice.offset) +
               ", qui dépasse la fin de l'enregistrement : ce qui suit n'est pas lu";
    case NoticeKind::ScriptToRecompile:
        // index carries an UnfollowedReason turned into a number, so the creator of the notice
        // must store that enum's value there. A script "A" that does not fit gives "A (un texte ou
        // une condition dépasse 255 octets)".
        return cp1252ToUtf8(notice.subject) + " (" +
               recompileReasonText(static_cast<UnfollowedReason>(notice.index)) + ")";
    }
    return {};
}

std::string noticesText(std::span<const Notice> notices) {
    std::string text;
    for (const Notice& notice : notices) {
        // The separator goes before a text only when something has already been written: "A" and
        // "B" give "A\rB", and a single notice has no "\r" around it. An empty list gives an empty
        // string.
        text += (text.empty() ? "" : "\r") + noticeText(notice);
    }
    return text;
}

// The kind of special file comes before the system's own words, because it says more plainly what
// stands in the way. Only with SpecialFile::None does the switch let error.detail be used.
std::string systemReason(const Error& error) {
    switch (error.special) {
    case SpecialFile::None:
        break;
    case SpecialFile::Folder:
        return std::string(kIsAFolder);
    case SpecialFile::Pipe:
        return std::string(kIsAPipe);
    case SpecialFile::Socket:
        return std::string(kIsASocket);
    case SpecialFile::Device:
        return std::string(kIsADevice);
    case SpecialFile::Other:
        return std::string(kIsNotAFile);
    }
    // No special file and no detail gives an empty string, which reasonLine takes as a sign to add
    // no line.
    return error.detail.empty() ? std::string() : frenchSystemReason(error.detail);
}

std::string knownTextsMessage(int applied, int differing, int refused) {
    // The first two counts are shown even at zero; the third line appears only when something was
    // refused. 5 applied, 2 differing and 0 refused give two lines.
    return "TEXTES CONNUS APPLIQUÉS : " + std::to_string(applied) +
           "\rTEXTES DIFFÉRENTS DU DICTIONNAIRE : " + std::to_string(differing) +
           (refused > 0 ? "\rTEXTES CONNUS REFUSÉS : " + std::to_string(refused) : std::string());
}

std::string printableTag(std::string_view tag) {
    std::string text;
    for (char c : tag) {
        // Drops every zero byte, at the end or in the middle, so "AB" followed by two zeros gives
        // "AB" and a tag of zeros alone gives an empty string, which where relies on.
        if (c != '\0') {
            text.push_back(c);
        }
    }
    // The result is UTF-8 already and can be longer than the tag, since one byte above 127 becomes
    // two or three.
    return cp1252ToUtf8(text);
}

std::string unresolvedCellReferencesMessage(int count) {
    return "REFERENCES DE CELLULE NON RESOLUES : " + std::to_string(count);
}

std::string displayText(std::string_view message) {
    std::string text(message);
    // Each "\r" is replaced one for one and the length stays the same. A "\r\n" pair would become
    // two line breaks, so the messages must keep to "\r" alone.
    for (char& c : text) {
        if (c == '\r') {
            c = '\n';
        }
    }
    return text;
}

} // namespace tradorel
