#include "format/PluginReader.h"
#include "format/RecordAccess.h"
#include "support/PluginBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tradorel {
namespace {

using test::PluginBuilder;
using test::RecordBuilder;

std::string joinedRuns(const RecordStore& store, std::vector<std::int32_t>* done = nullptr) {
    std::string bytes;
    store.writeRuns([&](std::string_view run) { bytes += run; },
                    [&](std::int32_t record) {
                        if (done != nullptr) {
                            done->push_back(record);
                        }
                    });
    return bytes;
}

// A plugin of five small records, split from memory.
RecordStore splitFive() {
    PluginBuilder plugin;
    for (const char* name : {"a", "b", "c", "d"}) {
        plugin.object("MISC", name, std::string("Name ") + name);
    }
    RecordStore store;
    EXPECT_FALSE(splitPlugin(plugin.bytes(), "mod.esp", store));
    return store;
}

TEST(RecordStore, ARecordThatChangesGetsItsOwnBytesAndTheOthersStay) {
    // Which records change, as a table: none, the first after the header, a run in the middle,
    // the last, every one.
    const std::vector<std::vector<std::int32_t>> cases = {{}, {1}, {2, 3}, {4}, {1, 2, 3, 4}};
    for (const auto& changed : cases) {
        RecordStore store = splitFive();
        std::vector<std::string> expected = store.copyBlocks();
        for (const std::int32_t record : changed) {
            const std::int32_t offset = findSubrecord(store, record, "FNAM");
            const Subrecord name = *subrecordAt(store.block(record), offset);
            rewriteSubrecordText(store, record, offset, name.nameText(), "Un nom plus long");
            expected[static_cast<std::size_t>(record)] = RecordBuilder("MISC")
                                                             .text("NAME", recordId(store, record))
                                                             .text("FNAM", "Un nom plus long")
                                                             .bytes();
        }
        for (std::int32_t record = 1; record <= store.lastRecordNumber(); ++record) {
            const bool changes = std::ranges::find(changed, record) != changed.end();
            EXPECT_EQ(store.unchanged(record), !changes) << record;
        }
        EXPECT_EQ(store.copyBlocks(), expected);
        std::vector<std::int32_t> done;
        std::string all;
        for (const std::string& block : expected) {
            all += block;
        }
        EXPECT_EQ(joinedRuns(store, &done), all);
        EXPECT_EQ(done, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    }
}

TEST(RecordStore, ReferencesToChangedRecordsSurviveLaterChanges) {
    RecordStore store = splitFive();
    std::string& first = store.mutableBlock(1);
    const std::string before = first;
    for (std::int32_t record = 2; record <= store.lastRecordNumber(); ++record) {
        store.mutableBlock(record) += "x";
    }
    EXPECT_EQ(first, before);
    EXPECT_EQ(store.block(1), before);
}

TEST(RecordStore, ACopyChangesApartFromItsOriginal) {
    RecordStore store = splitFive();
    const std::vector<std::string> original = store.copyBlocks();
    RecordStore copy = store;
    copy.setBlock(2, "changed");
    copy.mutableBlock(0)[0] = 'X';
    EXPECT_EQ(store.copyBlocks(), original);
    EXPECT_EQ(copy.block(2), "changed");
    EXPECT_EQ(copy.block(3), original[3]);
}

TEST(RecordStore, RecordsAddedWholeAreWrittenInOrder) {
    RecordStore store;
    store.appendRecord("first");
    store.appendRecord("");
    store.appendRecord("third");
    EXPECT_EQ(store.lastRecordNumber(), 2);
    EXPECT_FALSE(store.unchanged(0));
    EXPECT_EQ(joinedRuns(store), "firstthird");
}

} // namespace
} // namespace tradorel
