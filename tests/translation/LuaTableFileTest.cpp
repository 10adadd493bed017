/*
 * Feeds Lua source held in strings to the reader and checks the entries, the other values or the
 * refusal that come back, then writes entries out as Lua and reads them again. Most tests go
 * through one helper that supplies a fixed file name and default bounds; those that want numbers
 * and booleans call the reader directly with a list for it to fill. The writer takes the entries
 * and, if given, that list, so a full round trip needs both. The last test goes from a dictionary
 * in a home folder to a French file on disk.
 */
#include "translation/LuaTableFile.h"

#include "catalogue/Messages.h"
#include "support/PluginBuilder.h"
#include "translation/DocumentTranslation.h"
#include "translation/LuaPlaceholders.h"

#include <cmath>
#include <gtest/gtest.h>
#include <lua.hpp>

namespace tradorel {
namespace {

// Nested tables, keys holding dots and slashes, a key that is a Lua word, texts with quotes,
// backslashes, line breaks, a control character and UTF-8 (\xE2\x98\x85 a black star).
constexpr std::string_view kEnglish = "-- Gull Rock's texts\n"
                                      "local texts = {\n"
                                      "    [\"mcm.title\"] = \"Gull Rock\",\n"
                                      "    mcm = {\n"
                                      "        enable = { label = \"Enable %s\", tip = [[Turns\n"
                                      "it \"on\".]] },\n"
                                      "        [\"a/b\"] = \"Slash \\\\ and \\1 control\",\n"
                                      "    },\n"
                                      "    [\"end\"] = \"Found %d of %{total} \xE2\x98\x85\",\n"
                                      "}\n"
                                      "texts.late = 'Added after'\n"
                                      "return texts\n";

// The file name given here comes back inside the refusal messages, so the French text expected in
// ARefusedValueIsToldInFrench has to name the same file.
DocumentRead readLua(std::string_view bytes, const ChunkBounds& bounds = {}) {
    return readLuaTableFile(bytes, "i18n/eng.lua", bounds);
}

// Takes the french field, which right after a read holds the file's own text; the comparisons with
// the source strings rely on that. Once a test has changed the french texts, this gives the
// changed ones.
std::vector<std::pair<std::string, std::string>> keysAndTexts(const DocumentRead& read) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const DocumentEntry& entry : read.value()) {
        found.emplace_back(entry.key, entry.french);
    }
    return found;
}

// The long bracket string keeps its line break and its quotes as they stand, and the escape \1 in
// the source arrives as one control byte.
TEST(LuaTableFileTest, EveryStringOfTheReturnedTableIsOneEntryKeyedByItsPath) {
    const DocumentRead read = readLua(kEnglish);
    ASSERT_TRUE(read.ok()) << read.error().detail;
    // The order follows the path, key by key, and not the source: `late` is assigned last and
    // comes second. It is not the order of the joined keys either, since a dot sorts before a
    // slash and would put mcm.title ahead of mcm/enable. A slash inside a key is escaped, so the
    // key a/b in mcm gives mcm/a\/b and stays distinct from a table a holding b.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"end", "Found %d of %{total} \xE2\x98\x85"}, {"late", "Added after"},
        {"mcm/a\\/b", "Slash \\ and \1 control"},     {"mcm/enable/label", "Enable %s"},
        {"mcm/enable/tip", "Turns\nit \"on\"."},      {"mcm.title", "Gull Rock"},
    };
    EXPECT_EQ(keysAndTexts(read), expected);
    // The path holds the raw keys, without the escape that the joined key needs.
    EXPECT_EQ(read.value()[2].path, (std::vector<std::string>{"mcm", "a/b"}));
}

TEST(LuaTableFileTest, TheWrittenTableReadsBackAsTheSameTable) {
    DocumentRead read = readLua(kEnglish);
    ASSERT_TRUE(read.ok());
    for (DocumentEntry& entry : read.value()) {
        // The tail adds a quote, a backslash, a carriage return, a tab and a DEL byte to each
        // text. A raw quote or line break would end or break a quoted Lua string, so the second
        // read succeeds only if the writer escapes them.
        entry.french = "FR " + entry.english + " \"\\\r\t\x7F";
    }
    const std::string written = writeLuaTableFile(read.value());
    const DocumentRead again = readLua(written);
    ASSERT_TRUE(again.ok()) << again.error().detail << "\n" << written;
    // Asserted before the loop, which indexes both lists with the same number.
    ASSERT_EQ(again.value().size(), read.value().size());
    for (std::size_t i = 0; i < again.value().size(); ++i) {
        EXPECT_EQ(again.value()[i].path, read.value()[i].path);
        // What was the french text of the first read is the source text of the second, so the two
        // fields are compared crosswise.
        EXPECT_EQ(again.value()[i].english, read.value()[i].french);
    }
    // A read sets the french field to the text it found, so writing the second result untouched
    // must give the same bytes: the output depends on the entries alone.
    EXPECT_EQ(writeLuaTableFile(again.value()), written) << "the same file written again";
    // `end` is a reserved word in Lua and cannot stand as a bare key, so it needs brackets and
    // quotes.
    EXPECT_NE(written.find("[\"end\"] = "), std::string::npos) << written;
    // A plain name such as mcm is written bare, while a/b is no Lua name and takes the bracket
    // form. It also comes before enable, in path order.
    EXPECT_NE(written.find("    mcm = {\n        [\"a/b\"] = "), std::string::npos) << written;
}

// Numbers, booleans and an array beside the texts, as a mod's table may hold them.
constexpr std::string_view kMixed =
    "return {\n"
    "    title = \"Gull Rock\",\n"
    "    version = 3,\n"
    "    ratio = 0.1,\n"
    "    big = 1e300,\n"
    "    enabled = true,\n"
    "    off = false,\n"
    "    list = { \"First\", \"Second\", 7, { label = \"Deep\" } },\n"
    "}\n";

// The third item of the list is the number 7. It leaves a gap in the texts, and the table after it
// keeps the index 4, so the keys run list/1, list/2, list/4/label.
TEST(LuaTableFileTest, NumbersAndBooleansAreNoTextsAndArrayItemsAreKeyedByTheirIndex) {
    std::vector<DocumentValue> values;
    const DocumentRead read = readLuaTableFile(kMixed, "i18n/eng.lua", ChunkBounds{}, &values);
    ASSERT_TRUE(read.ok()) << userMessage(read.error());
    const std::vector<std::pair<std::string, std::string>> texts = {{"list/1", "First"},
                                                                    {"list/2", "Second"},
                                                                    {"list/4/label", "Deep"},
                                                                    {"title", "Gull Rock"}};
    EXPECT_EQ(keysAndTexts(read), texts);
    // The path here is list, 4, label, and the second part, position 1 counted from zero, came
    // from a number. Kept apart, this lets the writer give [4] back and not the string key "4".
    EXPECT_EQ(read.value()[2].indexKeys, (std::vector<std::size_t>{1}));
    std::vector<std::pair<std::string, std::string>> literals;
    for (const DocumentValue& value : values) {
        // Joins the path in the same form as the entry keys, so that the number 7 shows up as
        // list/3 beside the texts list/2 and list/4/label.
        literals.emplace_back(documentKey({}, value.path), value.literal);
    }
    // The literals are made from the values and not copied from the source: 1e300 comes back as
    // 1e+300. They are in path order, as the texts are.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"big", "1e+300"}, {"enabled", "true"}, {"list/3", "7"},
        {"off", "false"},  {"ratio", "0.1"},    {"version", "3"}};
    EXPECT_EQ(literals, expected);
    // Without a place for them, the values are left out all the same.
    const DocumentRead textsOnly = readLuaTableFile(kMixed, "i18n/eng.lua", ChunkBounds{});
    ASSERT_TRUE(textsOnly.ok());
    EXPECT_EQ(textsOnly.value(), read.value());
}

// Uses a table where texts and other values share one list, so the writer has to merge its two
// inputs to put each item back in its place.
TEST(LuaTableFileTest, TheValuesThatAreNoTextsAreWrittenBackAsTheyWere) {
    std::vector<DocumentValue> values;
    DocumentRead read = readLuaTableFile(kMixed, "i18n/eng.lua", ChunkBounds{}, &values);
    ASSERT_TRUE(read.ok());
    for (DocumentEntry& entry : read.value()) {
        entry.french = "FR " + entry.english;
    }
    const std::string written = writeLuaTableFile(read.value(), values);
    // List items are written with their index spelled out, so nothing depends on their position in
    // the file.
    EXPECT_NE(written.find("    list = {\n        [1] = \"FR First\",\n"), std::string::npos)
        << written;
    // The 7 comes from the values and the table after it from the entries: the two are interleaved
    // by index, not written one group after the other.
    EXPECT_NE(written.find("        [3] = 7,\n        [4] = {\n"), std::string::npos) << written;
    EXPECT_NE(written.find("    ratio = 0.1,\n"), std::string::npos) << written;
    EXPECT_NE(written.find("    enabled = true,\n"), std::string::npos) << written;

    std::vector<DocumentValue> valuesAgain;
    const DocumentRead again =
        readLuaTableFile(written, "i18n/fra.lua", ChunkBounds{}, &valuesAgain);
    ASSERT_TRUE(again.ok()) << userMessage(again.error()) << "\n" << written;
    // Compares paths and literals together: a literal that changed its spelling on the second pass
    // would fail here even if it stood for the same number.
    EXPECT_EQ(valuesAgain, values);
    ASSERT_EQ(again.value().size(), read.value().size());
    for (std::size_t i = 0; i < again.value().size(); ++i) {
        EXPECT_EQ(again.value()[i].key, read.value()[i].key);
        EXPECT_EQ(again.value()[i].english, read.value()[i].french);
    }
    EXPECT_EQ(writeLuaTableFile(again.value(), valuesAgain), written);

    // Every number reads back the same through its literal.
    const std::pair<std::string_view, double> numbers[] = {
        {"0.1", 0.1},
        {"1/3", 1.0 / 3.0},
        {"-2.5e-300", -2.5e-300},
        {"123456789012345678", 123456789012345678.0},
        {"1/0", HUGE_VAL},
    };
    // The source expression is worked out by the reader's Lua, and the literal it gives must
    // evaluate to the very same double, compared with no tolerance. 1/3 fails if digits are
    // dropped, the long integer is beyond what a double holds exactly, and 1/0 needs a literal
    // that yields infinity.
    for (const auto& [source, number] : numbers) {
        std::vector<DocumentValue> found;
        ASSERT_TRUE(readLuaTableFile("return { n = " + std::string(source) + " }", "i18n/eng.lua",
                                     ChunkBounds{}, &found)
                        .ok());
        ASSERT_EQ(found.size(), 1U);
        // A plain Lua state works the literal out, so the check does not lean on the reader under
        // test.
        lua_State* lua = luaL_newstate();
        ASSERT_EQ(luaL_dostring(lua, ("return " + found[0].literal).c_str()), 0) << source;
        EXPECT_EQ(lua_tonumber(lua, -1), number) << source << " written " << found[0].literal;
        lua_close(lua);
    }
}

// The last line of the message is the path, a colon and what was found there. A value refused at
// the top has no path, so `return 3` gives the description alone. For a bad key the path is that
// of the table holding it, as a boolean key has no name to show. In the third case the string key
// '1' and the first list item would both be called 1.
TEST(LuaTableFileTest, ARefusedValueIsToldInFrench) {
    const struct {
        std::string_view source;
        std::string_view told; // after the file's line
    } cases[] = {
        {"return { a = function() end }", "a : UNE FONCTION AU LIEU D'UN TEXTE."},
        {"return { a = { [true] = 'x' } }",
         "a : UNE CLÉ QUI EST UN BOOLÉEN AU LIEU D'UN NOM OU D'UN INDEX DE LISTE (ENTIER À PARTIR "
         "DE 1)."},
        {"return { ['1'] = 'a', 'b' }",
         "1 : UNE CLÉ QUI EST À LA FOIS UN NOM ET UN INDEX DE LISTE."},
        {"return 3", "UN NOMBRE AU LIEU D'UN TEXTE."},
    };
    for (const auto& each : cases) {
        const DocumentRead read = readLua(each.source);
        ASSERT_FALSE(read.ok()) << each.source;
        EXPECT_EQ(userMessage(read.error()),
                  "CE FICHIER NE DONNE PAS UNE TABLE DE TEXTES :\ri18n/eng.lua\r" +
                      std::string(each.told))
            << each.source;
    }
}

// Real bytecode of a chunk that only returns a table: refused all the same.
std::string compiled(const std::string& source) {
    // The source is compiled but not run; the dump then writes out the function left on the stack.
    lua_State* lua = luaL_newstate();
    EXPECT_EQ(luaL_loadstring(lua, source.c_str()), 0);
    std::string bytes;
    lua_dump(
        lua,
        [](lua_State*, const void* data, std::size_t size, void* out) {
            // The dump may arrive in several pieces and can hold zero bytes, so each is appended
            // by its size. Returning 0 lets the dump go on.
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
            return 0;
        },
        &bytes);
    lua_close(lua);
    return bytes;
}

// A table nested `depth` times, a string at its bottom.
std::string nested(int depth) {
    // A depth of 2 gives return { a = { a = 'x' } }, so the path of the string has as many parts
    // as the depth.
    std::string source = "return ";
    for (int i = 0; i < depth; ++i) {
        source += "{ a = ";
    }
    source += "'x'";
    for (int i = 0; i < depth; ++i) {
        source += " }";
    }
    return source;
}

// Depth 33 is the returned table and 32 below it, the deepest that is read. One more is refused as
// a table of the wrong shape, not as a chunk that failed or ran too long.
TEST(LuaTableFileTest, TablesAreReadThirtyTwoLevelsBelowTheReturnedOne) {
    const DocumentRead deep = readLua(nested(33));
    ASSERT_TRUE(deep.ok()) << deep.error().detail;
    EXPECT_EQ(deep.value().front().path.size(), 33u);
    const DocumentRead deeper = readLua(nested(34));
    ASSERT_FALSE(deeper.ok());
    EXPECT_EQ(deeper.error().kind, ErrorKind::NotATableOfTexts);
}

TEST(LuaTableFileTest, AFileThatDoesMoreThanReturnATableIsRefusedWithNothingRun) {
    const test::TempDir scratch;
    const std::string marker = (scratch / "ran").string();
    // Calls to missing functions, and a plain syntax error, end as ChunkFailed. The chunks that
    // would run or grow without end meet a bound, and those that do finish are judged on what they
    // return. A table that holds itself has endless paths and is refused too. With a byte order
    // mark in front, bytecode must still be recognised.
    const struct {
        std::string source;
        ErrorKind refusal;
        std::string subject;
    } cases[] = {
        {"os.execute('touch " + marker + "') return {}", ErrorKind::ChunkFailed, ""},
        {"io.open('" + marker + "', 'w') return {}", ErrorKind::ChunkFailed, ""},
        {"require('os') return {}", ErrorKind::ChunkFailed, ""},
        {"print('hello') return {}", ErrorKind::ChunkFailed, ""},
        {"loadstring('x = 1')() return {}", ErrorKind::ChunkFailed, ""},
        {"return { a = ('x'):rep(10) }", ErrorKind::ChunkFailed, ""},
        {"return setmetatable({}, {})", ErrorKind::ChunkFailed, ""},
        {"while true do end", ErrorKind::ChunkTooLong, ""},
        {"local t = {} for i = 1, 1e9 do t[i] = i end return t", ErrorKind::ChunkTooLarge, ""},
        {"local s = 'x' for i = 1, 40 do s = s .. s end return { s = s }", ErrorKind::ChunkTooLarge,
         ""},
        {"return { a = function() end }", ErrorKind::NotATableOfTexts, "a"},
        {"return { a = { [true] = 'x' } }", ErrorKind::NotATableOfTexts, "a"},
        {"return { [1.5] = 'x' }", ErrorKind::NotATableOfTexts, ""},
        {"return { ['1'] = 'a', 'b' }", ErrorKind::NotATableOfTexts, "1"},
        {"local t = { a = {} } t.a.self = t return t", ErrorKind::NotATableOfTexts, ""},
        {"return 'text'", ErrorKind::NotATableOfTexts, ""},
        {"return {", ErrorKind::ChunkFailed, ""},
        {compiled("return { a = 'x' }"), ErrorKind::CompiledChunk, ""},
        {"\xEF\xBB\xBF" + compiled("return { a = 'x' }"), ErrorKind::CompiledChunk, ""},
    };
    for (const auto& each : cases) {
        const DocumentRead read =
            readLua(each.source, {.instructions = 1'000'000, .memory = 4u << 20});
        ASSERT_FALSE(read.ok()) << each.source;
        EXPECT_EQ(read.error().kind, each.refusal) << each.source << ": " << read.error().detail;
        // An empty subject in a case means that it is not compared, not that the refusal has none.
        if (each.refusal == ErrorKind::NotATableOfTexts && !each.subject.empty()) {
            EXPECT_EQ(read.error().subject, each.subject) << each.source;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(marker)) << "no library reached the system";
}

// Conversions such as %d take their arguments by position, so they must keep their order and their
// exact width and precision: %5.1f may not become %.1f. Named ones such as %{total} may move. A
// doubled percent sign has to be taken as a pair: in `100%% sure` the second sign would otherwise
// start the conversion `% s`, which the French text lacks.
TEST(LuaTableFileTest, ATranslationMustKeepThePlaceholders) {
    const struct {
        std::string english;
        std::string french;
        bool kept;
    } cases[] = {
        {"Found %d of %{total}", "%{total} au total, %d trouv\xC3\xA9s", true},
        {"Found %d of %{total}", "Trouv\xC3\xA9s : %d", false},
        {"Found %d of %{total}", "Trouv\xC3\xA9s %s sur %{total}", false},
        {"%s took %5.1f%%", "%s a pris %5.1f %%", true},
        {"%s took %5.1f%%", "%s a pris %.1f %%", false},
        {"%s and %d", "%d et %s", false},
        {"100%% sure", "S\xC3\xBBr \xC3\xA0 100 %%", true},
    };
    for (const auto& each : cases) {
        const auto refusal = refuseLuaTranslation("key", each.english, each.french);
        // No refusal means that the translation is accepted.
        EXPECT_EQ(!refusal, each.kept) << each.english << " / " << each.french;
        if (refusal) {
            EXPECT_EQ(refusal->kind, ErrorKind::ArgumentsChanged);
        }
    }
    // Conversions are listed in text order with their flags and width, and the named placeholders
    // are not among them.
    EXPECT_EQ(luaPlaceholdersOf("%-3d %{b} %{a} %x").conversions,
              (std::vector<std::string>{"%-3d", "%x"}));
}

// The scratch folder is both the home, with its data folder, and the place of the mod.
TEST(LuaTableFileTest, TranslatingWritesTheFrenchTableFromTheHomesDictionary) {
    const test::TempDir scratch;
    std::filesystem::create_directories(scratch / "data");
    std::filesystem::create_directories(scratch / "mod" / "i18n");
    const std::filesystem::path english = scratch / "mod" / "i18n" / "eng.lua";
    test::writeFile(english, kEnglish);
    std::string dictionary;
    for (const auto& [key, original, translation] :
         {std::tuple{"mcm.title", "Gull Rock", "Rocher des Mouettes"},
          std::tuple{"mcm/enable/label", "Enable %s", "Activer %s"},
          std::tuple{"late", "Added after", "Ajout\xC3\xA9 %s"}}) {
        // An entry of this dictionary is three strings in a row: key, original and translation.
        // The third translation has a %s that its original lacks, to be refused.
        appendString(dictionary, key);
        appendString(dictionary, original);
        appendString(dictionary, translation);
    }
    test::writeFile(scratch / "data" / "Txti18ndata.dat", dictionary);
    const std::filesystem::path french = scratch / "mod" / "i18n" / "fra.lua";
    const Result<DocumentTranslation> done =
        translateTextFile(HomePaths{scratch.path()}, english, french);
    ASSERT_TRUE(done.ok());
    // Of the six texts three have an entry, and one of those is refused, which leaves two
    // translated.
    EXPECT_EQ(done->texts, 6);
    EXPECT_EQ(done->translated, 2);
    ASSERT_EQ(done->refused.size(), 1u) << "a placeholder added";
    EXPECT_EQ(done->refused[0].subject, "late");
    const DocumentRead written = readLua(test::readFile(french));
    ASSERT_TRUE(written.ok());
    // The file read here is the French one, so its english field holds what was written. The
    // numbers are positions in path order: 5 is mcm.title, 3 is mcm/enable/label, and 1 is late,
    // which kept its English text.
    EXPECT_EQ(written.value()[5].english, "Rocher des Mouettes");
    EXPECT_EQ(written.value()[3].english, "Activer %s");
    EXPECT_EQ(written.value()[1].english, "Added after");
}

} // namespace
} // namespace tradorel
