/*
 * Checks the consistency report and the review page made from the same state. Rows are put
 * straight into the plugin's lists, with no plugin loaded; the report gathers the French names
 * given to one English name and notes where each comes from, and the page is searched for the HTML
 * that tells it. The last test follows the progress steps instead.
 */
#include "app/Consistency.h"

#include "app/ReviewPage.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

// Positions in plugin.lists of the two lists that the tests fill.
constexpr std::size_t kCreatures = 11;
constexpr std::size_t kMisc = 16;

// A name edited in the window, not saved yet, against the one the database kept; the
// database's placeholder and the rows without a French name are no names.
TEST(Consistency, ANameOfThePluginAgainstTheDatabase) {
    test::HomeFixture home;
    // The c after \xC9 is written \x63 because a hex escape takes in every hex digit that follows:
    // "\xC9c" would be read as one number too large for a char.
    home.externalDatabase({{"FFFF", "FFFF"},
                           {"Silt Strider", "\xC9\x63hassier"},
                           {"Guar", "Guar"},
                           {"Cup", "Tasse"}});
    AppState state = home.state();
    state.plugin.lists[kCreatures] = {
        {Marker::Edited, "strider", "Silt Strider", "\xC9\x63hassier des limons", 1},
        {Marker::External, "guar", "Guar", "Guar", 2},
        {Marker::None, "kagouti", "Kagouti", "Kagouti", 3}};
    state.plugin.lists[kMisc] = {{Marker::External, "cup", "Cup", "Tasse", 4},
                                 {Marker::Dictionary, "cup_2", "Cup", "Coupe", 5},
                                 {Marker::None, "fork", "Fork", "Fork", 6}};
    const ConsistencyReport report = consistencyOf(state);
    // Two names conflict: Silt Strider, whose edited row differs from the database, and Cup, which
    // has two French names within the plugin itself. Guar reads the same on both sides, and
    // Kagouti and Fork are unmarked rows.
    ASSERT_EQ(report.conflicts.size(), 2u);
    EXPECT_EQ(report.conflicts[0].english, "Silt Strider");
    ASSERT_EQ(report.conflicts[0].given.size(), 2u);
    EXPECT_EQ(report.conflicts[0].given[0].french, "\xC9\x63hassier des limons");
    EXPECT_EQ(report.conflicts[0].given[0].sources, kFromPlugin);
    EXPECT_EQ(report.conflicts[0].given[1].french, "\xC9\x63hassier");
    EXPECT_EQ(report.conflicts[0].given[1].sources, kFromDatabase);
    // "Tasse" is the plugin's and the database's.
    EXPECT_EQ(report.conflicts[1].english, "Cup");
    ASSERT_EQ(report.conflicts[1].given.size(), 2u);
    EXPECT_EQ(report.conflicts[1].given[0].french, "Tasse");
    // The sources are bit flags joined with |, so a French name found in both places is listed
    // once with both origins.
    EXPECT_EQ(report.conflicts[1].given[0].sources, kFromPlugin | kFromDatabase);
    EXPECT_EQ(report.conflicts[1].given[1].french, "Coupe");
    EXPECT_TRUE(report.missing.empty());

    const std::string page = reviewPage(state, SpellChecker());
    EXPECT_NE(page.find("<tr><td>Cup</td><td>Tasse <span class=\"context\">(plugin, base externe)"
                        "</span><br>Coupe <span class=\"context\">(plugin)</span></td></tr>"),
              std::string::npos)
        << page;
}

TEST(Consistency, NothingToTell) {
    test::HomeFixture home;
    AppState state = home.state();
    // A single French name for an English one cannot disagree with anything, so both sections of
    // the page must say that there is nothing to report.
    state.plugin.lists[kMisc] = {{Marker::Dictionary, "cup", "Cup", "Tasse", 1}};
    EXPECT_TRUE(consistencyOf(state).empty());
    const std::string page = reviewPage(state, SpellChecker());
    // The page is UTF-8, with ç as the two bytes C3 A7, while the rows of the first test hold É as
    // the single byte C9.
    EXPECT_NE(
        page.find("<h3>Noms VO traduits de plusieurs fa\xC3\xA7ons</h3>\n<p>Rien \xC3\xA0 "
                  "signaler.</p>\n<h3>Textes sans le nom VF de ce qu'ils nomment</h3>\n<p>Rien "
                  "\xC3\xA0 signaler.</p>\n"),
        std::string::npos)
        << page;
}

// The page's lines are reported as they are written, the last one with the count of all.
TEST(ReviewPage, ReportsTheLinesItWrites) {
    test::HomeFixture home;
    AppState state = home.state();
    state.plugin.lists[kMisc] = {{Marker::Dictionary, "cup", "Cup", "Tasse", 1},
                                 {Marker::None, "fork", "Fork", "Fork", 2}};
    std::vector<ProgressStep> steps;
    reviewPage(state, SpellChecker(), {},
               [&steps](const ProgressStep& step) { steps.push_back(step); });
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().phase, Phase::Reviewing);
    EXPECT_EQ(steps.back().i, 2);
    EXPECT_EQ(steps.back().n, 2);

    // Emptied so that the last step checked below belongs to the second run.
    steps.clear();
    reviewPage(state, SpellChecker(), {.leftOnly = true},
               [&steps](const ProgressStep& step) { steps.push_back(step); });
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().n, 1); // the fork alone
}

} // namespace
} // namespace tradorel
