/*
 * Takes YAML message files through their whole path: recognised by name and folder, read into
 * entries, translated, written out and read back. Reading puts a file's text in both the english
 * and french fields of an entry; storing, filling or applying a dictionary then changes french,
 * and the writer outputs french. A French file read on its own therefore has its texts in english,
 * which is why many checks compare one document's english with another's french. The tests also
 * cover the guards on that path: unreadable files and translations that lose message arguments are
 * refused. Documents are often paired by index, so both sample files must keep the same keys in
 * the same order.
 */
#include "translation/LocalisationFile.h"

#include "format/DatFile.h"
#include "support/HomeFixture.h"
#include "support/PluginBuilder.h"
#include "translation/DocumentDictionary.h"
#include "translation/DocumentTranslation.h"
#include "translation/MessageArguments.h"
#include "translation/TextDocument.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

// \xC3\xA9 is e acute, \xE2\x80\x99 a right single quote, \xE2\x98\x85 a black star: any
// character, kept as UTF-8.
constexpr std::string_view kEnglish =
    "# The messages of the Gull Rock lighthouse\n"
    "daysLeft: \"{days, plural, one {# day left} other {# days left}}\"\n"
    "greeting: \"{sex, select, male {Welcome, sir} female {Welcome, madam} other {Welcome}}\"\n"
    "keeper: The keeper's log\n"
    "logEntry: |\n"
    "  First line of the log.\n"
    "  Second line, {name}.\n"
    "folded: >\n"
    "  A folded\n"
    "  paragraph.\n"
    "star: \"\xE2\x98\x85 Gull Rock\"\n";

// Holds the keys of kEnglish in the same order, and texts that keep its arguments, so the tests
// can pair the two by index. The star is deliberately equal in both, to be counted as identical
// and not as translated.
constexpr std::string_view kFrench =
    "daysLeft: \"{days, plural, one {# jour restant} other {# jours restants}}\"\n"
    "greeting: \"{sex, select, male {Bienvenue, monsieur} female {Bienvenue, madame} other "
    "{Bienvenue}}\"\n"
    "keeper: \"Le journal du gardien\"\n"
    "logEntry: |\n"
    "  Premi\xC3\xA8re ligne du journal.\n"
    "  Deuxi\xC3\xA8me ligne, {name}.\n"
    "folded: >\n"
    "  Un paragraphe\n"
    "  repli\xC3\xA9.\n"
    "star: \"\xE2\x98\x85 Gull Rock\"\n";

// Returns the registered object itself, not a copy, because the tests compare its address with the
// pointers the lookups return. The kind must exist, as the pointer is dereferenced unchecked.
const DocumentKind& l10n() {
    return *findDocumentKind("l10n");
}

class LocalisationFileTest : public ::testing::Test {
  protected:
    // The folders matter: the l10n folder gives the file its kind, and GullRock becomes the first
    // part of each key. A second call for the same language overwrites the file, while documents
    // already read keep their texts.
    std::filesystem::path file(std::string_view language, std::string_view bytes) const {
        const std::filesystem::path path =
            scratch / "mod" / "l10n" / "GullRock" / (std::string(language) + ".yaml");
        std::filesystem::create_directories(path.parent_path());
        test::writeFile(path, bytes);
        return path;
    }
    TextDocument read(std::string_view language, std::string_view bytes) const {
        Result<TextDocument> document = readTextDocument(l10n(), file(language, bytes));
        // A fatal assertion cannot be used in a function that returns a value, so a failed read is
        // recorded here and an empty document returned. Callers that index the entries rely on the
        // read having succeeded.
        EXPECT_TRUE(document.ok()) << (document.ok() ? "" : document.error().detail);
        return document.ok() ? std::move(document).value() : TextDocument{};
    }

    test::TempDir scratch;
};

TEST_F(LocalisationFileTest, EveryMessageIsOneEntryKeyedByItsContextInTheFilesOrder) {
    const TextDocument document = read("en", kEnglish);
    ASSERT_EQ(documentKindOf(document.file), &l10n());
    std::vector<std::pair<std::string, std::string>> entries;
    for (const DocumentEntry& entry : document.entries) {
        entries.emplace_back(entry.key, entry.english);
        // Until something is stored, the French text is a copy of the English.
        EXPECT_EQ(entry.french, entry.english);
    }
    // The block styles decide the line breaks: "|" keeps both, giving "First line of the
    // log.\nSecond line, {name}.\n", while ">" joins its lines with a space and keeps only the
    // last break. Quotes and the comment line are not part of a text.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"GullRock/daysLeft", "{days, plural, one {# day left} other {# days left}}"},
        {"GullRock/greeting",
         "{sex, select, male {Welcome, sir} female {Welcome, madam} other {Welcome}}"},
        {"GullRock/keeper", "The keeper's log"},
        {"GullRock/logEntry", "First line of the log.\nSecond line, {name}.\n"},
        {"GullRock/folded", "A folded paragraph.\n"},
        {"GullRock/star", "\xE2\x98\x85 Gull Rock"},
    };
    EXPECT_EQ(entries, expected);
}

TEST_F(LocalisationFileTest, FilesAreToldByTheirNameAndFolders) {
    // The l10n folder is matched whatever its case, but it needs a folder between it and the file:
    // "mod/l10n/en.yaml" is no file of texts.
    const struct {
        std::string path;
        std::string kind; // empty: not a file of texts
    } cases[] = {
        {"mod/l10n/GullRock/en.yaml", "l10n"},
        {"mod/L10N/GullRock/fr.yaml", "l10n"},
        {"mod/l10n/en.yaml", ""},
        {"mod/data/GullRock/en.yaml", ""},
        {"MWSE/mods/gull/i18n/eng.lua", "i18n"},
        {"MWSE/mods/gull/eng.lua", ""},
        {"mod/l10n/GullRock/Mod.esp", ""},
    };
    for (const auto& each : cases) {
        // None of these files is created, so the answer can come only from the path.
        const DocumentKind* kind = documentKindOf(scratch / each.path);
        EXPECT_EQ(kind ? std::string(kind->name) : std::string(), each.kind) << each.path;
    }
    // A mod's folder is translated from its English files, each into the French file beside it.
    EXPECT_EQ(englishFileKind(scratch / "mod/l10n/GullRock/en.yaml"), &l10n());
    // The French and German files are of the l10n kind too, but only an English file may serve as
    // a source.
    EXPECT_EQ(englishFileKind(scratch / "mod/l10n/GullRock/fr.yaml"), nullptr);
    EXPECT_EQ(englishFileKind(scratch / "mod/l10n/GullRock/de.yaml"), nullptr);
    EXPECT_EQ(englishFileKind(scratch / "gull/i18n/eng.lua"), findDocumentKind("i18n"));
    EXPECT_EQ(frenchFileBeside(l10n(), "mod/l10n/GullRock/en.yaml"),
              std::filesystem::path("mod/l10n/GullRock/fr.yaml"));
    EXPECT_EQ(frenchFileBeside(*findDocumentKind("i18n"), "gull/i18n/eng.lua"),
              std::filesystem::path("gull/i18n/fra.lua"));
}

TEST_F(LocalisationFileTest, TheFrenchFileKeepsTheKeysAndTheirOrderAndReadsBackAsWritten) {
    TextDocument document = read("en", kEnglish);
    const TextDocument french = read("fr", kFrench);
    for (std::size_t i = 0; i < document.entries.size(); ++i) {
        // An empty result means the text was stored; a value would be the refusal.
        ASSERT_FALSE(storeDocumentText(document, i, french.entries[i].english));
    }
    const std::string written = writeLocalisationFile(document.entries);
    const TextDocument again = read("fr", written);
    ASSERT_EQ(again.entries.size(), document.entries.size());
    for (std::size_t i = 0; i < again.entries.size(); ++i) {
        EXPECT_EQ(again.entries[i].key, document.entries[i].key);
        // Both sides come from reading a French file, so the texts to compare are in english on
        // each.
        EXPECT_EQ(again.entries[i].english, french.entries[i].english);
    }
    EXPECT_NE(written.find("Premi\xC3\xA8re"), std::string::npos) << "UTF-8 written as it is";
}

TEST_F(LocalisationFileTest, EveryTextIsWrittenSoThatItReadsBackAsItWas) {
    // Texts that plain YAML would read as something else, such as null, a number, a list or a
    // comment, or whose spaces and line ends it would drop. The writer has to choose a form that
    // gives each one back exactly.
    const std::vector<std::string> texts = {"",
                                            "~",
                                            "null",
                                            "Null",
                                            "yes",
                                            "123",
                                            " leading",
                                            "trailing ",
                                            "#hash",
                                            "a: b",
                                            "- x",
                                            "'quoted'",
                                            "\"",
                                            "tab\there",
                                            "\x01control",
                                            "\r",
                                            "ends with a return  \r",
                                            "tab at the end\t",
                                            "[list]",
                                            "{brace}",
                                            "two\n\nbreaks\n\n",
                                            "  indented\nlines  \n",
                                            "\xE2\x98\x85",
                                            "%s and {0}",
                                            "& * ! | > @ `"};
    std::vector<DocumentEntry> entries;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Odd entries use the text itself as the key, so that keys meet the same difficulties as
        // values. The number added at the end keeps them distinct: "~" at index 1 becomes "~1".
        const std::string key =
            i % 2 == 0 ? "key" + std::to_string(i) : texts[i] + std::to_string(i);
        // The text goes in french, the field that is written; english stays empty.
        entries.push_back({{key}, documentKey("GullRock", {key}), "", texts[i]});
    }
    const std::string written = writeLocalisationFile(entries);
    const TextDocument again = read("fr", written);
    ASSERT_EQ(again.entries.size(), entries.size()) << written;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The path holds the bare key as it stands in the file, so this checks the key's own
        // spelling without the GullRock prefix.
        EXPECT_EQ(again.entries[i].path, entries[i].path) << written;
        EXPECT_EQ(again.entries[i].english, entries[i].french) << written;
    }
}

TEST_F(LocalisationFileTest, ATranslationMustKeepTheArgumentsOfTheEnglishMessage) {
    TextDocument document = read("en", kEnglish);
    // The entry numbers follow kEnglish: 0 is daysLeft, 1 greeting, 2 keeper, 3 logEntry. What
    // must survive is the argument's name and its type, plural or select, not the list of forms:
    // greeting may drop male and female as long as it still selects on sex. Adding an argument is
    // refused like losing one, as {journal} shows.
    const struct {
        std::size_t entry;
        std::string french;
        std::optional<ErrorKind> refusal;
    } cases[] = {
        {0, "{days, plural, one {# jour} other {# jours}}", std::nullopt},
        {0, "Quelques jours", ErrorKind::ArgumentsChanged},
        {0, "{jours, plural, one {# jour} other {# jours}}", ErrorKind::ArgumentsChanged},
        {1, "{sex, select, other {Bienvenue}}", std::nullopt},
        {1, "{sex, select, male {Bienvenue}", ErrorKind::MessageSyntax},
        // A form dropped shows the argument's raw value ("male") in the game.
        {1, "Bienvenue, {sex}", ErrorKind::ArgumentsChanged},
        {0, "Encore {days} jours", ErrorKind::ArgumentsChanged},
        {0, "{days, select, other {# jours}}", ErrorKind::ArgumentsChanged},
        {2, "Le {journal} du gardien", ErrorKind::ArgumentsChanged},
        {3, "Premi\xC3\xA8re ligne.\nDeuxi\xC3\xA8me, {name}.\n", std::nullopt},
        {3, "Premi\xC3\xA8re ligne.\n", ErrorKind::ArgumentsChanged},
        // The French may give forms to an argument the English writes plainly.
        {3, "{name, select, other {Ligne, {name}.}}", std::nullopt},
    };
    for (const auto& each : cases) {
        // Read anew for each case, because the document is shared and an accepted text stays in
        // it: after the first case, entry 0 holds "{days, plural, one {# jour} other {# jours}}",
        // and the refusals that follow must leave that in place.
        const std::string before = document.entries[each.entry].french;
        const auto refusal = storeDocumentText(document, each.entry, each.french);
        EXPECT_EQ(refusal ? std::optional(refusal->kind) : std::nullopt, each.refusal)
            << each.french;
        if (refusal) {
            // The subject is the full key, so the message at fault can be found in the file.
            EXPECT_EQ(refusal->subject, document.entries[each.entry].key);
            EXPECT_EQ(document.entries[each.entry].french, before) << "nothing stored";
        }
    }
    const auto lost =
        refuseMessageTranslation("GullRock/logEntry", "Line, {name} and {0}.", "Ligne.");
    ASSERT_TRUE(lost);
    // The detail lists the lost arguments in sorted order, not in that of the text, where {name}
    // comes first.
    EXPECT_EQ(lost->detail, "{0} {name}");
    const auto plain = refuseMessageTranslation(
        "GullRock/greeting", "{n, plural, other {#}} {sex, select, other {x}}", "{n} {sex}");
    ASSERT_TRUE(plain);
    // Both names survive in the French, but without their forms, so the detail gives the type
    // along with the name.
    EXPECT_EQ(plain->detail, "{n, plural} {sex, select}");
}

TEST_F(LocalisationFileTest, AFileThatIsNoMapOfTextsIsRefused) {
    // The subject is empty when the file as a whole is refused, and otherwise names the key at
    // fault. The noncharacters are U+FFFF, U+FDD0 and U+1FFFE, tried in quoted text, plain text
    // and a key. One literal is split before "b" because that letter would otherwise be read as
    // part of the hexadecimal escape.
    const struct {
        std::string bytes;
        ErrorKind kind;
        std::string subject;
    } cases[] = {
        {"key: value: other\n", ErrorKind::DocumentSyntax, ""},
        {"key: [unclosed\n", ErrorKind::DocumentSyntax, ""},
        {"- a list\n- of texts\n", ErrorKind::NotATableOfTexts, ""},
        {"nested:\n  key: text\n", ErrorKind::NotATableOfTexts, "GullRock/nested"},
        // Noncharacters, which the writer could not give back.
        {"key: \"end\xEF\xBF\xBF\"\n", ErrorKind::NotATableOfTexts, "GullRock/key"},
        {"key: a\xEF\xB7\x90"
         "b\n",
         ErrorKind::NotATableOfTexts, "GullRock/key"},
        {"k\xF0\x9F\xBF\xBE: text\n", ErrorKind::NotATableOfTexts, "GullRock/k\xF0\x9F\xBF\xBE"},
    };
    for (const auto& each : cases) {
        const Result<TextDocument> document = readTextDocument(l10n(), file("en", each.bytes));
        // Must be fatal, since error() is read next.
        ASSERT_FALSE(document.ok()) << each.bytes;
        EXPECT_EQ(document.error().kind, each.kind) << each.bytes;
        EXPECT_EQ(document.error().subject, each.subject) << each.bytes;
    }
}

TEST_F(LocalisationFileTest, TheDictionaryBuiltFromBothFilesGivesTheFrenchFileBack) {
    const TextDocument english = read("en", kEnglish);
    // One message the people who wrote the French file forgot, one whose French lost its
    // argument: neither goes into the dictionary.
    std::string french(kFrench);
    // 32 is the length of the removed line, its line break included. A change to that line in
    // kFrench has to be followed here, or part of the next line would go too.
    french.replace(french.find("keeper: \"Le journal du gardien\"\n"), 32, "");
    // A key the English file does not have; it adds nothing to the counts below.
    french += "broken: x\n";
    const TextDocument translation = read("fr", french);
    DocumentDictionary built = buildDocumentDictionary(english, translation);
    EXPECT_EQ(built.file.fileName, "Txtl10ndata.dat");
    // The six English messages divide into 4 written (daysLeft, greeting, logEntry, folded), 1
    // identical (star) and 1 unmatched (keeper).
    EXPECT_EQ(built.file.written, 4); // the star is the same in both
    EXPECT_EQ(built.file.identical, 1);
    ASSERT_EQ(built.file.unmatched.size(), 1u);
    EXPECT_EQ(built.file.unmatched[0].id, "GullRock/keeper");
    EXPECT_TRUE(built.refused.empty());

    const test::HomeFixture home;
    // Stored under the name the builder gave, in the data folder of the home, where
    // translateTextFile looks for it.
    test::writeFile(home.home / "data" / "Txtl10ndata.dat", built.file.bytes);
    const HomePaths paths{home.home.path()};
    // This is also the path used by read("fr"), so the translation replaces the incomplete French
    // file left there above.
    const std::filesystem::path output = english.file.parent_path() / "fr.yaml";
    const Result<DocumentTranslation> done = translateTextFile(paths, english.file, output);
    ASSERT_TRUE(done.ok());
    EXPECT_EQ(done->texts, 6);
    EXPECT_EQ(done->translated, 4);
    // The argument is evaluated first, so the output is read before the fixture writes the same
    // bytes back to that path. The next line overwrites the file, but the result is already in
    // memory.
    const TextDocument result = read("fr", test::readFile(output));
    const TextDocument people = read("fr", kFrench);
    ASSERT_EQ(result.entries.size(), english.entries.size());
    for (std::size_t i = 0; i < result.entries.size(); ++i) {
        EXPECT_EQ(result.entries[i].key, english.entries[i].key);
        const bool forgotten = english.entries[i].key == "GullRock/keeper";
        // The forgotten message falls back to its English text, so the file still has all its
        // keys. The others must equal the complete French file, not the shortened one the
        // dictionary was built from.
        EXPECT_EQ(result.entries[i].english,
                  forgotten ? english.entries[i].english : people.entries[i].english)
            << english.entries[i].key;
    }
}

TEST_F(LocalisationFileTest, ADictionaryFrenchTextThatDropsAnArgumentIsNotApplied) {
    TextDocument english = read("en", kEnglish);
    std::string bytes;
    // Each entry is three strings: key, English, French. The first matches its message but its
    // French lacks {name}; the second has the right key but another English text.
    appendString(bytes, "GullRock/logEntry");
    appendString(bytes, "First line of the log.\nSecond line, {name}.\n");
    appendString(bytes, "Une seule ligne.");
    appendString(bytes, "GullRock/keeper");
    appendString(bytes, "The old keeper's log");
    appendString(bytes, "Le journal");
    // Works on the document in place; the returned value only reports what was done.
    const DocumentTranslation done =
        applyDocumentDictionary(english, TripleIndex::fromBytes(bytes));
    ASSERT_EQ(done.refused.size(), 1u);
    EXPECT_EQ(done.refused[0].kind, ErrorKind::ArgumentsChanged);
    EXPECT_EQ(done.translated, 0);
    // keeper counts as changed and is marked so, without taking the French that belonged to the
    // other English. logEntry counts as refused and keeps its English text.
    EXPECT_EQ(done.changed, 1);
    EXPECT_EQ(english.entries[2].marker, Marker::Changed);
    EXPECT_EQ(english.entries[3].french, english.entries[3].english);
}

TEST_F(LocalisationFileTest, TheSameEnglishIsFilledFromTheFirstTextTranslated) {
    TextDocument document = read("en", "title: Gull Rock, {name}\n"
                                       "menuTitle: Gull Rock, {name}\n"
                                       "again: Gull Rock, {name}\n"
                                       "keeper: The keeper's log\n"
                                       "changed: Gull Rock, {name}\n");
    // Entries 0 and 2 give the same English two different translations, so the fill has to choose:
    // it takes the one that comes first in the document.
    ASSERT_FALSE(storeDocumentText(document, 0, "Rocher aux Mouettes, {name}"));
    ASSERT_FALSE(storeDocumentText(document, 2, "Le Rocher, {name}"));
    document.entries[4].marker = Marker::Changed; // its dictionary's English is another
    // Entries 1 and 4 are filled. Entry 2 keeps its own translation, and entry 3 has no translated
    // twin.
    EXPECT_EQ(fillIdenticalDocumentTexts(document), 2);
    std::vector<std::pair<std::string, Marker>> texts;
    for (const DocumentEntry& entry : document.entries) {
        texts.emplace_back(entry.french, entry.marker);
    }
    EXPECT_EQ(texts, (std::vector<std::pair<std::string, Marker>>{
                         {"Rocher aux Mouettes, {name}", Marker::Edited},
                         {"Rocher aux Mouettes, {name}", Marker::Edited},
                         {"Le Rocher, {name}", Marker::Edited},
                         {"The keeper's log", Marker::None},
                         {"Rocher aux Mouettes, {name}", Marker::Edited},
                     }));
    // Nothing is left to fill, so repeating the call changes nothing.
    EXPECT_EQ(fillIdenticalDocumentTexts(document), 0);

    // Else from the memory's texts of the kind.
    const TextMemory memory = TextMemory::fromBytes(
        encodeMemory({{"i18n", "x", "The keeper's log", "Autre sorte"},
                      {"l10n", "Other/keeper", "The keeper's log", "Le journal du gardien"}}));
    EXPECT_EQ(fillIdenticalDocumentTexts(document, memory), 1);
    EXPECT_EQ(document.entries[3].french, "Le journal du gardien");
}

} // namespace
} // namespace tradorel
