/*
 * Runs confirmEdit on a Workspace holding a single row and checks the whole effect of the
 * attempted rename: the verdict, the message made from the outcome, and the row's marker and names
 * afterwards. The first test is a table whose cases each start from a fresh Workspace, so no edit
 * carries over to the next. The second covers refusals that do not depend on the new name: a
 * position with no row behind it, and a plugin flagged as a master file. A refusal has to leave
 * the row as it was.
 */
#include "catalogue/Messages.h"
#include "translation/RowState.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

TEST(ConfirmEdit, AppliesTheRulesOfTheNameEditDialog) {
    struct Case {
        const char* what;
        // Selects the list and with it the rules for the name. In these cases category 5 allows 31
        // bytes, 0 and 2 allow 63, and 0 and 25 refuse the double quote that 16 accepts.
        int category;
        Row row;
        // A std::string because one name contains a zero byte: built with the explicit length 9,
        // "Cuir\0asse" keeps all its bytes, where a C string would end after "Cuir". The zero is
        // the fifth byte and the message says position 5, so positions count from 1.
        std::string newNomVf;
        // Unchanged arises in two ways: the current name confirmed on a row marked None, and the
        // nomVo typed on an External row, which then keeps "Tasse". Confirming "Tasse" itself on
        // that External row is Stored, because the marker moves to Edited even though the name
        // stays the same.
        EditVerdict verdict;
        // Empty for Stored and Unchanged. When a name breaks two rules only the first is reported:
        // 31 letters and a tab make 32 bytes, so the verdict is TooLong and the tab is not
        // mentioned.
        std::string message;
        Marker markerAfter;
        std::string nomVfAfter;
    } cases[] = {
        {"31 bytes accepted for Armure",
         5,
         {Marker::None, "id", "Helm", "Helm", 0},
         std::string(31, 'x'),
         EditVerdict::Stored,
         "",
         Marker::Edited,
         std::string(31, 'x')},
        {"32 bytes refused for Armure",
         5,
         {Marker::None, "id", "Helm", "Helm", 0},
         std::string(32, 'x'),
         EditVerdict::TooLong,
         "Le nom comporte plus de 31 caract\xC3\xA8res.",
         Marker::None,
         "Helm"},
        {"63 bytes accepted for Cellule",
         0,
         {Marker::None, "c", "Cell", "Cell", 0},
         std::string(63, 'x'),
         EditVerdict::Stored,
         "",
         Marker::Edited,
         std::string(63, 'x')},
        {"64 bytes refused for Pgrd",
         2,
         {Marker::None, "c", "Cell", "Cell", 0},
         std::string(64, 'x'),
         EditVerdict::TooLong,
         "Le nom comporte plus de 63 caract\xC3\xA8res.",
         Marker::None,
         "Cell"},
        {"accented letters count one byte each",
         5,
         {Marker::None, "id", "Helm", "Helm", 0},
         std::string(31, '\xE9'),
         EditVerdict::Stored,
         "",
         Marker::Edited,
         std::string(31, '\xE9')},
        {"no change on an empty marker",
         16,
         {Marker::None, "id", "Cup", "Cup", 0},
         "Cup",
         EditVerdict::Unchanged,
         "",
         Marker::None,
         "Cup"},
        {"no change on a T row marks it *",
         16,
         {Marker::External, "id", "Cup", "Tasse", 0},
         "Tasse",
         EditVerdict::Stored,
         "",
         Marker::Edited,
         "Tasse"},
        {"the Nom VO cannot come back",
         16,
         {Marker::External, "id", "Cup", "Tasse", 0},
         "Cup",
         EditVerdict::Unchanged,
         "",
         Marker::External,
         "Tasse"},
        {"a change of letter case counts",
         16,
         {Marker::None, "id", "Cup", "Cup", 0},
         "cup",
         EditVerdict::Stored,
         "",
         Marker::Edited,
         "cup"},
        {"a dictionary row is refused",
         16,
         {Marker::Dictionary, "id", "Cup", "Tasse", 0},
         "Bol",
         EditVerdict::DictionaryName,
         "NOM TRADUIT PAR LE DICTIONNAIRE, MODIFICATION NON AUTORISÉE.",
         Marker::Dictionary,
         "Tasse"},
        {"a nameless row is refused",
         16,
         {Marker::Nameless, "id", "", "", 0},
         "Bol",
         EditVerdict::Nameless,
         "NOM VIDE TRADUCTION NON AUTORISEE.",
         Marker::Nameless,
         ""},
        {"an empty name is refused",
         16,
         {Marker::External, "id", "Cup", "Tasse", 0},
         "",
         EditVerdict::Empty,
         "NOM VIDE TRADUCTION NON AUTORISEE.",
         Marker::External,
         "Tasse"},
        {"a zero byte is refused at its place",
         5,
         {Marker::None, "id", "Cuirass", "Cuirass", 0},
         std::string("Cuir\0asse", 9),
         EditVerdict::ControlCharacter,
         "CARACTÈRE DE CONTRÔLE NON AUTORISÉ À LA POSITION 5 DU NOM.",
         Marker::None,
         "Cuirass"},
        {"a control character is refused",
         16,
         {Marker::None, "id", "Cup", "Cup", 0},
         "\x01Tasse",
         EditVerdict::ControlCharacter,
         "CARACTÈRE DE CONTRÔLE NON AUTORISÉ À LA POSITION 1 DU NOM.",
         Marker::None,
         "Cup"},
        {"the first of several is named",
         16,
         {Marker::None, "id", "Cup", "Cup", 0},
         "Ta\x1Fs\ne",
         EditVerdict::ControlCharacter,
         "CARACTÈRE DE CONTRÔLE NON AUTORISÉ À LA POSITION 3 DU NOM.",
         Marker::None,
         "Cup"},
        {"the length is checked first",
         5,
         {Marker::None, "id", "Helm", "Helm", 0},
         std::string(31, 'x') + "\t",
         EditVerdict::TooLong,
         "Le nom comporte plus de 31 caract\xC3\xA8res.",
         Marker::None,
         "Helm"},
        {"a cell name cannot hold a quote: scripts quote it",
         0,
         {Marker::None, "", "Balmora", "Balmora", 0},
         "Bal\"mora",
         EditVerdict::QuotedName,
         "GUILLEMET NON AUTORISÉ À LA POSITION 4 DU NOM : LES SCRIPTS CITENT CE NOM ENTRE "
         "GUILLEMETS.",
         Marker::None,
         "Balmora"},
        {"nor a topic, which AddTopic quotes",
         25,
         {Marker::None, "", "rumors", "rumors", 0},
         "\"rumeurs",
         EditVerdict::QuotedName,
         "GUILLEMET NON AUTORISÉ À LA POSITION 1 DU NOM : LES SCRIPTS CITENT CE NOM ENTRE "
         "GUILLEMETS.",
         Marker::None,
         "rumors"},
        {"another name may hold one",
         16,
         {Marker::None, "id", "Cup", "Cup", 0},
         "La \"Tasse\"",
         EditVerdict::Stored,
         "",
         Marker::Edited,
         "La \"Tasse\""},
        {"a space is no control character",
         16,
         {Marker::None, "id", "Cup", "Cup", 0},
         " Tasse ",
         EditVerdict::Stored,
         "",
         Marker::Edited,
         " Tasse "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workspace state;
        // The only row of its list, hence the row index 0 passed to confirmEdit and read back
        // below.
        state.plugin.lists[static_cast<std::size_t>(c.category)].push_back(c.row);
        const EditOutcome outcome = confirmEdit(state, c.category, 0, c.newNomVf, c.row.nomVo);
        EXPECT_EQ(outcome.verdict, c.verdict);
        // The message needs the whole outcome, not just the verdict, since its text varies with
        // the limit (31 or 63) and with the position of the refused byte.
        EXPECT_EQ(verdictMessage(outcome), c.message);
        // Read from the list after the call, because c.row is only the copy the case started from.
        const Row& after = state.plugin.lists[static_cast<std::size_t>(c.category)][0];
        EXPECT_EQ(after.marker, c.markerAfter);
        EXPECT_EQ(after.nomVf, c.nomVfAfter);
        // The nomVo must survive an accepted edit too; only nomVf and the marker may move.
        EXPECT_EQ(after.nomVo, c.row.nomVo);
    }
}

TEST(ConfirmEdit, RefusesMasterFilesAndMissingRows) {
    Workspace state;
    state.plugin.lists[16].push_back({Marker::None, "id", "Cup", "Cup", 0});
    // Three ways to miss the row: an index one past the end, a category whose list is empty, and a
    // negative index. They must be caught before the list is indexed.
    EXPECT_EQ(confirmEdit(state, 16, 1, "Bol", "Cup").verdict, EditVerdict::NoSuchRow);
    EXPECT_EQ(confirmEdit(state, 25, 0, "Bol", "Cup").verdict, EditVerdict::NoSuchRow);
    EXPECT_EQ(confirmEdit(state, 16, -1, "Bol", "Cup").verdict, EditVerdict::NoSuchRow);
    // The same row and name would be valid otherwise, so the flag alone causes this refusal.
    state.plugin.store.isMaster = true;
    const EditOutcome master = confirmEdit(state, 16, 0, "Bol", "Cup");
    EXPECT_EQ(master.verdict, EditVerdict::MasterFile);
    EXPECT_EQ(verdictMessage(master),
              "    CECI EST UN FICHIER MASTER.\rVOUS NE POUVEZ PAS LE MODIFIER");
    // Still None after all four refused calls.
    EXPECT_EQ(state.plugin.lists[16][0].marker, Marker::None);
}

} // namespace
} // namespace tradorel
