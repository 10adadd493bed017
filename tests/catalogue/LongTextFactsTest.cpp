/*
 * Checks the French wording of the facts shown around a dialogue line, and of the message that
 * tells how the tags of two texts differ. A fact is a plain struct whose kind decides which other
 * fields are read, so each case sets only those. The expected texts are Windows-1252, hence the
 * byte escapes for accented letters.
 */
#include "catalogue/LongTextFacts.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

// Each fact of a line's context in words, Windows-1252.
TEST(LongTextFactsTest, WordsEveryContextFact) {
    struct Case {
        ContextFact fact;
        std::string text;
    };
    // Fields not named in a case keep their defaults, and this matters for ranks: a faction
    // without one gets no ", rang", while rank 0 is written out, so 0 can't be the default. For
    // functions, "50", "73" and "00" are replaced by names, but "74" and "sX" have none and are
    // shown as they stand. A condition of another kind is written from its raw parts, and an
    // unreadable one gives an empty text, which a caller can leave out.
    const Case cases[] = {
        {{.kind = ContextFactKind::Quest, .name = "Les Dormeurs (A1_Sleepers)"},
         "Qu\xEAte : Les Dormeurs (A1_Sleepers)"},
        {{.kind = ContextFactKind::QuestIndex, .number = -1}, "Indice : -1"},
        {{.kind = ContextFactKind::Topic, .name = "travail"}, "Sujet : travail"},
        {{.kind = ContextFactKind::Npc, .name = "Fargoth"}, "PNJ : Fargoth"},
        {{.kind = ContextFactKind::Race, .name = "Elfe noir"}, "Race : Elfe noir"},
        {{.kind = ContextFactKind::Class, .name = "Garde"}, "Classe : Garde"},
        {{.kind = ContextFactKind::Faction, .name = "Mages"}, "Faction : Mages"},
        {{.kind = ContextFactKind::Faction, .name = "Mages", .rank = 0}, "Faction : Mages, rang 0"},
        {{.kind = ContextFactKind::Cell, .name = "Seyda Neen"}, "Cellule : Seyda Neen"},
        {{.kind = ContextFactKind::PlayerFaction, .name = "Guerriers", .rank = 3},
         "Faction du joueur : Guerriers, rang 3"},
        {{.kind = ContextFactKind::Sex, .number = 0}, "Sexe : masculin"},
        {{.kind = ContextFactKind::Sex, .number = 1}, "Sexe : f\xE9minin"},
        {{.kind = ContextFactKind::Disposition, .number = 30}, "Disposition >= 30"},
        {{.kind = ContextFactKind::Condition,
          .name = "A1_Sleepers",
          .condition = ConditionKind::Journal,
          .comparison = ">=",
          .value = "10"},
         "Journal A1_Sleepers >= 10"},
        {{.kind = ContextFactKind::Condition,
          .name = "sX",
          .condition = ConditionKind::Function,
          .comparison = "=",
          .value = "1"},
         "Fonction sX = 1"},
        // A function is named by its code.
        {{.kind = ContextFactKind::Condition,
          .name = "50",
          .condition = ConditionKind::Function,
          .comparison = "=",
          .value = "1"},
         "Fonction Choice = 1"},
        {{.kind = ContextFactKind::Condition,
          .name = "73",
          .condition = ConditionKind::Function,
          .comparison = ">",
          .value = "0"},
         "Fonction PC Werewolf Kills > 0"},
        {{.kind = ContextFactKind::Condition,
          .name = "00",
          .condition = ConditionKind::Function,
          .comparison = "<",
          .value = "2"},
         "Fonction Reaction Low < 2"},
        {{.kind = ContextFactKind::Condition,
          .name = "74",
          .condition = ConditionKind::Function,
          .comparison = "=",
          .value = "1"},
         "Fonction 74 = 1"},
        {{.kind = ContextFactKind::Condition,
          .name = "x",
          .condition = ConditionKind::Other,
          .comparison = "9",
          .value = "?"},
         "Condition x 9 ?"},
        {{.kind = ContextFactKind::Condition, .condition = ConditionKind::Unreadable}, ""},
    };
    for (const Case& c : cases) {
        // Names the case in a failure by its expected text, as all of them share one assertion.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(contextFactText(c.fact), c.text);
    }
}

TEST(LongTextFactsTest, SaysHowTheTagsDiffer) {
    // The sign of the count tells the direction: 1 is a tag that is missing, -1 one too many.
    EXPECT_EQ(tagDifferencesMessage({{"<DIV ALIGN>", 1}, {"<BR>", -1}}),
              "BALISES DIFFERENTES : <DIV ALIGN> manquant, <BR> en trop");
    // The amount is written only beyond one, and without its sign: -2 becomes "en trop x2" and 3
    // becomes "manquant x3".
    EXPECT_EQ(tagDifferencesMessage({{"<BR>", -2}, {"<B>", 3}}),
              "BALISES DIFFERENTES : <BR> en trop x2, <B> manquant x3");
    // One entry left at its defaults names no tag. It says that the tags are the same but come in
    // another order.
    EXPECT_EQ(tagDifferencesMessage({{}}), "BALISES DIFFERENTES : ordre des balises diff\xE9rent");
    // No entry at all means no difference, so there is no message. It must not be confused with
    // the single empty entry above.
    EXPECT_EQ(tagDifferencesMessage({}), "");
}

} // namespace
} // namespace tradorel
