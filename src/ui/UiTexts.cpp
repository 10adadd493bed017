/*
 * Builds the French messages that carry a value: titles, questions, the status bar's counts and
 * the summary of a translated mod. Each function makes a new string from its arguments and fixed
 * text, and keeps no state between calls. The count functions share one helper that makes the noun
 * agree with its number. Accented letters are written as the escaped bytes of their UTF-8 form.
 */
#include "ui/UiTexts.h"

#include "app/Version.h"
#include "format/AsciiCase.h"
#include "format/Cp1252.h"

#include <algorithm>

namespace tradorel::ui {

std::string windowTitle() {
    return "Tradorel v" + std::string(kVersion);
}

std::string aboutText() {
    return "TRADOREL\rV" + std::string(kVersion);
}

std::string overwriteQuestion(std::string_view path) {
    return "ECRASER LE FICHIER EN COURS :" + std::string(22, ' ') + "\r" + std::string(path);
}

namespace {

// French keeps the singular for zero as well as one, hence the test for more than 1: 0 gives "0
// ligne", 2 gives "2 lignes".
std::string plural(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count > 1 ? many : one);
}

std::string describe(const RowCounts& counts) {
    return plural(counts.rows, "ligne", "lignes") + ", " +
           plural(counts.translated, "traduite", "traduites") + ", " + std::to_string(counts.toDo) +
           " \xC3\xA0 faire";
}

} // namespace

std::string countsText(std::string_view caption, const RowCounts& tab, const RowCounts& names,
                       const RowCounts& texts) {
    // The total is translated plus to do, not `rows`, so a row counted in neither stays out of the
    // fraction: 40 translated and 55 to do give "40 / 95".
    const auto done = [](const RowCounts& counts) {
        return std::to_string(counts.translated) + " / " +
               std::to_string(counts.translated + counts.toDo);
    };
    return std::string(caption) + " : " + describe(tab) + "  |  Noms " + done(names) +
           " ; textes " + done(texts);
}

// Starts with the separator countsText puts between its own parts, so it can be appended as it is.
// Each number agrees separately: 0, 1 and 2 give "0 nouveau, 1 changé, 2 inchangés".
std::string memoryCountsText(int fresh, int changed, int unchanged) {
    return "  |  M\xC3\xA9moire : " + plural(fresh, "nouveau", "nouveaux") + ", " +
           plural(changed, "chang\xC3\xA9", "chang\xC3\xA9s") + ", " +
           plural(unchanged, "inchang\xC3\xA9", "inchang\xC3\xA9s");
}

std::string withLeft(std::string_view caption, int left) {
    return std::string(caption) + (left > 0 ? " (" + std::to_string(left) + ")" : "");
}

// Zero needs its own wording, since plural would give "0 résultat".
std::string hitsText(int count) {
    return count == 0 ? "Aucun r\xC3\xA9sultat"
                      : plural(count, "r\xC3\xA9sultat", "r\xC3\xA9sultats");
}

std::string reviewWrittenQuestion(std::string_view path) {
    return "PAGE DE RELECTURE ENREGISTREE :\r" + std::string(path) +
           "\rL'OUVRIR DANS LE NAVIGATEUR?";
}

std::string masterSaveQuestion() {
    return std::string(message::kMasterChange) + "\r\rSAUVEGARDER CE MASTER?";
}

std::string modMasterQuestion() {
    return std::string(message::kMasterChange) + "\r\rTRADUIRE LE MOD ET MODIFIER SES MASTERS?";
}

std::string modSummaryText(const ModOutcome& outcome, std::string_view outputFolder) {
    const auto done = [](const RowCounts& counts) {
        return std::to_string(counts.translated) + " / " +
               std::to_string(counts.translated + counts.toDo);
    };
    // The literal is cut after the escape because a hexadecimal escape takes in every hex digit
    // that follows: joined, the C of "CRITS" would become part of it. The cuts before "f" and "e"
    // below have the same reason.
    std::string text = "FICHIERS \xC3\x89"
                       "CRITS DANS :\r" +
                       std::string(outputFolder) + "\r";
    for (const ModFileOutcome& file : outcome.files) {
        text += "\r" + file.name + " : noms " + done(file.names) + ", textes " + done(file.texts) +
                ", scripts compil\xC3\xA9s modifi\xC3\xA9s " +
                std::to_string(file.compiledScriptsChanged) + ", \xC3\xA0 recompiler " +
                std::to_string(file.scriptsToRecompile.size()) +
                ", r\xC3\xA9"
                "f\xC3\xA9rences inconnues " +
                std::to_string(file.check.unresolved.size()) + ", liens perdus " +
                std::to_string(file.check.lost.size());
        // Each kept size gets an indented line under its file. The master's name is converted from
        // Windows-1252, as the summary is UTF-8.
        for (const KeptMasterSize& kept : file.keptMasterSizes) {
            text += "\r    taille du master " + cp1252ToUtf8(kept.master) +
                    " gard\xC3\xA9"
                    "e : " +
                    std::to_string(kept.recorded) + " octets (le master anglais en a " +
                    std::to_string(kept.englishSize) + ")";
        }
    }
    if (outcome.checksFoundSomething()) {
        text += "\r\rV\xC3\x89RIFIEZ LES R\xC3\x89"
                "F\xC3\x89RENCES AVEC tradorel-cli check.";
    }
    return text;
}

std::string replaceQuestion(std::string_view path) {
    return "LE FICHIER EXISTE DEJA :\r" + std::string(path) + "\rLE REMPLACER?";
}

// Declared inside namespace text, so the qualifier is required: without it this would define
// another function and leave the declared one without a body.
std::string text::identicalQuestion(int others) {
    return "APPLIQUER AUX " + std::to_string(others) + " AUTRES TEXTES IDENTIQUES ?";
}

std::string resetWarning(std::string_view databaseFileName) {
    const std::string name = upperAsciiCase(databaseFileName);
    return "N'EFFACEZ LA BASE EXTERNE QUE SI VOUS ETES SURE DE NE PLUS AVOIR\r"
           "BESOIN DES DONNEES DU PLUG EN COURS DE CAMEMBERISATION.\r\r"
           "FICHIER EN COURS : " +
           name + "\r\r" + std::string(16, ' ') + "EFFACER LA BASE DE DONNEES EXTERNE?";
}

} // namespace tradorel::ui
