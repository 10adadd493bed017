#include "translation/TopicLinks.h"

#include "support/HomeFixture.h"
#include "translation/LoadPlugin.h"
#include "translation/TextEntries.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

// A line that mentions the topic "nets" filled to `length` bytes: with " (filets)" appended it
// is 9 bytes longer.
std::string lineOf(std::size_t length) {
    const std::string start = "Mind the nets";
    return start + std::string(length - start.size(), '.');
}

// The game shows 512 bytes of a response: a line the topic names fill to exactly 512 gets them,
// one that would take 513 keeps its text and is reported.
TEST(LinkTopics, AResponseTakesItsTopicsUpToExactly512Bytes) {
    for (const auto& [length, linked] : {std::pair{503u, true}, std::pair{504u, false}}) {
        SCOPED_TRACE(length);
        test::HomeFixture fixture;
        fixture.dictionary("Dialdata.dat", {{"nets", "filets"}});
        test::PluginBuilder plugin;
        plugin.topic("nets");
        plugin.line("line_1").sub("NAME", lineOf(length));
        AppState state = fixture.state();
        ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));
        const TopicLinkOutcome outcome = linkTopics(state);
        EXPECT_EQ(outcome.linked, linked ? 1 : 0);
        EXPECT_EQ(outcome.notices.size(), linked ? 0u : 1u);
        const std::vector<TextEntry> lines =
            textEntriesOf(state, longTextKind(TextEntries::Responses));
        ASSERT_EQ(lines.size(), 1u);
        const std::string expected = linked ? lineOf(length) + " (filets)" : lineOf(length);
        EXPECT_EQ(entryText(state, lines[0]), expected);
        EXPECT_EQ(expected.size(), linked ? 512u : length);
    }
}

// Only lines still in English are given topic names: a line the load translated keeps its text,
// even when it names none of the topics its English text mentioned.
TEST(LinkTopics, ALineAlreadyTranslatedIsLeftAlone) {
    test::HomeFixture fixture;
    fixture.dictionary("Dialdata.dat", {{"nets", "filets"}});
    test::DatBuilder()
        .triple("nets/line_1", "Mind the nets.", "Attention.")
        .writeTo(fixture.home / "data" / "Txtinfodata.dat");
    test::PluginBuilder plugin;
    plugin.topic("nets");
    plugin.line("line_1").sub("NAME", "Mind the nets.");
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));
    const std::vector<TextEntry> lines = textEntriesOf(state, longTextKind(TextEntries::Responses));
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(entryText(state, lines[0]), "Attention.");
    const TopicLinkOutcome outcome = linkTopics(state);
    EXPECT_EQ(outcome.linked, 0);
    EXPECT_EQ(entryText(state, lines[0]), "Attention.");
}

} // namespace
} // namespace tradorel
