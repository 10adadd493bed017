/*
 * Checks the plugin and home folder made by gen::generateData. The tests require that a seed fixes
 * the bytes, that the plugin and the .dat files split into whole units, and that a real load
 * yields the rows the generator predicted. What is found by parsing or loading is compared with
 * the generator's own stats, so a miscount and misplaced bytes both show up. One generated data
 * set is shared and never changed.
 */
#include "generator/PluginGenerator.h"

#include "app/AppState.h"
#include "format/DatFile.h"
#include "format/PluginReader.h"
#include "format/RecordAccess.h"
#include "support/PluginBuilder.h"
#include "translation/LoadPlugin.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace tradorel {
namespace {

using gen::ExpectedMarker;

// Includes the header record: the store must hold 3000 records while the header states 2999.
constexpr std::int32_t kRecords = 3000;

const gen::GeneratedData& generated() {
    // Generated at the first call and then reused, with 7 as the seed.
    static const gen::GeneratedData data = gen::generateData({kRecords, 7});
    return data;
}

const std::string& homeFile(const gen::GeneratedData& data, std::string_view path) {
    const auto found =
        std::find_if(data.homeFiles.begin(), data.homeFiles.end(),
                     [&](const gen::HomeFile& file) { return file.relativePath == path; });
    EXPECT_NE(found, data.homeFiles.end()) << path;
    // The function returns a reference, so a missing file needs a string that outlives the call.
    // The caller then compares against empty bytes instead of dereferencing the end iterator.
    static const std::string none;
    return found == data.homeFiles.end() ? none : found->bytes;
}

TEST(PluginGenerator, SameSeedGivesTheSameBytesAndAnotherSeedOthers) {
    const gen::GeneratedData again = gen::generateData({kRecords, 7});
    // Comparing inside EXPECT_TRUE keeps a failure from printing both whole plugins.
    EXPECT_TRUE(again.plugin == generated().plugin);
    // Must stop the test on a mismatch, because the loop indexes both lists.
    ASSERT_EQ(again.homeFiles.size(), generated().homeFiles.size());
    for (std::size_t i = 0; i < again.homeFiles.size(); ++i) {
        EXPECT_EQ(again.homeFiles[i].relativePath, generated().homeFiles[i].relativePath);
        EXPECT_TRUE(again.homeFiles[i].bytes == generated().homeFiles[i].bytes)
            << again.homeFiles[i].relativePath;
    }
    EXPECT_FALSE(gen::generateData({kRecords, 8}).plugin == generated().plugin);
}

// Every record's subrecords tile it exactly, and the references to cells counted by the
// generator are really in the bytes.
TEST(PluginGenerator, PluginSplitsIntoWholeRecordsOfWholeSubrecords) {
    const gen::GeneratedData& data = generated();
    EXPECT_EQ(readInt32(data.plugin, kFileTypeOffset), 0);
    EXPECT_EQ(readInt32(data.plugin, kRecordCountOffset), kRecords - 1);
    RecordStore store;
    ASSERT_FALSE(splitPlugin(data.plugin, "big.esp", store));
    ASSERT_EQ(store.recordCount(), static_cast<std::size_t>(kRecords));

    std::map<std::string, std::int32_t> tags;
    gen::GeneratedStats found;
    // Record 0 is the header record, and the last number is included, so its subrecords are walked
    // as well.
    for (std::int32_t record = 0; record <= store.lastRecordNumber(); ++record) {
        const std::string_view block = store.block(record);
        const std::string tag = recordTag(store, record);
        ++tags[tag];
        std::int32_t offset = kRecordHeaderSize;
        // Reset for each record, so that an INFO with several ANAM subrecords counts once.
        bool firstAnam = true;
        while (offset < static_cast<std::int32_t>(block.size())) {
            const std::optional<Subrecord> sub = subrecordAt(block, offset);
            // Has to end the test: without a subrecord there is nothing to read and no next offset
            // to move to.
            ASSERT_TRUE(sub) << tag << " record " << record << " offset " << offset;
            // The view covers the data alone, past the subrecord's tag and size.
            const std::string_view bytes(block.data() + sub->offset + kSubrecordHeaderSize,
                                         static_cast<std::size_t>(sub->size));
            // The record's tag decides what a DNAM counts as: a door destination in a CELL, a
            // travel destination in an NPC_.
            if (sub->tag == "DNAM" && tag == "CELL") {
                ++found.doorDestinations;
            } else if (sub->tag == "DNAM" && tag == "NPC_") {
                ++found.travelDestinations;
            } else if (sub->tag == "ANAM" && tag == "INFO" && firstAnam) {
                ++found.dialogueCells;
                firstAnam = false;
            } else if (sub->tag == "SCVR" && tag == "INFO" && bytes.substr(1, 4) == "BLX0") {
                // The compared text starts at the second byte of the data; substr would throw on
                // an SCVR with no data.
                ++found.cellConditions;
            } else if (sub->tag == "STRV") {
                ++found.gameSettingTexts;
            }
            offset = sub->next();
        }
        // The walk must land exactly on the end. A larger offset would mean that the last
        // subrecord claims more bytes than the record has.
        EXPECT_EQ(offset, static_cast<std::int32_t>(block.size())) << tag << " record " << record;
    }
    EXPECT_EQ(tags, data.stats.recordsByTag);
    EXPECT_EQ(found.doorDestinations, data.stats.doorDestinations);
    EXPECT_EQ(found.travelDestinations, data.stats.travelDestinations);
    EXPECT_EQ(found.dialogueCells, data.stats.dialogueCells);
    EXPECT_EQ(found.cellConditions, data.stats.cellConditions);
    EXPECT_EQ(found.gameSettingTexts, data.stats.gameSettingTexts);
    for (const std::int32_t count : {found.doorDestinations, found.travelDestinations,
                                     found.dialogueCells, found.cellConditions}) {
        // Two zeros would pass the equalities above, so each of these kinds must really occur in
        // the data.
        EXPECT_GT(count, 0);
    }
}

TEST(PluginGenerator, DatFilesHoldWholeEntriesAndTheDatabaseStartsWithThePlaceholder) {
    const gen::GeneratedData& data = generated();
    std::int32_t dictionaryPairs = 0;
    for (const gen::HomeFile& file : data.homeFiles) {
        DatReader reader(file.bytes);
        std::int32_t strings = 0;
        // Reading stops at the first string that cannot be read whole, so the offset check below
        // tells a clean end from leftover bytes.
        while (reader.nextView()) {
            ++strings;
        }
        EXPECT_EQ(reader.offset(), file.bytes.size()) << file.relativePath;
        if (file.relativePath == "data/Skildata.dat") {
            // 27 skills of three strings each, 81 in all; the other files hold pairs.
            EXPECT_EQ(strings, 27 * 3);
        } else if (file.relativePath == "dataextra/Extradata.dat") {
            EXPECT_EQ(strings, 2 * data.stats.externalPairs);
        } else {
            EXPECT_EQ(strings % 2, 0) << file.relativePath;
            dictionaryPairs += strings / 2;
        }
    }
    EXPECT_EQ(dictionaryPairs, data.stats.dictionaryPairs);
    EXPECT_EQ(data.homeFiles.size(), 24u + 3u); // categories, game settings, skills, database
    // The length is given because the literal contains zero bytes. Two strings, each a 4-byte
    // count and 4 characters, make 16 bytes.
    EXPECT_EQ(homeFile(data, "dataextra/Extradata.dat").substr(0, 16),
              std::string("\x04\0\0\0FFFF\x04\0\0\0FFFF", 16));
}

// The generator knows where it put each name; a load must find each one there.
TEST(PluginGenerator, LoadFindsEveryNameWhereTheGeneratorPutIt) {
    const gen::GeneratedData& data = generated();
    test::TempDir dir;
    const gen::WrittenData written = gen::writeData(data, dir.path());
    AppState state(written.home);
    ASSERT_FALSE(loadAndConvert(state, written.plugin));

    // Translates the program's markers into the generator's, which index the counts below. A
    // marker missing here makes at() throw and the test fail.
    const std::map<Marker, ExpectedMarker> markers = {
        {Marker::None, ExpectedMarker::None},
        {Marker::Dictionary, ExpectedMarker::Dictionary},
        {Marker::External, ExpectedMarker::External},
        {Marker::Nameless, ExpectedMarker::Nameless}};
    std::int32_t named = 0;
    std::int32_t found = 0;
    bool accented = false;
    for (int category = 0; category < gen::kCategoryCount; ++category) {
        std::array<std::int32_t, static_cast<std::size_t>(ExpectedMarker::Count)> rows{};
        for (const Row& row : state.plugin.lists[static_cast<std::size_t>(category)]) {
            ++rows[static_cast<std::size_t>(markers.at(row.marker))];
            accented = accented || std::any_of(row.nomVo.begin(), row.nomVo.end(), [](char c) {
                           // Plain char may be signed, in which case a byte such as 0xE9 would be
                           // negative and never reach 0x80 without the cast.
                           return static_cast<unsigned char>(c) >= 0x80;
                       });
        }
        EXPECT_EQ(rows, data.stats.expectedRows[static_cast<std::size_t>(category)])
            << gen::kCategoryTags[category];
        // Relies on None, Dictionary and External being the first three values of ExpectedMarker;
        // nameless rows are left out.
        named += rows[0] + rows[1] + rows[2];
        found += rows[1] + rows[2];
    }
    EXPECT_TRUE(accented);
    // Between 40% and 60% of the names must be found, bounds excluded, in whole-number arithmetic:
    // of 1000 names, 401 to 599 pass.
    EXPECT_GT(found * 10, named * 4);
    EXPECT_LT(found * 10, named * 6);
}

} // namespace
} // namespace tradorel
