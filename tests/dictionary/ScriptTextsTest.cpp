#include "dictionary/ScriptTexts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tradorel {
namespace {

std::vector<std::string> textsOf(std::string_view source) {
    std::vector<std::string> texts;
    for (const ScriptString& text : scriptTexts(source)) {
        texts.emplace_back(source.substr(text.offset, text.length));
    }
    return texts;
}

TEST(ScriptTexts, AreTheStringsAPlayerReads) {
    struct Case {
        std::string source;
        std::vector<std::string> texts;
    } cases[] = {
        // A message box: the message, then its buttons.
        {"MessageBox \"Craft what?\" \"Bow\" \"Arrows\" \"Nothing\"",
         {"Craft what?", "Bow", "Arrows", "Nothing"}},
        // Its variables are no texts.
        {"MessageBox \"You have %g nets.\" nets \"Ok\"", {"You have %g nets.", "Ok"}},
        // Choices of a dialogue result, each with its number.
        {"Choice \"Yes, gladly.\" 1 \"No.\" 2", {"Yes, gladly.", "No."}},
        // Say: the sound file, then the subtitle.
        {"Say \"Vo\\d\\m\\hlo_dm001.mp3\" \"Welcome, outlander.\"", {"Welcome, outlander."}},
        // An actor before "->" names who speaks.
        {"\"fargoth\"->Say \"Vo\\fargoth.mp3\" \"My ring!\"", {"My ring!"}},
        {"\"fargoth\" -> MessageBox \"Thanks!\"", {"Thanks!"}},
        // An actor quoted after the word names who acts, and is no text either.
        {"MessageBox \"Done.\" \"fargoth\"->Disable", {"Done."}},
        {"Say \"a.mp3\" \"Bye.\" \"fargoth\" -> Say \"b.mp3\" \"Hi.\"", {"Bye.", "Hi."}},
        // A comment quotes nothing, even on a line that shows a message.
        {"MessageBox \"Done.\" ; \"not this\"", {"Done."}},
        {"; MessageBox \"commented out\"", {}},
        // A ';' inside quotes is text.
        {"MessageBox \"Wait; listen.\"", {"Wait; listen."}},
        // Only the strings after the word.
        {"if ( GetJournalIndex \"fg_quest\" >= 10 ) MessageBox \"Found.\"", {"Found."}},
        // Empty strings are none.
        {"MessageBox \"\" \"Ok\"", {"Ok"}},
        {"Say \"a.mp3\" \"\"", {}},
        // Letter case is ignored; words are whole.
        {"messagebox \"lower\"\nCHOICE \"upper\" 1", {"lower", "upper"}},
        {"MessageBoxes \"no\"\nSayDone \"no\"\nmyChoice \"no\"", {}},
        // Lines end at LF; each line starts anew.
        {"MessageBox \"one\"\r\nPlaySound \"two\"\r\nSay \"x.wav\" \"three\"\r\n",
         {"one", "three"}},
        // A quote left open quotes nothing.
        {"MessageBox \"closed\" \"open", {"closed"}},
        // Other functions quote names, not texts.
        {"AddTopic \"fishing nets\"\nPositionCell 0 0 0 0 \"Balmora\"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textsOf(c.source), c.texts) << c.source;
    }
}

TEST(ScriptTexts, GiveTheirPositionBetweenTheQuotes) {
    const std::string source = "Begin s\nMessageBox \"Hi\" \"Ok\"\nEnd";
    const std::vector<ScriptString> texts = scriptTexts(source);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0],
              (ScriptString{.offset = 20, .length = 2, .kind = ScriptStringKind::Message}));
    EXPECT_EQ(texts[1],
              (ScriptString{.offset = 25, .length = 2, .kind = ScriptStringKind::Button}));
}

TEST(ScriptTexts, RefuseQuotesLineBreaksAndControlBytes) {
    EXPECT_EQ(badScriptTextByte("Bonjour, \xE9tranger !"), std::nullopt);
    EXPECT_EQ(badScriptTextByte("Il dit \"non\""), 7u);
    EXPECT_EQ(badScriptTextByte("deux\nlignes"), 4u);
    EXPECT_EQ(badScriptTextByte(std::string("a\0b", 3)), 1u);
    EXPECT_EQ(badScriptTextByte("tab\there"), 3u);
}

TEST(ScriptTexts, KeysAreTheRecordKeyAndTheRank) {
    EXPECT_EQ(scriptTextKey("fg_nets_script", 2), "fg_nets_script#2");
    EXPECT_EQ(scriptTextKey("fishing nets/fg_1", 1), "fishing nets/fg_1#1");
}

} // namespace
} // namespace tradorel
