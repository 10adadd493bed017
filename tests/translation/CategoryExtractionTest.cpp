/*
 * Builds small plugins, loads them through loadAndConvert, and compares the rows it puts in the
 * category lists and the bytes it leaves in the records with what the lookups should give. A table
 * of one-record plugins drives the name lookup; separate tests take skills, which are matched by
 * position, the progress steps, and a load that is refused. Dictionaries are files in the
 * fixture's home, so they have to be written before the load that reads them. The first record
 * added to a PluginBuilder is number 1 in the store, and the rows carry that number.
 */
#include "format/RecordAccess.h"
#include "support/HomeFixture.h"
#include "support/StatusTexts.h"
#include "translation/LoadPlugin.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace tradorel {
namespace {

using test::HomeFixture;
using test::Pairs;
using test::PluginBuilder;
using test::RecordBuilder;
using test::z;

// One plugin of a single record and the dictionaries it is loaded against. The two sources are
// kept apart because the external database is tried first: with Iron Dagger in both, "Ma dague" is
// kept and "Dague de fer" is not.
struct ExtractionCase {
    const char* what;
    Pairs external;
    std::string dictionaryFile;
    Pairs dictionary;
    // Called while the case runs, on a fresh builder. It has to add exactly one record, since the
    // checks look at record 1.
    std::function<void(PluginBuilder&)> records;
    // Expected: the only row of `tab` (or no row when marker is null), and the name data after.
    int tab;
    // Marker::None is not the same as no marker: it expects a row for a name that matched nothing,
    // with that name in both the English and the French column.
    std::optional<Marker> marker;
    std::string id, nomVo, nomVf;
    std::string nameDataAfter;
};

// The name subrecord of record 1 after the load.
std::string nameData(const AppState& state, const char* tag) {
    const std::int32_t p = findSubrecord(state.plugin.store, 1, tag);
    // A text of its own keeps a missing subrecord apart from one that holds just its zero byte,
    // which gives z("").
    if (p == kNotFound) {
        return "<none>";
    }
    const auto sub = subrecordAt(state.plugin.store.block(1), p);
    // The eight bytes skipped are the subrecord's tag and its 32-bit size. The closing zero byte
    // stays in the result, so a lost terminator makes the comparison fail.
    return std::string(state.plugin.store.block(1).substr(static_cast<std::size_t>(sub->offset + 8),
                                                          static_cast<std::size_t>(sub->size)));
}

// Each case is loaded in a home of its own, so their order does not matter. In "N\xE9\x65n" the e
// is written \x65 because a plain e right after \xE9 would be read as one more hex digit of the
// same escape.
const ExtractionCase kCases[] = {
    {"English name of the dictionary: translated in the record",
     {},
     "Weapdata.dat",
     {{"Iron Dagger", "Dague de fer"}},
     [](PluginBuilder& p) { p.object("WEAP", "dagger", "Iron Dagger"); },
     19,
     Marker::Dictionary,
     "dagger",
     "Iron Dagger",
     "Dague de fer",
     z("Dague de fer")},
    {"the external database wins over the dictionary",
     {{"Iron Dagger", "Ma dague"}},
     "Weapdata.dat",
     {{"Iron Dagger", "Dague de fer"}},
     [](PluginBuilder& p) { p.object("WEAP", "dagger", "Iron Dagger"); },
     19,
     Marker::External,
     "dagger",
     "Iron Dagger",
     "Ma dague",
     z("Ma dague")},
    {"French name of the external database: record unchanged",
     {{"Iron Dagger", "Ma dague"}},
     "Weapdata.dat",
     {},
     [](PluginBuilder& p) { p.object("WEAP", "dagger", "Ma dague"); },
     19,
     Marker::External,
     "dagger",
     "Iron Dagger",
     "Ma dague",
     z("Ma dague")},
    {"English in the external database, French in the dictionary",
     {{"Cup", "Coupe"}},
     "Miscdata.dat",
     {{"Tasse", "Cup"}},
     [](PluginBuilder& p) { p.object("MISC", "cup", "Cup"); },
     16,
     Marker::External,
     "cup",
     "Cup",
     "Coupe",
     z("Coupe")},
    {"first French, later English in one file: the known code",
     {},
     "Miscdata.dat",
     {{"Cup", "Coupe"}, {"Coupe", "Bol"}},
     [](PluginBuilder& p) { p.object("MISC", "cup", "Coupe"); },
     16,
     Marker::Dictionary,
     "cup",
     "Cup",
     "Coupe",
     z("Coupe")},
    {"both strings equal the name: known, record byte for byte",
     {},
     "Miscdata.dat",
     {{"Cafe", "Cafe"}},
     [](PluginBuilder& p) {
         // The explicit length 6 keeps both zero bytes, where a plain literal would stop after
         // "Ca". The name is looked up as "Cafe" without its inner zero, and since it already
         // equals the French text, the six bytes must not be tidied to five.
         p.record("MISC").text("NAME", "c").sub("FNAM", std::string("Ca\0fe\0", 6));
     },
     16,
     Marker::Dictionary,
     "c",
     "Cafe",
     "Cafe",
     std::string("Ca\0fe\0", 6)},
    {"a name with a zero byte inside is translated whole",
     {},
     "Miscdata.dat",
     {{"Cafe", "Caf\xE9"}},
     [](PluginBuilder& p) {
         // The same six bytes, but here the French name differs, so the whole subrecord is
         // replaced: four letters and one zero byte, with nothing left over from behind the inner
         // zero.
         p.record("MISC").text("NAME", "c").sub("FNAM", std::string("Ca\0fe\0", 6));
     },
     16,
     Marker::Dictionary,
     "c",
     "Cafe",
     "Caf\xE9",
     z("Caf\xE9")},
    {"letter case differs: no match",
     {},
     "Miscdata.dat",
     {{"cup", "Coupe"}},
     [](PluginBuilder& p) { p.object("MISC", "cup", "Cup"); },
     16,
     Marker::None,
     "cup",
     "Cup",
     "Cup",
     z("Cup")},
    {"FFFF matches the placeholder pair",
     {{"FFFF", "FFFF"}},
     "Miscdata.dat",
     {},
     [](PluginBuilder& p) { p.object("MISC", "f", "FFFF"); },
     16,
     Marker::External,
     "f",
     "FFFF",
     "FFFF",
     z("FFFF")},
    {"accented names",
     {},
     "Npc_data.dat",
     {{"Ren\xE9 the Smith", "Ren\xE9 le forgeron"}},
     [](PluginBuilder& p) { p.object("NPC_", "rene", "Ren\xE9 the Smith"); },
     20,
     Marker::Dictionary,
     "rene",
     "Ren\xE9 the Smith",
     "Ren\xE9 le forgeron",
     z("Ren\xE9 le forgeron")},
    {"a cell already translated shows its English name as ID",
     {},
     "Celldata.dat",
     {{"Seyda Neen", "Seyda N\xE9\x65n"}},
     [](PluginBuilder& p) { p.record("CELL").text("NAME", "Seyda N\xE9\x65n"); },
     0,
     Marker::Dictionary,
     "Seyda Neen",
     "Seyda Neen",
     "Seyda N\xE9\x65n",
     z("Seyda N\xE9\x65n")},
    {"a cell translated from the dictionary keeps its English ID",
     {},
     "Celldata.dat",
     {{"Seyda Neen", "Seyda N\xE9\x65n"}},
     [](PluginBuilder& p) { p.record("CELL").text("NAME", "Seyda Neen"); },
     0,
     Marker::Dictionary,
     "Seyda Neen",
     "Seyda Neen",
     "Seyda N\xE9\x65n",
     z("Seyda N\xE9\x65n")},
    {"a cell with an empty name gets no row",
     {},
     "Celldata.dat",
     {},
     [](PluginBuilder& p) { p.record("CELL").text("NAME", ""); },
     0,
     std::nullopt,
     "",
     "",
     "",
     z("")},
    {"a region without FNAM: row N with its ID",
     {},
     "Regndata.dat",
     {},
     [](PluginBuilder& p) { p.record("REGN").text("NAME", "ascadian_isles"); },
     1,
     Marker::Nameless,
     "ascadian_isles",
     "",
     "",
     "<none>"},
    {"a path grid found in the region dictionary",
     {},
     "Regndata.dat",
     {{"Bitter Coast", "C\xF4te"}},
     [](PluginBuilder& p) {
         // DATA stands before NAME, so the name has to be found by its tag and not taken from the
         // first subrecord.
         p.record("PGRD").sub("DATA", "12345678").text("NAME", "Bitter Coast");
     },
     2,
     Marker::Dictionary,
     "Bitter Coast",
     "Bitter Coast",
     "C\xF4te",
     z("C\xF4te")},
    {"a path grid with an empty name: row N, empty ID",
     {},
     "Celldata.dat",
     {},
     [](PluginBuilder& p) { p.record("PGRD").text("NAME", ""); },
     2,
     Marker::Nameless,
     "",
     "",
     "",
     z("")},
    {"an FNAM after the 100th subrecord is not seen",
     {},
     "Actidata.dat",
     {{"Lever", "Levier"}},
     [](PluginBuilder& p) {
         // NAME is the first subrecord and the 99 empty ones bring the count to 100.
         RecordBuilder& r = p.record("ACTI").text("NAME", "lever");
         for (int i = 0; i < 99; ++i) {
             r.sub("XXXX", "");
         }
         // This is subrecord 101, just past the reach of the search. The dictionary does know
         // Lever, so a search that went one further would give a translated row instead of a
         // nameless one.
         r.text("FNAM", "Lever");
     },
     3,
     Marker::Nameless,
     "lever",
     "",
     "",
     "<none>"},
    {"an FNAM holding only its zero byte: row N",
     {},
     "Actidata.dat",
     {},
     [](PluginBuilder& p) { p.object("ACTI", "lever", ""); },
     3,
     Marker::Nameless,
     "lever",
     "",
     "",
     z("")},
};

// The trace names the failing case. A failed ASSERT leaves the whole test, so the cases after it
// are not run.
TEST(ConvertRecord, FillsRowsAndTranslatesRecordsAsTheLookupDecides) {
    for (const ExtractionCase& c : kCases) {
        SCOPED_TRACE(c.what);
        HomeFixture fixture;
        fixture.externalDatabase(c.external);
        fixture.dictionary(c.dictionaryFile, c.dictionary);
        PluginBuilder plugin;
        c.records(plugin);
        AppState state = fixture.state();
        // The load gives back an error when it refuses a file, so false means success, here and in
        // the tests below.
        ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));

        for (int tab = 0; tab < kCategoryCount; ++tab) {
            const TranslationList& list = state.plugin.lists[static_cast<std::size_t>(tab)];
            // A record must fill its own tab and no other. With a null marker the condition holds
            // for every tab, so all the lists have to be empty.
            if (tab != c.tab || !c.marker) {
                EXPECT_TRUE(list.empty()) << "tab " << tab;
                continue;
            }
            ASSERT_EQ(list.size(), 1u);
            // The last field is the number of the record the row came from.
            EXPECT_EQ(list[0], (Row{*c.marker, c.id, c.nomVo, c.nomVf, 1}));
        }
        // Cells and path grids carry their name in NAME; for the other tabs of the table NAME is
        // the ID and FNAM the name.
        const char* nameTag = c.tab == 0 || c.tab == 2 ? "NAME" : "FNAM";
        EXPECT_EQ(nameData(state, nameTag), c.nameDataAfter);
        // The size field at offset 4 leaves out the 16-byte record header. It has to follow a name
        // that changes length: "Iron Dagger" takes 12 bytes with its zero and "Dague de fer" 13,
        // so the field grows by one.
        EXPECT_EQ(readInt32(state.plugin.store.block(1), 4) + 16, state.plugin.store.recordSize(1));
    }
}

TEST(ConvertRecord, SkillsTakeTheirNamesFromTheTableByPosition) {
    HomeFixture fixture;
    test::DatBuilder table;
    // Entries 0 to 26, each an ID, an English and a French name. The French literal is split after
    // \xE7 because the a that follows would be taken as a hex digit.
    for (int i = 0; i < 27; ++i) {
        table.text("skill" + std::to_string(i))
            .text("English " + std::to_string(i))
            .text("Fran\xE7"
                  "ais " +
                  std::to_string(i));
    }
    table.writeTo(fixture.home / "data" / "Skildata.dat");
    PluginBuilder plugin;
    // The first and last valid positions, then one step outside the table on either side.
    for (int index : {0, 26, 27, -1}) {
        plugin.record("SKIL").sub("INDX", test::le32(index)).sub("DESC", "text");
    }
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));
    // An index outside the table still gets its row, with empty texts, so no skill record goes
    // missing from the list.
    ASSERT_EQ(state.plugin.skillList.size(), 4u);
    EXPECT_EQ(state.plugin.skillList[0], (SkillRow{0, "skill0", "English 0",
                                                   "Fran\xE7"
                                                   "ais 0",
                                                   1}));
    EXPECT_EQ(state.plugin.skillList[1], (SkillRow{26, "skill26", "English 26",
                                                   "Fran\xE7"
                                                   "ais 26",
                                                   2}));
    EXPECT_EQ(state.plugin.skillList[2], (SkillRow{27, "", "", "", 3})); // beyond the table
    EXPECT_EQ(state.plugin.skillList[3], (SkillRow{-1, "", "", "", 4}));
    // Skills have a list of their own and must not show up in the category tabs as well.
    for (const TranslationList& list : state.plugin.lists) {
        EXPECT_TRUE(list.empty());
    }
}

TEST(LoadAndConvert, ConvertsEveryRecordInOrderWithItsProgressText) {
    // One share tells every record in order; two tell, on the calling thread, how many
    // records both have done, and end on the last.
    for (const WalkThreads threads : {WalkThreads::wholeFileOnly(), WalkThreads{2, false}}) {
        SCOPED_TRACE(threads.count);
        HomeFixture fixture;
        PluginBuilder plugin;
        // Four records of three types: the total in the progress text counts them all, not just
        // those with a name to look up.
        plugin.record("GMST").text("NAME", "sWord").text("STRV", "Word");
        plugin.record("INFO").text("INAM", "1").text("ANAM", "Balmora");
        plugin.object("MISC", "b", "Bowl");
        plugin.object("MISC", "a", "Bowl");
        AppState state = fixture.state();
        std::vector<std::string> conversion;
        std::string file;
        ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin),
                                    test::shownAs([&](int field, const std::string& text) {
                                        // Field 0 carries the file's name; the prefix test leaves
                                        // out the texts of other steps.
                                        if (field == 0) {
                                            file = text;
                                        } else if (text.rfind("Conversion", 0) == 0) {
                                            conversion.emplace_back(text);
                                        }
                                    }),
                                    PluginBytes::Copied, threads));
        EXPECT_EQ(file, "Fichier : mod.esp");
        if (threads.wholeFile) {
            // Four records give five texts, because the count starts at 0 before the first one is
            // converted.
            EXPECT_EQ(conversion, (std::vector<std::string>{
                                      "Conversion Bloc : 0 / 4", "Conversion Bloc : 1 / 4",
                                      "Conversion Bloc : 2 / 4", "Conversion Bloc : 3 / 4",
                                      "Conversion Bloc : 4 / 4"}));
        } else {
            ASSERT_FALSE(conversion.empty());
            // Comparing as text works while the counts have one digit; with ten records "10" would
            // sort before "2".
            EXPECT_TRUE(std::ranges::is_sorted(conversion));
            EXPECT_EQ(conversion.back(), "Conversion Bloc : 4 / 4");
        }
        // Two records with the same name each get their row, in file order.
        ASSERT_EQ(state.plugin.lists[16].size(), 2u);
        EXPECT_EQ(state.plugin.lists[16][0].id, "b");
        EXPECT_EQ(state.plugin.lists[16][1].id, "a");
        EXPECT_TRUE(state.plugin.loaded);
        // The lookups created the missing files empty, as every reader does.
        EXPECT_TRUE(std::filesystem::exists(fixture.home / "data" / "Miscdata.dat"));
        EXPECT_TRUE(std::filesystem::exists(fixture.home / "dataextra" / "Extradata.dat"));
    }
}

TEST(LoadAndConvert, ARefusedFileLeavesThePreviousPluginAlone) {
    HomeFixture fixture;
    PluginBuilder first;
    first.object("MISC", "cup", "Cup");
    AppState state = fixture.state();
    const auto firstPath = fixture.plugin(first, "first.esp");
    ASSERT_FALSE(loadAndConvert(state, firstPath));
    // Four bytes are too few for even one 16-byte record header, so the reader has to refuse the
    // file.
    test::writeFile(fixture.home / "broken.esp", "TES3");

    // The error must come before anything in the state is replaced: path, store and rows all still
    // belong to the first plugin.
    ASSERT_TRUE(loadAndConvert(state, fixture.home / "broken.esp"));
    EXPECT_EQ(state.plugin.path, firstPath);
    EXPECT_EQ(state.plugin.store.lastRecordNumber(), 1);
    ASSERT_EQ(state.plugin.lists[16].size(), 1u);

    // A second good load replaces every row.
    PluginBuilder second;
    second.object("WEAP", "sword", "Sword");
    // Tab 16 held the cup and must be emptied, although the second plugin has no MISC record to
    // put there.
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(second, "second.esp")));
    EXPECT_TRUE(state.plugin.lists[16].empty());
    EXPECT_EQ(state.plugin.lists[19].size(), 1u);
}

} // namespace
} // namespace tradorel
