/*
 * Builds small English and French plugins in memory, splits them into record stores and checks
 * which French topic and line each English one is paired with. The first two tests go through
 * matches, which flattens the pairing to a list of French names in the order of the English
 * topics. The last one asks for single lines and expects record numbers.
 */
#include "dictionary/DialogueMatching.h"

#include "format/PluginReader.h"
#include "support/PluginBuilder.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

using test::PluginBuilder;

struct Topic {
    std::string name;
    std::vector<std::string> lines; // INAMs
};

// Each DIAL is followed at once by its own INFO records. The INFO records built here don't name
// their topic, so their position alone ties them to it.
RecordStore dialogueOf(const std::vector<Topic>& topics) {
    PluginBuilder plugin;
    for (const Topic& topic : topics) {
        plugin.record("DIAL").text("NAME", topic.name).sub("DATA", std::string(1, '\0'));
        for (const std::string& line : topic.lines) {
            plugin.record("INFO").text("INAM", line).sub("NAME", "text of " + line);
        }
    }
    RecordStore store;
    EXPECT_FALSE(splitPlugin(plugin.bytes(), "built.esp", store));
    return store;
}

// The French name each English topic is matched with ("" for none).
std::vector<std::string> matches(const std::vector<Topic>& english,
                                 const std::vector<Topic>& french) {
    const RecordStore englishStore = dialogueOf(english);
    const RecordStore frenchStore = dialogueOf(french);
    const DialogueMatching matching(englishStore, frenchStore);
    std::vector<std::string> names;
    for (std::size_t group = 0; group < matching.english().size(); ++group) {
        const DialogueGroup* counterpart = matching.counterpart(group);
        // An unmatched topic adds an empty name, which keeps the later results lined up with their
        // English topics.
        names.push_back(counterpart == nullptr ? "" : counterpart->name);
    }
    return names;
}

// "lonely" and "seul" share only the widespread "100", yet they are paired because their whole
// line lists are equal.
TEST(DialogueMatching, FindsTheTopicHoldingTheSameLinesWhereAnIdSitsUnderSeveral) {
    // "100" sits under every topic, as one INAM may in a master.
    EXPECT_EQ(
        matches(
            {{"Sanguine", {"100", "101"}}, {"Unseen Wisdom", {"100", "102"}}, {"lonely", {"100"}}},
            {{"Sanguin", {"100", "101"}}, {"Sagesse cachee", {"100", "102"}}, {"seul", {"100"}}}),
        (std::vector<std::string>{"Sanguin", "Sagesse cachee", "seul"}));
}

TEST(DialogueMatching, TakesTheTopicSharingTheMostLinesButNeverOnASharedSingleLine) {
    // "grown" shares one line with A, three with B and two with C, so B wins. "renamed" shares
    // just "500" with D, but no other French topic holds that line, so one is enough.
    EXPECT_EQ(matches({{"grown", {"100", "103", "104"}},
                       {"alone", {"100", "999"}},
                       {"renamed", {"500"}},
                       {"kept", {"700"}}},
                      {{"A", {"100", "101"}},
                       {"B", {"100", "103", "104", "105"}},
                       {"C", {"100", "103"}},
                       {"D", {"500"}},
                       {"kept", {"701"}}}),
              // "alone" shares only "100", which three French topics hold: unmatched. "kept"
              // shares no line: matched by its name.
              (std::vector<std::string>{"B", "", "D", "kept"}));
}

TEST(DialogueMatching, MatchesLinesWithinTheMatchedTopic) {
    const RecordStore english = dialogueOf({{"one", {"1", "2"}}, {"two", {"2", "1"}}});
    const RecordStore french = dialogueOf({{"un", {"1", "2"}}, {"deux", {"2", "1"}}});
    const DialogueMatching matching(english, french);
    // "two"'s first line (INAM 2) is the French "deux"'s first line, record 5.
    EXPECT_EQ(matching.counterpartLine(1, 0), 5);
    EXPECT_EQ(matching.counterpartLine(0, 0), 2);
}

} // namespace
} // namespace tradorel
