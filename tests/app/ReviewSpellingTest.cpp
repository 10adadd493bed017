#include "app/AppState.h"
#include "app/ReviewPage.h"
#include "app/WordVerdicts.h"
#include "support/HomeFixture.h"
#include "support/PluginBuilder.h"
#include "support/SpellingDictionary.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

TEST(ReviewPage, MarksTheUnknownWordsOfTheFrenchNames) {
    test::TempDir folder;
    SpellChecker spelling(test::writeSpellingDictionary(folder.path()), folder / "Mots.txt");
    // The page reads the dictionaries of a home of its own.
    const test::HomeFixture home;
    AppState state = home.state();
    state.plugin.lists[5] = {{Marker::Edited, "helm", "Iron Helm", "Epee de fer"},
                             {Marker::None, "boots", "Boots", "Boots"},
                             {Marker::Dictionary, "sword", "Sword",
                              "\xC9p\xE9"
                              "e de < fer"}};
    spelling.setKnownTexts(pluginFrenchNames(state));
    const std::string page = reviewPage(state, spelling);
    // "Epee" is a name of the plugin's, so known; an untranslated row is not checked.
    EXPECT_NE(page.find("<td class=\"vf\">Epee de fer</td>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"vf\">Boots</td>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"vf\">Épée de &lt; fer</td>"), std::string::npos);

    spelling.setKnownTexts({});
    const std::string checked = reviewPage(state, spelling);
    EXPECT_NE(checked.find("<td class=\"vf\"><span class=\"unknown\">Epee</span> de fer</td>"),
              std::string::npos);
    EXPECT_NE(checked.find("<td class=\"vf\">Boots</td>"), std::string::npos);
}

// The verdicts kept per word are the checker's, a word met again as the first time.
TEST(WordVerdicts, GiveTheCheckersVerdicts) {
    test::TempDir folder;
    SpellChecker spelling(test::writeSpellingDictionary(folder.path()), folder / "Mots.txt");
    WordVerdicts verdicts(spelling);
    for (const std::string_view text : {"Epee de fer", "de fer Epee Epee",
                                        "\xC9p\xE9"
                                        "e de < fer",
                                        "", "Epee"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(verdicts.unknownWords(text), spelling.unknownWords(text));
        EXPECT_EQ(verdicts.unknownWords(text), spelling.unknownWords(text));
    }
    const SpellChecker withoutDictionary;
    WordVerdicts none(withoutDictionary);
    EXPECT_TRUE(none.unknownWords("Epee").empty());
}

} // namespace
} // namespace tradorel
