/*
 * Checks how English texts are cut into words, scored against each other, marked where they
 * differ, and ranked as suggestions for a translation. Small hand-made indexes pin down the exact
 * scores and the order of the answers. The random tests then use the plain scan over the
 * candidates as the reference: for the same query and limits, the index must answer exactly as the
 * scan does. Their generators differ in text length, repeated words and closeness to a candidate.
 */
#include "dictionary/Suggestions.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace tradorel {
namespace {

// Spans are byte positions, so they must be read against the text they were made from; another
// text would give wrong words, or throw where a span begins past its end.
std::vector<std::string> spanTexts(std::string_view text, const std::vector<TextSpan>& spans) {
    std::vector<std::string> texts;
    for (const TextSpan& span : spans) {
        texts.emplace_back(text.substr(span.begin, span.size));
    }
    return texts;
}

TEST(SuggestionWords, WordsAreRunsOfLettersAndEachMarkAlone) {
    const std::string text = "You can't go, outlander!  \xC9lan   n'est pas 42.";
    // An apostrophe between letters stays in its word, digits form a word, and the run of three
    // spaces yields nothing. The \xC9 is a one-byte E acute.
    EXPECT_EQ(spanTexts(text, comparedWords(text)),
              (std::vector<std::string>{"You", "can't", "go", ",", "outlander", "!", "\xC9lan",
                                        "n'est", "pas", "42", "."}));
    EXPECT_TRUE(comparedWords("   ").empty());
}

TEST(SuggestionWords, UtfEightCharactersAreCutAndFoldedAsTheirCodePageOnes) {
    // \xC3\x89: E acute, \xC3\xA9: e acute, \xE2\x80\x99: the curly apostrophe (a Windows-1252
    // one), \xE2\x80\xA6: the ellipsis (a mark), \xE2\x98\x85: a star the code page lacks (a
    // letter), \xFF: a byte that starts no character (a mark).
    const std::string text = "\xC3\x89t\xC3\xA9 l\xE2\x80\x99\xC3\xA9t\xC3\xA9\xE2\x80\xA6 "
                             "Gull\xE2\x98\x85Rock \xFF!";
    // A span covers whole characters, however many bytes they take: "l'ete" with its accents and
    // curly apostrophe is one word of 9 bytes (1 + 3 + 2 + 1 + 2).
    EXPECT_EQ(spanTexts(text, comparedWords(text, TextEncoding::Utf8)),
              (std::vector<std::string>{"\xC3\x89t\xC3\xA9", "l\xE2\x80\x99\xC3\xA9t\xC3\xA9",
                                        "\xE2\x80\xA6", "Gull\xE2\x98\x85Rock", "\xFF", "!"}));
    // Only the case of the accented first letter differs, so the score is 99, as for plain
    // letters.
    EXPECT_EQ(
        similarityScore("\xC3\x89t\xC3\xA9 chaud", "\xC3\xA9t\xC3\xA9 chaud", TextEncoding::Utf8),
        99);
    EXPECT_EQ(spanTexts("Go to V\xC3\xA9vec now",
                        differingWords("Go to Balmora now", "Go to V\xC3\xA9vec now",
                                       TextEncoding::Utf8)),
              (std::vector<std::string>{"V\xC3\xA9vec"}));

    const SuggestionIndex index({{"\xC3\x89t\xC3\xA9 \xE2\x98\x85 chaud", "Hot summer", {}, 0, {}}},
                                TextEncoding::Utf8);
    const std::vector<Suggestion> found =
        index.suggest({"\xC3\xA9t\xC3\xA9 \xE2\x98\x85 froid", 0, {}, false}, {.minimumScore = 50});
    ASSERT_EQ(found.size(), 1u);
    // Two of the three words match, the lone star being one of them: 2 / 3 is 66.7 %, rounded down
    // to 66.
    EXPECT_EQ(found[0].score, 66);
    // The span lies in the candidate's English and counts bytes: 5 for the first word, 3 for the
    // star and 2 spaces put "chaud" at 10.
    EXPECT_EQ(found[0].differing, (std::vector<TextSpan>{{10, 5}}));
}

// The score is the number of words matched in the same order, as a percentage of the longer text's
// words, rounded down: 6 of 7 gives 85. Reversing five words leaves only one in order, hence 20.
// 100 is kept for identical texts; a difference in spaces or letter case alone costs one point. An
// empty text scores 0, even against another empty one.
TEST(SuggestionScore, ScoresCountWordsOfTheLongerText) {
    struct Case {
        std::string english;
        std::string other;
        int score;
    };
    const std::vector<Case> cases = {
        {"The same text.", "The same text.", 100},
        {"The same text.", "The  same text.", 99},                              // spaces alone
        {"The same text.", "the same TEXT.", 99},                               // letter case alone
        {"You cannot build a yurt here.", "You cannot build a tent here.", 85}, // 1 of 7
        {"Back", "Back.", 50},                                                  // 1 of 2
        {"Iron Sword", "Iron Longsword", 50},
        {"one two three four five", "one two four five", 80}, // a word dropped
        {"one two three four five", "five four three two one", 20},
        {"Hello", "Goodbye", 0},
        {"", "", 0},
        {"", "Word", 0},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(similarityScore(each.english, each.other), each.score)
            << each.english << " / " << each.other;
    }
}

// The marks go on the second text only. A word that the first text has and the second lacks leaves
// nothing to mark, so the list can be empty although the texts differ. Letter case alone marks
// nothing.
TEST(SuggestionHighlight, TheWordsOfTheSuggestionNotInTheTextAreMarked) {
    struct Case {
        std::string english;
        std::string other;
        std::vector<std::string> differing;
    };
    const std::vector<Case> cases = {
        {"You cannot build a yurt here.", "You cannot build a tent here.", {"tent"}},
        {"one two three", "one two three four", {"four"}},
        {"one two three four", "one three four", {}}, // only a word missing
        {"Bring me the ring", "bring me the RING", {}},
        {"Go to Balmora now", "Go to Vivec, now", {"Vivec", ","}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(spanTexts(each.other, differingWords(each.english, each.other)), each.differing)
            << each.english << " / " << each.other;
    }
}

// The defaults fit the tests where source, kind or key play no part: kind 0 and an empty key.
SuggestionCandidate candidate(std::string english, std::string french,
                              SuggestionSource source = SuggestionSource::TextDictionary,
                              int kind = 0, std::string key = {}) {
    return {std::move(english), std::move(french), source, kind, std::move(key)};
}

// A suggestion only refers to its candidate, so it must be looked up in the index that produced
// it.
std::vector<std::string> frenchOf(const SuggestionIndex& index,
                                  const std::vector<Suggestion>& suggestions) {
    std::vector<std::string> french;
    for (const Suggestion& each : suggestions) {
        french.push_back(index.candidate(each.candidate).french);
    }
    return french;
}

TEST(SuggestionRanking, BestFirstAndTiesBySameKindThenSource) {
    // The candidates are listed out of order, so that the expected order can't come from their
    // positions. The "exacte memoire" pair stands twice, to show that a repeat is dropped.
    const SuggestionIndex index({
        candidate("You cannot build a tent here.", "tente", SuggestionSource::PluginText, 1),
        candidate("You cannot build a yurt here.", "exacte plugin", SuggestionSource::PluginText),
        candidate("You cannot build a yurt here.", "exacte memoire", SuggestionSource::Memory),
        candidate("You cannot build a fire here.", "feu", SuggestionSource::Memory, 0),
        candidate("You can build a tent.", "loin"),
        candidate("Nothing alike at all.", "rien"),
        candidate("You cannot build a yurt here.", "exacte memoire", SuggestionSource::Memory),
    });
    // The last member is false: the kind only ranks equal scores, and "tente" of kind 1 still
    // appears, after "feu" of kind 0.
    const SuggestionQuery query{"You cannot build a yurt here.", 0, "", false};
    const std::vector<Suggestion> suggestions = index.suggest(query);
    // The same English first (the memory before the plugin), then 85 % of the query's kind
    // before 85 % of another; 60 % ("loin") and below are dropped; the repeated pair is given once.
    EXPECT_EQ(frenchOf(index, suggestions),
              (std::vector<std::string>{"exacte memoire", "exacte plugin", "feu", "tente"}));
    EXPECT_EQ(suggestions[0].score, 100);
    EXPECT_EQ(suggestions[2].score, 85);
    // "loin" shares "You", "build", "a" and the full stop with the query, 4 words of 7 or 57 %, so
    // a minimum of 50 lets it in. "rien" shares only the full stop, 1 of 7, and stays out.
    EXPECT_EQ(
        frenchOf(index, index.suggest(query, {.minimumScore = 50, .count = 5})),
        (std::vector<std::string>{"exacte memoire", "exacte plugin", "feu", "tente", "loin"}));
    // The count cuts the list after ranking: four candidates reach 60, and the best two remain.
    EXPECT_EQ(frenchOf(index, index.suggest(query, {.minimumScore = 60, .count = 2})),
              (std::vector<std::string>{"exacte memoire", "exacte plugin"}));
    EXPECT_EQ(frenchOf(index, index.suggest(query, {.minimumScore = 100, .count = 5})),
              (std::vector<std::string>{"exacte memoire", "exacte plugin"}));
}

// With the query's key, "old french" (8 words of 9, 88 %) goes before an identical English text
// stored under another key. "two words" matches 6 of 9, 66 %, and comes last either way.
TEST(SuggestionRanking, ATextsEarlierEnglishComesFirstWithinOneWord) {
    const SuggestionIndex index({
        candidate("Bring the ring to Caius Cosades in Balmora.", "same elsewhere",
                  SuggestionSource::Memory, 2, "other"),
        candidate("Bring the ring to Caius Cosades in Vivec.", "old french",
                  SuggestionSource::TextDictionary, 2, "Topic/123"),
        candidate("Take the ring to Caius in Ebonheart.", "two words",
                  SuggestionSource::TextDictionary, 2, "Topic/456"),
    });
    const SuggestionQuery query{"Bring the ring to Caius Cosades in Balmora.", 2, "Topic/123"};
    EXPECT_EQ(frenchOf(index, index.suggest(query, {.minimumScore = 60, .count = 5})),
              (std::vector<std::string>{"old french", "same elsewhere", "two words"}));
    // The same text under a key that no candidate has: the order falls back to the scores 100, 88
    // and 66.
    const SuggestionQuery otherKey{query.english, 2, "Topic/999"};
    EXPECT_EQ(frenchOf(index, index.suggest(otherKey, {.minimumScore = 60, .count = 5})),
              (std::vector<std::string>{"same elsewhere", "old french", "two words"}));
}

// With the last member true, the kind is a filter and no longer a tie-break: the dagger of kind 5
// is left out although its English is identical, while kAnyKind passes for a query of kind 19.
TEST(SuggestionRanking, ANameSeesOnlyItsCategoryAndTheSourcesOfEveryKind) {
    const SuggestionIndex index({
        candidate("Iron Dagger", "Dague en fer", SuggestionSource::NameDictionary, 19),
        candidate("Iron Dagger", "Dague de fer (autre)", SuggestionSource::NameDictionary, 5),
        candidate("Iron Dagger", "Dague de fer (base)", SuggestionSource::ExternalDatabase,
                  kAnyKind),
    });
    const SuggestionQuery query{"Iron Dagger", 19, "", true};
    EXPECT_EQ(frenchOf(index, index.suggest(query)),
              (std::vector<std::string>{"Dague en fer", "Dague de fer (base)"}));
}

// Random texts over a small vocabulary, so that many share words.
std::string randomText(std::mt19937& random, int longest = 9) {
    static const char* const kWords[] = {"the", "ring",  "of",   "Balmora",  "you",   "cannot",
                                         "go",  "here",  ",",    ".",        "Vivec", "guard",
                                         "a",   "sword", "iron", "outlander"};
    // Between 1 and longest words, so longest must be at least 1: with 0 the modulo would divide
    // by zero.
    const int length = 1 + static_cast<int>(random() % static_cast<unsigned>(longest));
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += (i == 0 ? "" : " ") + std::string(kWords[random() % std::size(kWords)]);
    }
    return text;
}

TEST(SuggestionIndexTest, TheIndexGivesWhatAScanOfEveryCandidateGives) {
    // The fixed seed makes a failure come back on the next run of the same build.
    std::mt19937 random(7);
    std::vector<SuggestionCandidate> candidates;
    for (int i = 0; i < 1500; ++i) {
        // French texts repeat after 700 candidates and keys come from only 50, so repeated pairs
        // and key matches can occur. Kinds run from -1 to 2, while the queries below use 0 to 2.
        candidates.push_back(candidate(randomText(random), "fr" + std::to_string(i % 700),
                                       static_cast<SuggestionSource>(random() % 6),
                                       static_cast<int>(random() % 4) - 1,
                                       "k" + std::to_string(random() % 50)));
    }
    const SuggestionIndex index(candidates);
    int compared = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string english = randomText(random);
        const int kind = static_cast<int>(random() % 3);
        const std::string key = "k" + std::to_string(random() % 50);
        const SuggestionQuery query{english, kind, key, random() % 2 == 0};
        // The minimum runs from 1 to 100 and the count from 1 to 8, so both loose limits and very
        // tight ones are compared.
        const SuggestionLimits limits{.minimumScore = 1 + static_cast<int>(random() % 100),
                                      .count = 1 + static_cast<int>(random() % 8)};
        // The scan is the reference. Whole vectors are compared, so the order and the number of
        // suggestions must agree too, not just which candidates are found.
        const std::vector<Suggestion> scanned = index.suggestByScan(query, limits);
        ASSERT_EQ(index.suggest(query, limits), scanned)
            << english << " at " << limits.minimumScore;
        compared += static_cast<int>(scanned.size());
    }
    EXPECT_GT(compared, 500); // the comparison is not of empty answers
}

// Short names without a key, their words all different (found by the pairs of words they hold),
// some with words no candidate holds.
TEST(SuggestionIndexTest, ShortNamesGiveWhatTheScanGives) {
    std::mt19937 random(5);
    // Taking the first words of a shuffled list keeps them all different. The list has 15 words,
    // so most must not exceed 15, or words[i] would run past its end.
    const auto name = [&random](int most) {
        std::vector<std::string> words = {"Iron",  "Dagger", "of",    "the",  "Guard",
                                          "Vivec", "Ring",   "Sword", ",",    ":",
                                          "Upper", "Level",  "Mine",  "Cave", "Balmora"};
        std::shuffle(words.begin(), words.end(), random);
        const int length = 1 + static_cast<int>(random() % static_cast<unsigned>(most));
        std::string text;
        for (int i = 0; i < length; ++i) {
            // About one word in twelve is replaced by one outside the list; the position in its
            // name keeps two of them in one text different.
            text += (i == 0 ? "" : " ") +
                    (random() % 12 == 0 ? "Unheard" + std::to_string(i) : words[i]);
        }
        return text;
    };
    std::vector<SuggestionCandidate> candidates;
    for (int i = 0; i < 1500; ++i) {
        // Every fifth candidate comes from randomText, which can repeat a word, so the index also
        // holds texts unlike the queries.
        const std::string english = i % 5 == 0 ? randomText(random, 4) : name(9);
        candidates.push_back(candidate(english, "fr" + std::to_string(i % 500),
                                       static_cast<SuggestionSource>(random() % 6),
                                       static_cast<int>(random() % 3) - 1));
    }
    const SuggestionIndex index(candidates);
    int compared = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string english = name(6);
        const SuggestionQuery query{english, static_cast<int>(random() % 2), {}, i % 3 == 0};
        // The minimum starts at 40 here and goes up to 100.
        const SuggestionLimits limits{.minimumScore = 40 + static_cast<int>(random() % 61),
                                      .count = 1 + static_cast<int>(random() % 5)};
        const std::vector<Suggestion> scanned = index.suggestByScan(query, limits);
        ASSERT_EQ(index.suggest(query, limits), scanned)
            << english << " at " << limits.minimumScore;
        compared += static_cast<int>(scanned.size());
    }
    EXPECT_GT(compared, 300);
}

// A text with a few words changed, dropped or added, as a new version writes it.
std::string mutated(std::mt19937& random, std::string text) {
    const int changes = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < changes; ++i) {
        // The position may equal the size, where find simply gives npos; the + 1 also keeps the
        // modulo from dividing by zero on an empty text.
        const std::size_t at = random() % (text.size() + 1);
        // No space is found when the position falls in the last word; each case below has to allow
        // for that.
        const std::size_t space = text.find(' ', at);
        switch (random() % 3) {
        case 0:
            text.insert(space == std::string::npos ? text.size() : space, " added");
            break;
        case 1:
            if (space != std::string::npos) {
                const std::size_t next = text.find(' ', space + 1);
                // Removes the space and the word after it but leaves the next space, so words stay
                // one space apart: "a b c" cut at the first space becomes "a c". After the last
                // space, everything to the end goes.
                text.erase(space, next == std::string::npos ? std::string::npos : next - space);
            }
            break;
        default:
            text = text.substr(0, space == std::string::npos ? text.size() : space) + " other" +
                   (space == std::string::npos ? "" : text.substr(space));
        }
    }
    return text;
}

TEST(SuggestionIndexTest, LongTextsAndNearCopiesGiveWhatTheScanGives) {
    std::mt19937 random(11);
    std::vector<SuggestionCandidate> candidates;
    // Up to 150 words: more than one block of 64 in the comparison.
    for (int i = 0; i < 100; ++i) {
        // The 100 candidates share 40 keys, so each key belongs to two or three of them and a
        // query's key always finds some.
        candidates.push_back(candidate(randomText(random, 150), "fr" + std::to_string(i % 300),
                                       static_cast<SuggestionSource>(random() % 6), 0,
                                       "k" + std::to_string(i % 40)));
    }
    const SuggestionIndex index(candidates);
    for (int i = 0; i < 60; ++i) {
        // One query in four is a fresh random text. The others are a candidate with one to three
        // changes, which gives close matches even between long texts.
        const std::string english =
            i % 4 == 0 ? randomText(random, 150)
                       : mutated(random, candidates[random() % candidates.size()].english);
        const std::string key = "k" + std::to_string(random() % 40);
        const SuggestionQuery query{english, 0, key, false};
        const SuggestionLimits limits{.minimumScore = 30 + static_cast<int>(random() % 71),
                                      .count = 1 + static_cast<int>(random() % 5)};
        ASSERT_EQ(index.suggest(query, limits), index.suggestByScan(query, limits))
            << english << " at " << limits.minimumScore;
    }
}

} // namespace
} // namespace tradorel
