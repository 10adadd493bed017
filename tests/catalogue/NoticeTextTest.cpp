/*
 * Checks the texts for notices, which report something without stopping the work, and for the
 * steps shown while a file is loaded. A notice carries its kind and raw values; noticeText() words
 * one, noticesText() joins several and statusText() words a progress step. The values come in as
 * Windows-1252 or as numbers and the result is UTF-8. A notice and an error about the same limit
 * must read the same.
 */
#include "catalogue/Messages.h"
#include "catalogue/StatusTexts.h"

#include <gtest/gtest.h>
#include <vector>

namespace tradorel {
namespace {

// Each notice as the user reads it; names and keys are Windows-1252 and read in UTF-8.
TEST(NoticeTextTest, WordsEveryNotice) {
    struct Case {
        Notice notice;
        std::string text;
    };
    // Indexes count from 0 and are told from 1, so index 2 is "L'ENTRÉE 3" and rank index 0 is
    // "RANG 1", but record numbers and file positions are told unchanged. A dictionary is said to
    // be read in pairs unless triples is set. The count 1 takes the singular "enregistrement". A
    // subject such as "Mag\xE9s" must come out with the two bytes \xC3\xA9. Some literals are
    // broken after an escape because a hex escape takes in every hex digit that follows: "\x89"
    // directly before "E" would be read as one number.
    const Case cases[] = {
        {{.kind = NoticeKind::RecordCount, .expected = 5, .count = 2},
         "l'en-t\xC3\xAAte annonce 5 enregistrements, le fichier en contient 2"},
        {{.kind = NoticeKind::RecordCount, .expected = 1, .count = 0},
         "l'en-t\xC3\xAAte annonce 1 enregistrement, le fichier en contient 0"},
        {{.kind = NoticeKind::CutDictionary,
          .file = "/home/data/Armodata.dat",
          .index = 2,
          .offset = 40,
          .size = 45},
         "FICHIER INCOMPLET OU D'UNE AUTRE FORME :\r/home/data/Armodata.dat\rLU EN PAIRES, "
         "L'ENTRÉE 3 EST COUPÉE À LA POSITION 40 (FICHIER DE 45 OCTETS)."},
        {{.kind = NoticeKind::CutDictionary,
          .file = "Skildata.dat",
          .index = 0,
          .offset = 0,
          .size = 3,
          .triples = true},
         "FICHIER INCOMPLET OU D'UNE AUTRE FORME :\rSkildata.dat\rLU EN TRIPLETS, L'ENTRÉE 1 EST "
         "COUPÉE À LA POSITION 0 (FICHIER DE 3 OCTETS)."},
        {{.kind = NoticeKind::DamagedDatabase, .file = "/home/copy.dat", .count = 3},
         "BASE EXTERNE ENDOMMAG\xC3\x89"
         "E : UNE COPIE EST CONSERV\xC3\x89"
         "E SOUS\r/home/copy.dat\r3 ENTR\xC3\x89"
         "E(S) LUE(S) APR\xC3\x88S LE D\xC3\x89"
         "FAUT, GARD\xC3\x89"
         "E(S) DANS LA BASE R\xC3\x89\xC3\x89"
         "CRITE."},
        {{.kind = NoticeKind::DialogueWithoutName, .record = 7},
         "DIALOGUE (DIAL) SANS NOM, BLOC 7 : LAISSE TEL QUEL."},
        {{.kind = NoticeKind::LineWithoutId, .record = 8},
         "LIGNE DE DIALOGUE (INFO) SANS IDENTIFIANT INAM, BLOC 8 : SON TEXTE NE PEUT PAS ÊTRE "
         "CHERCHÉ DANS LE DICTIONNAIRE."},
        {{.kind = NoticeKind::RankOfWrongSize, .subject = "Mag\xE9s", .index = 0, .size = 30},
         "RANG 1 DE LA FACTION Mag\xC3\xA9s : CHAMP RNAM DE 30 OCTETS AU LIEU DE 32, LAISSE TEL "
         "QUEL."},
        {{.kind = NoticeKind::RankTooLong, .subject = "Archimage", .limit = 32},
         "NOM DE RANG TROP LONG (32 OCTETS AU PLUS) : Archimage"},
        {{.kind = NoticeKind::ResponseTooLong, .subject = "Greeting#1", .size = 600, .limit = 512},
         "TEXTE Greeting#1 : 600 OCTETS, LE JEU EN MONTRE 512 AU PLUS."},
        {{.kind = NoticeKind::BadScriptTranslation, .subject = "s1#1"},
         "TEXTE DE SCRIPT s1#1 : TRADUCTION DU DICTIONNAIRE NON APPLIQUÉE. UN TEXTE DE SCRIPT NE "
         "PEUT CONTENIR NI GUILLEMET, NI RETOUR À LA LIGNE, NI CARACTÈRE DE CONTRÔLE."},
        {{.kind = NoticeKind::TranslationTooLong, .subject = "s1#2", .size = 300, .limit = 255},
         "TEXTE s1#2 : TRADUCTION DU DICTIONNAIRE NON APPLIQUÉE, ELLE FAIT 300 OCTETS, LE CHAMP EN "
         "TIENT 255 AU PLUS."},
        {{.kind = NoticeKind::TranslationNotStored, .subject = "bk_\xE9"},
         "TEXTE bk_\xC3\xA9 : TRADUCTION DU DICTIONNAIRE NON APPLIQUÉE, SON ENREGISTREMENT N'A PAS "
         "DE CHAMP POUR LA RECEVOIR."},
        {{.kind = NoticeKind::CodesLostTranslation, .subject = "gold#1"},
         "TEXTE gold#1 : TRADUCTION DU DICTIONNAIRE NON APPLIQU\xC3\x89"
         "E, ELLE NE GARDE PAS LES CODES DE FORMAT (%g, %s, %d...) OU LES VARIABLES DE TEXTE "
         "(%PCName, ^PCName...) DE L'ANGLAIS."},
        {{.kind = NoticeKind::TopicsLeftOut, .subject = "Greeting#2"},
         "LIGNE Greeting#2 : DES SUJETS N'ONT PAS ÉTÉ AJOUTÉS, LA RÉPONSE DÉPASSERAIT 512 OCTETS."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Compares whole texts, so a changed word in the catalogue has to be changed here as well.
        EXPECT_EQ(noticeText(c.notice), c.text);
    }
}

// Notices told together are one text, as the notice field and the command line show them.
TEST(NoticeTextTest, NoticesToldTogetherAreOneText) {
    const std::vector<Notice> notices = {
        {.kind = NoticeKind::DialogueWithoutName, .record = 1},
        {.kind = NoticeKind::TopicsLeftOut, .subject = "k"},
    };
    // A carriage return stands between two notices and none follows the last.
    const std::string joined = "DIALOGUE (DIAL) SANS NOM, BLOC 1 : LAISSE TEL QUEL.\rLIGNE k : DES "
                               "SUJETS N'ONT PAS ÉTÉ AJOUTÉS, LA RÉPONSE DÉPASSERAIT 512 OCTETS.";
    EXPECT_EQ(noticesText(notices), joined);
    // A progress step of the Notice phase shows its notices and nothing else, so both ways to the
    // text must agree.
    EXPECT_EQ(statusText(ProgressStep{Phase::Notice, 0, 0, {}, notices}), joined);
    // Without notices the text is empty, with no separator left over.
    EXPECT_EQ(noticesText({}), "");
}

// The error of a refused text reads as the notice of a text the load left alone.
TEST(NoticeTextTest, ATooLongTextReadsTheSameAsErrorAndAsNotice) {
    // Both sides are built from the same key, size and limit, so only a difference in wording can
    // make them unequal. The notice's exact words are checked in the table above.
    const Error error = Error::responseTooLong("Greeting#1", 600, 512);
    EXPECT_EQ(userMessage(error), noticeText({.kind = NoticeKind::ResponseTooLong,
                                              .subject = "Greeting#1",
                                              .size = 600,
                                              .limit = 512}));
}

// The file field names one file, and which of how many when it is one file of a mod.
TEST(StatusTextTest, AFileOfSeveralSaysWhichOfHowMany) {
    // A total of 0 means that no series is known, and the part in brackets is left out.
    EXPECT_EQ(statusText(ProgressStep{Phase::File, 0, 0, "Dep.esp"}), "Fichier : Dep.esp");
    // The rank is told as given: 2 of 5 reads "(2 / 5)", so whoever fills the step counts from 1.
    EXPECT_EQ(statusText(ProgressStep{Phase::File, 2, 5, "Dep.esp"}), "Fichier : Dep.esp (2 / 5)");
}

} // namespace
} // namespace tradorel
