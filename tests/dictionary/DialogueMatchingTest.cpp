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

RecordStore dialogueOf(const std::vector<Topic>& topics) {
    PluginBuilder plugin;
    for (const Topic& topic : topics) {
        plugin.topic(topic.name);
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

// Topics made by copy hold the same INAMs in the same order: each French topic is matched once,
// by what a translation leaves of its lines (the speaker here), then by rank in file order.
TEST(DialogueMatching, CopiedTopicsAreMatchedOnceEachByTheirLinesThenByRank) {
    struct Copy {
        std::string name;
        std::string speaker;
    };
    const auto copies = [](const std::vector<Copy>& topics) {
        PluginBuilder plugin;
        for (const Copy& topic : topics) {
            plugin.topic(topic.name);
            for (const std::string line : {"1", "2"}) {
                plugin.record("INFO")
                    .text("INAM", line)
                    .text("ONAM", topic.speaker)
                    .sub("NAME", topic.name + " " + line);
            }
        }
        RecordStore store;
        EXPECT_FALSE(splitPlugin(plugin.bytes(), "built.esp", store));
        return store;
    };
    const auto matched = [](const RecordStore& english, const RecordStore& french) {
        const DialogueMatching matching(english, french);
        std::vector<std::string> names;
        for (std::size_t group = 0; group < matching.english().size(); ++group) {
            const DialogueGroup* counterpart = matching.counterpart(group);
            names.push_back(counterpart == nullptr ? "" : counterpart->name);
        }
        return names;
    };
    const RecordStore english = copies({{"a", "ann"}, {"b", "bob"}, {"c", "cid"}});
    EXPECT_EQ(matched(english, copies({{"B", "bob"}, {"C", "cid"}, {"A", "ann"}})),
              (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(matched(copies({{"a", "x"}, {"b", "x"}, {"c", "x"}}),
                      copies({{"A", "x"}, {"B", "x"}, {"C", "x"}})),
              (std::vector<std::string>{"A", "B", "C"}));
    // More copies in English than in French: the last one takes a French one again.
    EXPECT_EQ(matched(copies({{"a", "x"}, {"b", "x"}}), copies({{"A", "x"}})),
              (std::vector<std::string>{"A", "A"}));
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
