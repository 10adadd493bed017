/*
 * Tests how a text is split into words, and how the checker judges them, suggests corrections,
 * takes in the plugin's names and keeps a personal list. Literals are written in UTF-8 and go
 * through cp1252(), because the checker works on Windows-1252 bytes and its offsets count those
 * bytes. The fixture tests write a dictionary and a list path into a temporary folder of their
 * own, so a word learnt by one test can't reach another. The last test needs an installed French
 * dictionary and skips itself when there is none.
 */
#include "app/SpellChecker.h"

#include "format/Cp1252.h"
#include "support/HomeFixture.h"
#include "support/SpellingDictionary.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

// value() takes the conversion as done, so a literal given here must hold only characters that
// Windows-1252 has, as it does œ and the curly apostrophe.
std::string cp1252(std::string_view utf8) {
    return utf8ToCp1252(utf8).value();
}

// The words of a text, as UTF-8.
std::vector<std::string> words(std::string_view utf8Text) {
    // The spans count Windows-1252 bytes, so each word is cut from the converted text and turned
    // back to UTF-8 afterwards. Cutting the UTF-8 text with the same offsets would go wrong after
    // the first accented letter.
    const std::string text = cp1252(utf8Text);
    std::vector<std::string> found;
    for (const WordSpan& word : wordsOf(text)) {
        found.push_back(cp1252ToUtf8(text.substr(word.offset, word.length)));
    }
    return found;
}

TEST(SpellChecker, WordsAreRunsOfLettersJoinedByApostrophesAndHyphens) {
    // Straight and curly apostrophes both join letters, so "d’Ald’ruhn" stays one word with its
    // elided "d" in front.
    EXPECT_EQ(words("L'épée de fer, peut-être ; d’Ald’ruhn."),
              (std::vector<std::string>{"L'épée", "de", "fer", "peut-être", "d’Ald’ruhn"}));
    // A joining sign counts only with a letter on both sides: the lone hyphen, the quotes around
    // "garde" and the hyphen before "le" are all left out.
    EXPECT_EQ(words("Œuvre - 'garde' -le"), (std::vector<std::string>{"Œuvre", "garde", "le"}));
}

TEST(SpellChecker, NumbersVariablesAndMarkupAreNoWords) {
    // From "A1_Sleepers" only "Sleepers" remains, the part with a digit being dropped. "%PCName"
    // goes as a whole, and a tag takes its attributes with it, so neither ALIGN nor LEFT is a
    // word.
    EXPECT_EQ(words("A1_Sleepers 10 fois, %PCName <DIV ALIGN=\"LEFT\">Bonjour<BR>toi"),
              (std::vector<std::string>{"Sleepers", "fois", "Bonjour", "toi"}));
    // A "<" that no ">" closes starts no tag; otherwise the "b" after it would be lost.
    EXPECT_EQ(words("a < b"), (std::vector<std::string>{"a", "b"}));
}

TEST(SpellChecker, WordsAreOffsetsInTheText) {
    // In Windows-1252 "é" is one byte, the comma is at 1 and the space at 2, so "là" starts at 3
    // with length 2. In UTF-8 it would start at 4.
    EXPECT_EQ(wordsOf(cp1252("é, là")), (std::vector<WordSpan>{{0, 1}, {3, 2}}));
}

class SpellCheckerTest : public ::testing::Test {
  protected:
    // Declared first because the two paths below are built from it, and members are initialised in
    // the order of their declaration.
    test::TempDir folder;
    std::filesystem::path dictionary = test::writeSpellingDictionary(folder / "hunspell");
    // Only the path is set here. A test that needs something at that place makes it itself.
    std::filesystem::path list = folder / "dataextra" / "Mots.txt";
};

TEST_F(SpellCheckerTest, KnowsTheDictionarysWordsInWindows1252) {
    const SpellChecker checker(dictionary, list);
    ASSERT_TRUE(checker.available());
    EXPECT_TRUE(checker.isKnown(cp1252("épée")));
    // A capital at the start doesn't make a known word unknown, even when it is accented.
    EXPECT_TRUE(checker.isKnown(cp1252("Épée")));
    EXPECT_TRUE(checker.isKnown(cp1252("œuvre")));
    EXPECT_FALSE(checker.isKnown(cp1252("épé")));
    const std::string text = cp1252("Le chevalir de la maizon");
    // "Le " takes 3 bytes, so "chevalir" is at 3 with 8 letters; "maizon" follows "de la " at 18
    // with 6 letters.
    EXPECT_EQ(checker.unknownWords(text), (std::vector<WordSpan>{{3, 8}, {18, 6}}));
}

TEST_F(SpellCheckerTest, SuggestsInWindows1252) {
    const SpellChecker checker(dictionary, list);
    const std::vector<std::string> offered = checker.suggestions(cp1252("épé"));
    // Stops the test here if nothing is offered, since front() on an empty vector is undefined.
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), cp1252("épée"));
    EXPECT_EQ(checker.suggestions("chevalir").front(), "chevalier");
}

TEST_F(SpellCheckerTest, KnowsTheNamesItIsGivenLetterCaseAside) {
    SpellChecker checker(dictionary, list);
    const std::string names[] = {cp1252("Seyda Neen"), "Ald'ruhn", "Vivec-Ville"};
    checker.setKnownTexts({names[0], names[1], names[2]});
    // "d’Ald’ruhn" is known with curly apostrophes though the name was given with a straight one,
    // and "Vivec" is known from the hyphenated "Vivec-Ville".
    EXPECT_TRUE(
        checker.unknownWords(cp1252("SEYDA NEEN, d’Ald’ruhn, Vivec et Vivec-Ville")).size() ==
        1); // "et" only
    // Each call replaces the names given before, so an empty list forgets them.
    checker.setKnownTexts({});
    EXPECT_FALSE(checker.isKnown("Seyda"));
}

// Only the proper nouns of the names are taken as known: a typo stored in another word of a
// name is underlined wherever it comes again.
TEST_F(SpellCheckerTest, OnlyTheCapitalisedWordsOfTheNamesAreKnown) {
    SpellChecker checker(dictionary, list);
    checker.setKnownTexts(
        {"Grande armurie de Vivec", "Maison-forte d'Indoril", cp1252("Épée-Lune")});
    struct Case {
        std::string word;
        bool known;
    };
    // A hyphenated name is known whole and by its capitalised parts: "Épée-Lune" gives "Lune", but
    // "Maison-forte" doesn't give "forte". An elided word in front is set aside, so "d'Indoril" in
    // a name makes "Indoril" known, and "qu'Indoril" with it. "qu'armurie" stays unknown because
    // "armurie" itself is.
    const Case cases[] = {
        {"armurie", false},
        {"Vivec", true},
        {"Indoril", true},
        {"Maison-forte", true},
        {"forte", false},
        {cp1252("Épée-Lune"), true},
        {"Lune", true},
        // After an elided word, "qu'" among them.
        {"qu'Indoril", true},
        {"qu'armurie", false},
        {"jusqu'Indoril", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checker.isKnown(c.word), c.known) << c.word;
    }
}

TEST_F(SpellCheckerTest, WritesThePersonalListInUtf8AndReadsItBack) {
    {
        // This checker lives only in the inner block, so the one built below can know the words
        // only by reading the file.
        SpellChecker checker(dictionary, list);
        EXPECT_FALSE(checker.isKnown(cp1252("Télvanni")));
        EXPECT_EQ(checker.addToPersonalList(cp1252("Télvanni")), std::nullopt);
        EXPECT_EQ(checker.addToPersonalList("gros"), std::nullopt);
        // "gros" is already in the list and letter case doesn't count, so the call succeeds
        // without adding a line.
        EXPECT_EQ(checker.addToPersonalList("Gros"), std::nullopt); // once
        EXPECT_TRUE(checker.isKnown(cp1252("Télvanni")));
    }
    EXPECT_EQ(test::readFile(list), "Télvanni\ngros\n");
    const SpellChecker again(dictionary, list);
    // The word was added as "Télvanni"; the capital É shows that case is set aside for accented
    // letters too.
    EXPECT_TRUE(again.isKnown(cp1252("TÉLVANNI")));
    EXPECT_TRUE(again.isKnown("gros"));
}

TEST_F(SpellCheckerTest, AListThatCannotBeWrittenSaysWhyAndTheWordStaysKnown) {
    std::filesystem::create_directories(list); // a folder where the file should be
    SpellChecker checker(dictionary, list);
    // The word is taken as known before or despite the failed write, so the user isn't shown it as
    // unknown again while this checker lives.
    const std::optional<Error> error = checker.addToPersonalList("dwemer");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind, ErrorKind::CannotWrite);
    EXPECT_TRUE(checker.isKnown("dwemer"));
}

TEST_F(SpellCheckerTest, WithoutDictionaryEveryWordIsKnown) {
    // With no dictionary at the path the checker is still built, but it answers that every word is
    // known. A text is then shown with nothing marked, instead of with every word marked.
    const SpellChecker checker(folder / "missing" / "fr_FR", list);
    EXPECT_FALSE(checker.available());
    EXPECT_TRUE(checker.isKnown("zzqx"));
    EXPECT_TRUE(checker.unknownWords("zzqx wwv").empty());
    EXPECT_TRUE(checker.suggestions("zzqx").empty());
    EXPECT_FALSE(SpellChecker().available());
}

TEST_F(SpellCheckerTest, KnowsTheFrenchNamesOfTheTranslatedRowsOnly) {
    AppState state;
    // The second row has French text, but its marker is None, so its name is still the English one
    // and must not become known. The other two come out in row order.
    state.plugin.lists[0] = {{Marker::Dictionary, "a", "Balmora", "Balmorra"},
                             {Marker::None, "b", "Iron Helm", "Iron Helm"},
                             {Marker::Edited, "c", "Guard", "Garde de Fargoth"}};
    const std::vector<std::string_view> names = pluginFrenchNames(state);
    EXPECT_EQ(names, (std::vector<std::string_view>{"Balmorra", "Garde de Fargoth"}));
}

// Debian's dictionary, where hunspell-fr is installed: elisions, hyphens and capitals of the
// texts of the game.
TEST(SpellCheckerFrench, ReadsFrenchAsTheGameWritesIt) {
    // The empty path stands for no personal list, so only the installed dictionary decides.
    const SpellChecker checker(kFrenchDictionary, {});
    if (!checker.available()) {
        GTEST_SKIP() << "hunspell-fr is not installed";
    }
    const std::string text =
        cp1252("L'épée d’Ald'ruhn, peut-être ; qu'il VIENNE. Jusqu'à l'œuvre, c'est-à-dire.");
    std::vector<std::string> unknown;
    for (const WordSpan& word : checker.unknownWords(text)) {
        unknown.push_back(cp1252ToUtf8(text.substr(word.offset, word.length)));
    }
    // The name is reported with its elided "d’" and with its two kinds of apostrophe as they were
    // written. The elisions, the word in capitals and "c'est-à-dire" must all pass.
    EXPECT_EQ(unknown, std::vector<std::string>{"d’Ald'ruhn"});
}

} // namespace
} // namespace tradorel
