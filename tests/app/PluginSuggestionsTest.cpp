/*
 * Checks the order of the remembered texts offered for a line of dialogue. A small plugin is built
 * and loaded into the state, its one response is taken as a text entry, and the suggestions for it
 * are resolved to their French texts.
 */
#include "app/PluginSuggestions.h"

#include "support/HomeFixture.h"
#include "translation/LoadPlugin.h"
#include "translation/TextEntries.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

using test::HomeFixture;
using test::PluginBuilder;

// A mod with one line of dialogue, which a new version changed by a word.
PluginBuilder oneLine(const std::string& line) {
    PluginBuilder plugin;
    plugin.topic("nets");
    plugin.line("fg_1").sub("NAME", line);
    return plugin;
}

TEST(PluginSuggestions, ARememberedTextOfTheSameKeyWithinAWordComesFirst) {
    HomeFixture fixture;
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(oneLine("My nets are torn again."))));
    const std::vector<TextEntry> lines = textEntriesOf(state, longTextKind(TextEntries::Responses));
    // Stops the test here if the count is wrong, since lines[0] is used from now on.
    ASSERT_EQ(lines.size(), 1u);
    DictionarySet dictionaries(state.paths);
    // The first text has the line's exact English under another key; the second has the line's own
    // key but lacks "again"; the third has an unknown kind and differs by its last character, and
    // is still offered.
    const PluginSuggestions suggestions(
        state, dictionaries, SuggestionsFor::Texts,
        {rememberedText("dialogue", "nets/fg_9", "My nets are torn again.", "Autre ligne"),
         rememberedText("dialogue", lines[0].key, "My nets are torn.",
                        "Mes filets sont "
                        "d\xE9\x63hir\xE9s."),
         rememberedText("nonsense", "x", "My nets are torn again!", "Sans sorte")});
    std::vector<std::string> french;
    for (const Suggestion& each : suggestions.forText(lines[0])) {
        const SuggestionCandidate& candidate = suggestions.texts().candidate(each.candidate);
        french.push_back(candidate.french);
        EXPECT_EQ(candidate.source, SuggestionSource::Memory);
    }
    // Its own key's earlier English first, though another text has the very same English.
    EXPECT_EQ(french, (std::vector<std::string>{"Mes filets sont d\xE9\x63hir\xE9s.", "Autre ligne",
                                                "Sans sorte"}));
    // Built for texts, the suggestions hold no candidates for names.
    EXPECT_TRUE(suggestions.names().size() == 0);
}

} // namespace
} // namespace tradorel
