#include "format/PluginReader.h"
#include "format/RecordAccess.h"
#include "support/PluginBuilder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace tradorel {
namespace {

using test::PluginBuilder;
using test::RecordBuilder;

// What the save writes, checking that every run said to be in the file is there.
std::string joinedRuns(const RecordStore& store, std::vector<std::int32_t>* done = nullptr) {
    std::string bytes;
    store.writeRuns(
        [&](std::string_view run, std::int64_t fileOffset) {
            if (fileOffset >= 0) {
                std::string inFile(run.size(), '\0');
                EXPECT_EQ(::pread(store.fileDescriptor(), inFile.data(), inFile.size(),
                                  static_cast<off_t>(fileOffset)),
                          static_cast<ssize_t>(run.size()));
                EXPECT_TRUE(inFile == run);
            }
            bytes += run;
        },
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

TEST(RecordStore, ReplacedBytesAreTheRecordWithThePartReplaced) {
    // Where and by what, as a table: longer, shorter and as long, at the start, inside and at
    // the end; each on a record still in the buffer and on one that has bytes of its own.
    struct Case {
        std::size_t offset;
        std::size_t length;
        std::string_view bytes;
    };
    const std::vector<Case> cases = {
        {0, 0, "head"}, {16, 4, "LONGER TEXT"}, {20, 6, "ab"}, {18, 3, "xyz"}, {0, 4, ""}};
    const RecordStore original = splitFive();
    for (const Case& c : cases) {
        for (const bool ownBytesFirst : {false, true}) {
            RecordStore store = splitFive();
            if (ownBytesFirst) {
                static_cast<void>(store.mutableBlock(2));
            }
            std::string expected(original.block(2));
            expected.replace(c.offset, c.length, c.bytes);
            store.replaceBytes(2, c.offset, c.length, c.bytes);
            EXPECT_EQ(store.block(2), expected) << c.offset << " " << ownBytesFirst;
            EXPECT_FALSE(store.unchanged(2));
            EXPECT_EQ(store.block(3), original.block(3));
        }
    }
}

// The resident bytes of the mapping that holds `address`, as /proc/self/smaps says.
std::int64_t residentBytesOfMappingAt(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> begin >> dash >> end && dash == '-') {
            inside = begin <= at && at < end;
        } else if (inside && line.starts_with("Rss:")) {
            return std::stoll(line.substr(4)) * 1024;
        }
    }
    return -1;
}

TEST(RecordStore, AWalkOverAMappedPluginGivesItsPagesBackAndKeepsItsBytes) {
    // Six large records between small named ones: a walk holds a few megabytes of the mapped
    // file at a time, reads every record right, and a walk from the start again too; the write
    // gives the file back with the changed record, whether mapped or copied.
    PluginBuilder plugin;
    for (int i = 0; i < 6; ++i) {
        plugin.object("MISC", "m" + std::to_string(i), "Name");
        plugin.record("LAND").sub("VHGT",
                                  std::string(std::size_t{3} << 19, static_cast<char>('a' + i)));
    }
    test::TempDir dir;
    plugin.write(dir / "big.esp");
    for (const PluginBytes how : {PluginBytes::Mapped, PluginBytes::Copied}) {
        RecordStore store;
        ASSERT_FALSE(readPluginIntoStore(dir / "big.esp", store, {}, how));
        EXPECT_EQ(store.fileDescriptor() >= 0, how == PluginBytes::Mapped);
        RecordStore fromMemory;
        ASSERT_FALSE(splitPlugin(plugin.bytes(), "big.esp", fromMemory));
        const std::vector<std::string> expected = fromMemory.copyBlocks();
        for (int walk = 0; walk < 2; ++walk) {
            for (std::int32_t record = 0; record <= store.lastRecordNumber(); ++record) {
                EXPECT_EQ(store.block(record), expected[static_cast<std::size_t>(record)]);
                store.passRecord(record);
            }
            if (how == PluginBytes::Mapped) {
                // The last large record and what is before it in its two megabytes, of the
                // file's nine.
                EXPECT_LT(residentBytesOfMappingAt(store.block(1).data()), std::int64_t{4} << 20);
            }
        }
        const std::int32_t offset = findSubrecord(store, 5, "FNAM");
        rewriteSubrecordText(store, 5, offset, subrecordAt(store.block(5), offset)->nameText(),
                             "Nom");
        std::string all;
        for (std::int32_t record = 0; record <= store.lastRecordNumber(); ++record) {
            all += record == 5 ? std::string(store.block(5))
                               : expected[static_cast<std::size_t>(record)];
        }
        EXPECT_TRUE(joinedRuns(store) == all);
    }
}

// A walk that passes over records it does not read (landscape between two named records) does
// not bring their pages in; one that reads them holds the two megabytes it is in.
TEST(RecordStore, AWalkThatPassesOverRecordsLeavesTheirPagesOut) {
    PluginBuilder plugin;
    plugin.object("MISC", "first", "Name");
    for (int i = 0; i < 5; ++i) {
        plugin.record("LAND").sub("VHGT",
                                  std::string(std::size_t{3} << 19, static_cast<char>('a' + i)));
    }
    plugin.object("MISC", "last", "Name");
    test::TempDir dir;
    plugin.write(dir / "land.esp");
    RecordStore store;
    ASSERT_FALSE(readPluginIntoStore(dir / "land.esp", store, {}, PluginBytes::Mapped));
    const std::int32_t lastLand = store.lastRecordNumber() - 1;
    for (const bool readsLand : {false, true}) {
        SCOPED_TRACE(readsLand);
        RecordStore::WalkPosition walk = store.walkFrom(0);
        for (std::int32_t record = 0; record <= lastLand; ++record) {
            const bool land = store.tagCode(record) == tagCode("LAND");
            if (!land || readsLand) {
                EXPECT_FALSE(store.block(record).empty());
            }
            store.passRecord(record, walk, !land || readsLand);
        }
        const std::int64_t resident = residentBytesOfMappingAt(store.block(1).data());
        if (readsLand) {
            EXPECT_GE(resident, std::int64_t{1} << 20);
        } else {
            EXPECT_LT(resident, std::int64_t{1} << 20);
        }
        store.passRecord(store.lastRecordNumber(), walk);
    }
}

} // namespace
} // namespace tradorel
