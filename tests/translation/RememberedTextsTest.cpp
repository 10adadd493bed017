#include "dictionary/TextMemory.h"
#include "support/DatBuilder.h"
#include "support/HomeFixture.h"
#include "translation/LoadPlugin.h"
#include "translation/SavePlugin.h"
#include "translation/TextEntries.h"

#include <gtest/gtest.h>

namespace tradorel {
namespace {

using test::HomeFixture;
using test::PluginBuilder;

std::string remembered(std::string_view key, std::string_view english, std::string_view french) {
    return test::DatBuilder().text("book").text(key).text(english).text(french).bytes();
}

// Two saves at once each keep what the other wrote: a save writes only the texts it changed
// against the memory it loaded with, merged with what the file holds when it writes.
TEST(RememberedTexts, AnEntryWrittenSinceTheLoadIsKeptUnlessThisSaveChangesIt) {
    HomeFixture fixture;
    const std::filesystem::path memoryFile = fixture.home / "dataextra" / "Txtmemodata.dat";
    test::writeFile(memoryFile, remembered("bk_other", "Nothing else.", "Rien d'autre."));
    PluginBuilder plugin;
    plugin.object("BOOK", "bk_tide", "Tide").sub("TEXT", "The tide is high.");
    plugin.object("BOOK", "bk_other", "Other").sub("TEXT", "Nothing else.");
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));
    const LongTextKind& books = *findLongTextKind("book");
    const std::vector<TextEntry> entries = textEntriesOf(state, books);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].marker, Marker::External);
    ASSERT_FALSE(storeEntryText(state, entries[0], "La mer est haute."));

    // Another save, meanwhile, gave bk_other another French text and remembered a book of its own.
    test::writeFile(memoryFile, remembered("bk_other", "Nothing else.", "Rien de plus.") +
                                    remembered("bk_far", "Far away.", "Au loin."));
    SaveSummary summary;
    ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp", {}, &summary));
    EXPECT_EQ(summary.textsRemembered, 1);
    const TextMemory memory = TextMemory::fromBytes(test::readFile(memoryFile));
    ASSERT_EQ(memory.entries().size(), 3u);
    EXPECT_EQ(memory.find("book", "bk_tide")->french, "La mer est haute.");
    EXPECT_EQ(memory.find("book", "bk_other")->french, "Rien de plus.");
    EXPECT_EQ(memory.find("book", "bk_far")->french, "Au loin.");
}

} // namespace
} // namespace tradorel

namespace tradorel {
namespace {

// A text the memory knows by its key with another English: "M", the memory's French offered.
TEST(RememberedTexts, AChangedTextIsMarkedMAndOffersTheMemorysFrench) {
    HomeFixture fixture;
    test::writeFile(fixture.home / "dataextra" / "Txtmemodata.dat",
                    remembered("bk_tide", "The tide is high.", "La mer est haute."));
    PluginBuilder plugin;
    plugin.object("BOOK", "bk_tide", "Tide").sub("TEXT", "The tide is very high.");
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));
    const std::vector<TextEntry> entries = textEntriesOf(state, *findLongTextKind("book"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].marker, Marker::Changed);
    EXPECT_EQ(entries[0].original, "The tide is very high.");
    DictionarySet dictionaries(state.paths);
    EXPECT_EQ(offeredTranslation(entries[0], dictionaries, state.plugin.memory.get()),
              "La mer est haute.");
    EXPECT_EQ(entryText(state, entries[0]), "The tide is very high.") << "not applied";
}

} // namespace
} // namespace tradorel
