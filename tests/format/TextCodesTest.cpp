/*
 * Runs keptCodesVerdict over a table of English texts and translations and compares the verdict, a
 * fault with the codes it concerns, with the expected one. An empty verdict stands for a
 * translation that kept what it must. The TextCodes value of a row decides what counts as a code:
 * "%d" is a format code in a MessageBox row but is reported as a define in a Defines row.
 */
#include "format/TextCodes.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

// Accented letters are single bytes, and a literal is split where a hex digit would follow the
// escape: in "pi\xE8" "ces" the c and e would otherwise be read as part of the number. Format
// codes must keep their order, so "%d pour %s" for "%s has %d" is a fault that carries the English
// order, "%s %d". Defines may change places, and a repeated one need only occur once.
TEST(TextCodes, ATranslationKeepsTheFormatCodesInOrderAndEveryDefine) {
    struct Case {
        const char* what;
        TextCodes codes;
        std::string_view english, translation;
        CodeVerdict verdict;
    } cases[] = {
        {"kept",
         TextCodes::MessageBox,
         "%g Gold Added",
         "%g pi\xE8"
         "ces d'or ajout\xE9"
         "es",
         {}},
        {"dropped",
         TextCodes::MessageBox,
         "%g Gold Added",
         "Or ajout\xE9",
         {CodeFault::FormatCodeMissing, "%g"}},
        {"precision kept",
         TextCodes::MessageBox,
         "Weight: %.0f of %.0f",
         "Poids : %.0f sur %.0f",
         {}},
        {"precision changed",
         TextCodes::MessageBox,
         "Weight: %.0f",
         "Poids : %f",
         {CodeFault::FormatCodeMissing, "%.0f"}},
        {"flags and width", TextCodes::MessageBox, "[%-5d]", "[%-5d]", {}},
        {"reordered",
         TextCodes::MessageBox,
         "%s has %d",
         "%d pour %s",
         {CodeFault::FormatCodesReordered, "%s %d"}},
        {"added", TextCodes::MessageBox, "Done", "Fait : %d", {CodeFault::FormatCodeAdded, "%d"}},
        {"percent sign is no code",
         TextCodes::MessageBox,
         "100%% sure: %G",
         "S\xFBr \xE0 100%% : %G",
         {}},
        {"percent sign dropped", TextCodes::MessageBox, "100%% sure", "S\xFBr \xE0 100 %", {}},
        {"a spaced percent is no code", TextCodes::MessageBox, "50% done", "50 % de fait", {}},
        {"caret define kept", TextCodes::MessageBox, "Hello ^PCName, %g", "Salut ^pcname, %g", {}},
        {"caret define dropped",
         TextCodes::MessageBox,
         "Hello ^PCName",
         "Salut",
         {CodeFault::DefineMissing, "^PCName"}},
        {"global in a message box",
         TextCodes::MessageBox,
         "Count: ^MyCount",
         "Nombre :",
         {CodeFault::DefineMissing, "^MyCount"}},
        {"define in dialogue",
         TextCodes::Defines,
         "Welcome, %PCName the %PCRace.",
         "Bienvenue, %PCRace %PCName.",
         {}},
        {"define dropped in dialogue",
         TextCodes::Defines,
         "Welcome, %PCName the %PCRace.",
         "Bienvenue, %PCName.",
         {CodeFault::DefineMissing, "%PCRace"}},
        {"a define followed by letters", TextCodes::Defines, "Two %PCRaces", "Deux %PCRace", {}},
        {"a repeated define kept once", TextCodes::Defines, "%Name and %Name", "%Name", {}},
        {"a define of another marker",
         TextCodes::ScriptText,
         "Hi ^Name",
         "Salut %Name",
         {CodeFault::DefineMissing, "^Name"}},
        {"next rank",
         TextCodes::Defines,
         "You are now %NextPCRank.",
         "Vous \xEAtes %Rank.",
         {CodeFault::DefineMissing, "%NextPCRank"}},
        {"no format codes in dialogue",
         TextCodes::Defines,
         "%d coins",
         "des pi\xE8"
         "ces",
         {CodeFault::DefineMissing, "%d"}},
        {"a percent in prose", TextCodes::Defines, "A 50% chance", "Une chance sur deux", {}},
        {"button define",
         TextCodes::ScriptText,
         "Ask %Name",
         "Demander",
         {CodeFault::DefineMissing, "%Name"}},
        {"nothing for a description", TextCodes::None, "%PCName", "", {}},
    };
    for (const Case& c : cases) {
        // The English text goes first: swapping the two would turn a missing code into an added
        // one. EXPECT_EQ lets the loop go on after a failure, and the row's `what` tells which one
        // failed.
        EXPECT_EQ(keptCodesVerdict(c.codes, c.english, c.translation), c.verdict) << c.what;
    }
}

} // namespace
} // namespace tradorel
