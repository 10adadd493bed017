/*
 * Runs short scripts through the string scanner and compares the text, kind and condition of the
 * quoted strings, in order, with a table of expected ones. The scanner reports offsets and
 * lengths, which a helper turns back into text, so that a failure shows words. A second test
 * checks which scripts count as calling extended functions.
 */
#include "dictionary/ScriptSource.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace tradorel {
namespace {

using Kind = ScriptStringKind;
using Condition = ScriptCondition;

// The condition defaults to None, so that strings outside an if, elseif or while can leave it out.
struct Found {
    std::string text;
    Kind kind;
    Condition condition = Condition::None;
    bool operator==(const Found&) const = default;
};

void PrintTo(const Found& found, std::ostream* out) {
    *out << '"' << found.text << "\" kind " << static_cast<int>(found.kind) << " condition "
         << static_cast<int>(found.condition);
}

std::vector<Found> scanned(std::string_view source) {
    std::vector<Found> found;
    for (const ScriptString& string : scanScriptStrings(source)) {
        // Cutting the text at the reported place makes a wrong offset or length fail as a wrong
        // text.
        found.push_back({std::string(source.substr(string.offset, string.length)), string.kind,
                         string.condition});
    }
    return found;
}

// The place after the word matters too: MessageBox's first string is the message, later ones are
// buttons, even past a variable. A condition ends with its line, so "Vivec" after the while line
// has none.
TEST(ScriptSource, TellsEachStringsKindFromTheFunctionBeforeIt) {
    struct Case {
        std::string source;
        std::vector<Found> strings;
    } cases[] = {
        {"MessageBox \"Sure?\" count \"Yes\" \"No\"",
         {{"Sure?", Kind::Message}, {"Yes", Kind::Button}, {"No", Kind::Button}}},
        {"\"fargoth\"->Say \"a.mp3\" \"My ring!\"",
         {{"fargoth", Kind::Actor}, {"a.mp3", Kind::SaySound}, {"My ring!", Kind::SaySubtitle}}},
        {"Choice \"Yes\" 1 \"No\" 2", {{"Yes", Kind::Choice}, {"No", Kind::Choice}}},
        {"addtopic \"nets\"", {{"nets", Kind::Topic}}},
        {"AIEscortCell \"guide\" \"Vivec\" 0 0 0 0",
         {{"guide", Kind::CellName}, {"Vivec", Kind::CellName}}},
        {"Journal \"fg_nets\" 10 ; COC \"Vivec\"", {{"fg_nets", Kind::Argument}}},
        {"; MessageBox \"commented out\"", {}},
        {"MessageBox \"a;b\" \"open", {{"a;b", Kind::Message}}},
        {"if ( GetPCCell \"Vos\" == 1 )\r\nelseif ( \"npc\"->GetItemCount \"gold\" > 1 )\r\n"
         "while ( GetJournalIndex \"q\" < 5 )\r\nPositionCell 0 0 0 0 \"Vivec\"",
         {{"Vos", Kind::CellName, Condition::If},
          {"npc", Kind::Actor, Condition::ElseIf},
          {"gold", Kind::Argument, Condition::ElseIf},
          {"q", Kind::Argument, Condition::While},
          {"Vivec", Kind::CellName}}},
        {"endif \"x\"\nifx \"y\"", {{"x", Kind::Argument}, {"y", Kind::Argument}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scanned(c.source), c.strings) << c.source;
    }
}

// Letter case is ignored, and the name may come late in the line, as in "set a to xGetValue".
TEST(ScriptSource, KnowsTheExtendedCompilersFunctions) {
    EXPECT_TRUE(callsExtendedFunctions("setx ref to xGetRef"));
    EXPECT_TRUE(callsExtendedFunctions("IFX ( a ) label"));
    EXPECT_TRUE(callsExtendedFunctions("set a to xGetValue"));
    // A variable named XPos, a word in quotes or in a comment call nothing.
    EXPECT_FALSE(callsExtendedFunctions("set XPos to 1\nMessageBox \"xGetRef\" ; xGetRef"));
}

} // namespace
} // namespace tradorel
