#include "translation/RowState.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

TEST(ConfirmEdit, AppliesTheRulesOfTheNameEditDialog) {
    struct Case {
        const char* what;
        int category;
        Row row;
        std::string newNomVf;
        EditVerdict verdict;
        std::string message;
        std::string markerAfter, nomVfAfter;
    } cases[] = {
        {"31 bytes accepted for Armure",
         5,
         {"", "id", "Helm", "Helm", 0},
         std::string(31, 'x'),
         EditVerdict::Stored,
         "",
         "*",
         std::string(31, 'x')},
        {"32 bytes refused for Armure",
         5,
         {"", "id", "Helm", "Helm", 0},
         std::string(32, 'x'),
         EditVerdict::TooLong,
         "Le nom comporte plus de 31 caract\xC3\xA8res.",
         "",
         "Helm"},
        {"63 bytes accepted for Cellule",
         0,
         {"", "c", "Cell", "Cell", 0},
         std::string(63, 'x'),
         EditVerdict::Stored,
         "",
         "*",
         std::string(63, 'x')},
        {"64 bytes refused for Pgrd",
         2,
         {"", "c", "Cell", "Cell", 0},
         std::string(64, 'x'),
         EditVerdict::TooLong,
         "Le nom comporte plus de 63 caract\xC3\xA8res.",
         "",
         "Cell"},
        {"accented letters count one byte each",
         5,
         {"", "id", "Helm", "Helm", 0},
         std::string(31, '\xE9'),
         EditVerdict::Stored,
         "",
         "*",
         std::string(31, '\xE9')},
        {"no change on an empty marker",
         16,
         {"", "id", "Cup", "Cup", 0},
         "Cup",
         EditVerdict::Unchanged,
         "",
         "",
         "Cup"},
        {"no change on a T row marks it *",
         16,
         {"T", "id", "Cup", "Tasse", 0},
         "Tasse",
         EditVerdict::Stored,
         "",
         "*",
         "Tasse"},
        {"the Nom VO cannot come back",
         16,
         {"T", "id", "Cup", "Tasse", 0},
         "Cup",
         EditVerdict::Unchanged,
         "",
         "T",
         "Tasse"},
        {"a change of letter case counts",
         16,
         {"", "id", "Cup", "Cup", 0},
         "cup",
         EditVerdict::Stored,
         "",
         "*",
         "cup"},
        {"a dictionary row is refused",
         16,
         {"V", "id", "Cup", "Tasse", 0},
         "Bol",
         EditVerdict::DictionaryName,
         "NOM TRADUIT PAR LE DICTIONNAIRE, MODIFICATION NON AUTORISEE.",
         "V",
         "Tasse"},
        {"a nameless row is refused",
         16,
         {"N", "id", "", "", 0},
         "Bol",
         EditVerdict::Nameless,
         "NOM VIDE TRADUCTION NON AUTORISEE.",
         "N",
         ""},
        {"an empty name is refused",
         16,
         {"T", "id", "Cup", "Tasse", 0},
         "",
         EditVerdict::Empty,
         "NOM VIDE TRADUCTION NON AUTORISEE.",
         "T",
         "Tasse"},
        {"a zero byte is refused at its place",
         5,
         {"", "id", "Cuirass", "Cuirass", 0},
         std::string("Cuir\0asse", 9),
         EditVerdict::ControlCharacter,
         "CARACTERE DE CONTROLE NON AUTORISE A LA POSITION 5 DU NOM.",
         "",
         "Cuirass"},
        {"a control character is refused",
         16,
         {"", "id", "Cup", "Cup", 0},
         "\x01Tasse",
         EditVerdict::ControlCharacter,
         "CARACTERE DE CONTROLE NON AUTORISE A LA POSITION 1 DU NOM.",
         "",
         "Cup"},
        {"the first of several is named",
         16,
         {"", "id", "Cup", "Cup", 0},
         "Ta\x1Fs\ne",
         EditVerdict::ControlCharacter,
         "CARACTERE DE CONTROLE NON AUTORISE A LA POSITION 3 DU NOM.",
         "",
         "Cup"},
        {"the length is checked first",
         5,
         {"", "id", "Helm", "Helm", 0},
         std::string(31, 'x') + "\t",
         EditVerdict::TooLong,
         "Le nom comporte plus de 31 caract\xC3\xA8res.",
         "",
         "Helm"},
        {"a space is no control character",
         16,
         {"", "id", "Cup", "Cup", 0},
         " Tasse ",
         EditVerdict::Stored,
         "",
         "*",
         " Tasse "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workspace state;
        state.plugin.lists[static_cast<std::size_t>(c.category)].push_back(c.row);
        const EditOutcome outcome = confirmEdit(state, c.category, 0, c.newNomVf, c.row.nomVo);
        EXPECT_EQ(outcome.verdict, c.verdict);
        EXPECT_EQ(outcome.message, c.message);
        const Row& after = state.plugin.lists[static_cast<std::size_t>(c.category)][0];
        EXPECT_EQ(after.marker, c.markerAfter);
        EXPECT_EQ(after.nomVf, c.nomVfAfter);
        EXPECT_EQ(after.nomVo, c.row.nomVo);
    }
}

TEST(ConfirmEdit, RefusesMasterFilesAndMissingRows) {
    Workspace state;
    state.plugin.lists[16].push_back({"", "id", "Cup", "Cup", 0});
    EXPECT_EQ(confirmEdit(state, 16, 1, "Bol", "Cup").verdict, EditVerdict::NoSuchRow);
    EXPECT_EQ(confirmEdit(state, 25, 0, "Bol", "Cup").verdict, EditVerdict::NoSuchRow);
    EXPECT_EQ(confirmEdit(state, 16, -1, "Bol", "Cup").verdict, EditVerdict::NoSuchRow);
    state.plugin.store.isMaster = true;
    const EditOutcome master = confirmEdit(state, 16, 0, "Bol", "Cup");
    EXPECT_EQ(master.verdict, EditVerdict::MasterFile);
    EXPECT_EQ(master.message, "    CECI EST UN FICHIER MASTER.\rVOUS NE POUVEZ PAS LE MODIFIER");
    EXPECT_EQ(state.plugin.lists[16][0].marker, "");
}

} // namespace
} // namespace tradorel
