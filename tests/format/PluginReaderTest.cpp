/*
 * Checks how the bytes of a plugin are cut into the records of a RecordStore, and which bytes are
 * refused. Test plugins are built in memory, then go through splitPlugin directly or through
 * readPluginIntoStore from a temporary file, copied or mapped; joined puts the records back
 * together for comparison with the input. Both entry points return an optional error, empty on
 * success. A successful split may change only the header's record count and drop zero padding at
 * the end, while a refused one leaves the store as it was.
 */
#include "format/PluginReader.h"

#include "catalogue/Messages.h"
#include "format/RecordAccess.h"
#include "support/PluginBuilder.h"
#include "support/StatusTexts.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace tradorel {
namespace {

using test::PluginBuilder;

// Nothing is put between the blocks, so equality with the input shows that no byte was lost, added
// or moved. It says nothing of where one record ends and the next begins, which is why tests also
// look at record numbers, sizes or the blocks themselves.
std::string joined(const RecordStore& store) {
    std::string bytes;
    for (const std::string& block : store.copyBlocks()) {
        bytes += block;
    }
    return bytes;
}

// Header included, the records are numbered 0 to 3, hence the last number 3 in the tests below.
// Each call builds a new plugin, so a test can add records or alter the header without touching
// another's. The cell's twelve zero bytes lie inside a record and must not be taken for padding.
PluginBuilder smallPlugin() {
    PluginBuilder plugin;
    plugin.object("MISC", "misc_a", "Cup");
    plugin.record("CELL").text("NAME", "Balmora").sub("DATA", std::string(12, '\0'));
    plugin.object("NPC_", "fargoth", "Fargoth");
    return plugin;
}

// Mapped or copied, a file gives the same records or the same refusal; a sink that shows notices
// only is never handed a progress text.
TEST(ReadPluginIntoStore, MappedAndCopiedReadTheSame) {
    const std::string good = smallPlugin().bytes();
    PluginBuilder large = smallPlugin();
    large.record("LAND").sub("VHGT", std::string(std::size_t{5} << 20, 'h')); // past huge pages
    // Landscape records, each larger than a page, then small ones again.
    PluginBuilder landscape = smallPlugin();
    // Sizes run from 40000 to 69000 bytes, so record starts fall at varying places within the
    // pages. The fill letter changes with each record, going back to 'a' at i = 26, so that bytes
    // taken from a neighbouring record would show.
    for (int i = 0; i < 30; ++i) {
        landscape.record("LAND").sub("VHGT", std::string(40000 + i * 1000, char('a' + i % 26)));
    }
    for (int i = 0; i < 200; ++i) {
        landscape.object("MISC", "item" + std::to_string(i), "Item");
    }
    // A large record comes last so that the case cut short by three bytes loses them from
    // landscape data, not from a small record.
    landscape.record("LAND").sub("VHGT", std::string(70000, 'z'));
    const std::string landscapeBytes = landscape.bytes();
    const struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a plugin", good},
        {"a plugin and padding", good + std::string(9, '\0')},
        {"a plugin of several megabytes", large.bytes()},
        {"landscape between small records", landscapeBytes},
        {"landscape cut short", landscapeBytes.substr(0, landscapeBytes.size() - 3)},
        {"an empty file", ""},
        {"a record cut short", good.substr(0, good.size() - 3)},
        {"not a plugin", "TES4" + good.substr(4)},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeFile(dir / "mod.esp", c.bytes);
        // Both stores end with each pass, before the next case writes over mod.esp; a mapping that
        // outlived the pass would be looking at a file that changes under it.
        RecordStore copied;
        RecordStore mapped;
        int progressTexts = 0;
        const StatusSink notices = NoticeSink{[&](std::span<const Notice>) { ++progressTexts; }};
        const auto copyError = readPluginIntoStore(dir / "mod.esp", copied);
        const auto mapError =
            readPluginIntoStore(dir / "mod.esp", mapped, notices, PluginBytes::Mapped);
        EXPECT_EQ(progressTexts, 0);
        // Ends the test if only one way of reading failed, since the code below dereferences both
        // errors or compares both stores.
        ASSERT_EQ(copyError.has_value(), mapError.has_value());
        if (copyError) {
            EXPECT_EQ(copyError->kind, mapError->kind);
            EXPECT_EQ(copyError->offset, mapError->offset);
            continue;
        }
        // Compares record by record, so a boundary set differently by the two ways of reading
        // fails even where the joined bytes agree.
        EXPECT_EQ(mapped.copyBlocks(), copied.copyBlocks());
        EXPECT_EQ(joined(mapped), joined(copied));
    }
    RecordStore store;
    EXPECT_EQ(readPluginIntoStore(dir / "missing.esp", store, {}, PluginBytes::Mapped)->kind,
              ErrorKind::CannotOpen);
}

TEST(ReadPluginIntoStore, SplitsEveryRecordAndReportsEachTag) {
    test::TempDir dir;
    smallPlugin().write(dir / "mod.esp");
    RecordStore store;
    std::vector<std::string> texts;
    const auto error = readPluginIntoStore(dir / "mod.esp", store,
                                           test::shownAs([&](int field, const std::string& text) {
                                               EXPECT_EQ(field, 1);
                                               texts.emplace_back(text);
                                           }));
    ASSERT_FALSE(error);
    EXPECT_EQ(store.lastRecordNumber(), 3);
    EXPECT_FALSE(store.isMaster);
    EXPECT_EQ(texts, (std::vector<std::string>{"Lecture bloc : TES3", "Lecture bloc : MISC",
                                               "Lecture bloc : CELL", "Lecture bloc : NPC_"}));
    // The data size at byte 4 leaves out the record's own 16-byte header. For misc_a, NAME takes 8
    // + 7 bytes and FNAM 8 + 4, so the field holds 27 and the record is 43 bytes long.
    for (std::int32_t i = 0; i <= store.lastRecordNumber(); ++i) {
        EXPECT_EQ(readInt32(store.block(i), 4) + 16, store.recordSize(i));
    }
    EXPECT_EQ(joined(store), smallPlugin().bytes());
}

TEST(ReadPluginIntoStore, ReadsToTheEndWhateverTheHeaderCountSays) {
    // Counts too low, right, too high and negative: none may stop the split early or make it look
    // for records past the end.
    for (const std::int32_t declared : {0, 1, 3, 7, -5}) {
        const std::string bytes = smallPlugin().declaredCount(declared).bytes();
        RecordStore store;
        ASSERT_FALSE(splitPlugin(bytes, "mod.esp", store));
        EXPECT_EQ(store.lastRecordNumber(), 3) << "declared " << declared;
        EXPECT_EQ(readInt32(store.block(0), kRecordCountOffset), 3) << "declared " << declared;
        // Only the count differs from the input.
        std::string expected = bytes;
        // Four bytes replace four, so every other byte keeps its place and the comparison covers
        // the whole file.
        expected.replace(kRecordCountOffset, 4, test::le32(3));
        EXPECT_EQ(joined(store), expected);
    }
}

TEST(ReadPluginIntoStore, StopsAtZeroPaddingThatRunsToTheEnd) {
    // Four zero bytes are the least that fill a tag; three are refused as a truncated record in
    // the table of damaged files below. The other lengths show that padding need not be a multiple
    // of four or of a record header.
    for (const std::size_t padding : {4u, 5u, 64u, 70000u}) {
        const std::string bytes = smallPlugin().bytes() + std::string(padding, '\0');
        RecordStore store;
        ASSERT_FALSE(splitPlugin(bytes, "mod.esp", store));
        EXPECT_EQ(joined(store), smallPlugin().bytes()) << padding;
    }
}

// One flipped byte in a size field can make the next record start on zero bytes inside a
// record: the file is refused there, never cut short. The file reader and the split of bytes
// in memory agree.
TEST(ReadPluginIntoStore, RefusesZeroBytesFollowedByData) {
    PluginBuilder plugin;
    plugin.object("MISC", "a", "Cup"); // data size 22
    plugin.record("CELL").text("NAME", "X").sub("DATA", std::string(12, '\0'));
    plugin.object("NPC_", "fargoth", "Fargoth");
    const std::string good = plugin.bytes();
    const std::size_t misc = test::headerRecord(0, 0).size();
    // The numbers below rest on this layout: NAME takes 8 + 2 bytes and FNAM 8 + 4, which makes
    // 22, or 0x16. Were the builder to write anything else, the flipped size would land elsewhere.
    ASSERT_EQ(good[misc + 4], '\x16');
    // 34 bytes further on: inside the DATA subrecord of the cell, on its zero bytes.
    std::string sizeFlipped = good;
    // The header record is 324 bytes, so the cup really ends at 324 + 16 + 22 = 362. With 0x38, or
    // 56, it seems to end at 396. The cell's header (16), its NAME (10) and the DATA header (8)
    // fill 362 to 395, so 396 is the first of the twelve zeros, and the NPC_ record after them
    // proves it is not padding.
    sizeFlipped[misc + 4] = '\x38';
    const std::string landing = std::to_string(misc + 16 + 0x38);

    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"a flipped size field", sizeFlipped,
         "FICHIER ENDOMMAGÉ, OCTETS NULS À LA PLACE D'UN ENREGISTREMENT :\rbad.esp\r"
         "ENREGISTREMENT 2\rPOSITION " +
             landing},
        {"data after padding", good + std::string(8, '\0') + "junk",
         "FICHIER ENDOMMAGÉ, OCTETS NULS À LA PLACE D'UN ENREGISTREMENT :\rbad.esp\r"
         "ENREGISTREMENT 4\rPOSITION " +
             std::to_string(good.size())},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordStore store;
        const auto inMemory = splitPlugin(c.bytes, "bad.esp", store);
        ASSERT_TRUE(inMemory);
        EXPECT_EQ(inMemory->kind, ErrorKind::ZeroTag);
        EXPECT_EQ(userMessage(*inMemory), c.message);
        test::writeFile(dir / "bad.esp", c.bytes);
        const auto fromFile = readPluginIntoStore(dir / "bad.esp", store);
        ASSERT_TRUE(fromFile);
        EXPECT_EQ(fromFile->kind, ErrorKind::ZeroTag);
        EXPECT_EQ(fromFile->offset, inMemory->offset);
        EXPECT_EQ(fromFile->record, inMemory->record);
        // The store began empty and both refusals must leave it so, with none of the records read
        // before the damage.
        EXPECT_TRUE(store.empty());
    }
}

// One store takes both plugins in turn, so a master flag left over from the first would show after
// the second. A header with no records after it is a valid plugin, whose last record number is 0.
TEST(ReadPluginIntoStore, MasterFlagComesFromTheFileType) {
    RecordStore store;
    ASSERT_FALSE(splitPlugin(smallPlugin().master().bytes(), "mod.esm", store));
    EXPECT_TRUE(store.isMaster);
    ASSERT_FALSE(splitPlugin(test::headerRecord(2, 0), "mod.esp", store));
    EXPECT_FALSE(store.isMaster);
    EXPECT_EQ(store.lastRecordNumber(), 0);
}

TEST(ReadPluginIntoStore, RefusesDamagedFilesAndKeepsThePreviousStore) {
    const std::string good = smallPlugin().bytes();
    const std::string header = test::headerRecord(0, 1);
    const std::string misc = test::RecordBuilder("MISC").text("NAME", "a").bytes();
    std::string negative = misc;
    // Bytes 4 to 7 hold the data size, just after the tag. The record has 10 bytes of data, so -1
    // is below any valid size and 1000 reaches past the end of the file.
    negative.replace(4, 4, test::le32(-1));
    std::string tooLong = misc;
    tooLong.replace(4, 4, test::le32(1000));
    // The record's size is consistent with its 124 bytes, so only the lack of room for the
    // header's fields can cause the refusal.
    std::string shortHeader =
        test::RecordBuilder("TES3").sub("HEDR", std::string(100, '\0')).bytes();

    struct Case {
        const char* what;
        std::string bytes;
        // The tag stands in parentheses as far as the file holds it, as in (MIS), and is left out
        // when its bytes are zero. Position 324 is the end of the header record, where record 1
        // starts.
        std::string message;
    } cases[] = {
        {"empty file", "", "FICHIER TROP COURT POUR ÊTRE UN PLUGIN :\rbad.esp"},
        {"shorter than a record header", "TES3\x01",
         "FICHIER TROP COURT POUR ÊTRE UN PLUGIN :\rbad.esp"},
        {"no header record", misc + header,
         "CE FICHIER N'EST PAS UN PLUGIN (PAS D'EN-TÊTE TES3) :\rbad.esp"},
        {"header too short for its fields", shortHeader, "EN-TÊTE DU PLUGIN INCOMPLET :\rbad.esp"},
        {"header runs past the end", header.substr(0, 200),
         "FICHIER ENDOMMAGÉ, TAILLE D'ENREGISTREMENT INVALIDE :\rbad.esp\rENREGISTREMENT 0 "
         "(TES3)\rPOSITION 0"},
        {"negative data size", header + negative,
         "FICHIER ENDOMMAGÉ, TAILLE D'ENREGISTREMENT INVALIDE :\rbad.esp\rENREGISTREMENT 1 "
         "(MISC)\rPOSITION 324"},
        {"record runs past the end", header + tooLong,
         "FICHIER ENDOMMAGÉ, TAILLE D'ENREGISTREMENT INVALIDE :\rbad.esp\rENREGISTREMENT 1 "
         "(MISC)\rPOSITION 324"},
        {"stray bytes after the last record", header + "MIS",
         "FICHIER ENDOMMAGÉ, ENREGISTREMENT TRONQUÉ EN FIN DE FICHIER :\rbad.esp\rENREGISTREMENT 1 "
         "(MIS)\rPOSITION 324"},
        {"a record header cut short", header + misc.substr(0, 15),
         "FICHIER ENDOMMAGÉ, ENREGISTREMENT TRONQUÉ EN FIN DE FICHIER :\rbad.esp\rENREGISTREMENT 1 "
         "(MISC)\rPOSITION 324"},
        {"three zero bytes", header + std::string(3, '\0'),
         "FICHIER ENDOMMAGÉ, ENREGISTREMENT TRONQUÉ EN FIN DE FICHIER :\rbad.esp\rENREGISTREMENT "
         "1\rPOSITION 324"},
    };
    for (const Case& c : cases) {
        RecordStore store;
        // A good plugin goes in first so that the checks after the refusal can tell a store left
        // alone from one emptied or half filled.
        ASSERT_FALSE(splitPlugin(good, "good.esp", store));
        const auto error = splitPlugin(c.bytes, "bad.esp", store);
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(userMessage(*error), c.message) << c.what;
        EXPECT_EQ(joined(store).size(), good.size()) << c.what;
        EXPECT_EQ(store.lastRecordNumber(), 3) << c.what;
    }
}

TEST(ReadPluginIntoStore, RefusesWhatCannotBeReadWithoutCreatingIt) {
    test::TempDir dir;
    // A directory can be opened for reading on Linux and fails only when read, so a successful
    // open is not enough to accept a path. Each strerror text is copied into its string at once,
    // because a later call may reuse the buffer.
    const struct {
        std::filesystem::path file;
        std::string reason; // what the system said, kept in the error
    } cases[] = {{dir / "missing.esp", std::strerror(ENOENT)}, {dir.path(), std::strerror(EISDIR)}};
    for (const auto& c : cases) {
        for (const PluginBytes how : {PluginBytes::Copied, PluginBytes::Mapped}) {
            RecordStore store;
            const auto error = readPluginIntoStore(c.file, store, {}, how);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->kind, ErrorKind::CannotOpen);
            EXPECT_EQ(error->detail, c.reason);
            EXPECT_EQ(userMessage(*error), "IMPOSSIBLE DE LIRE LE FICHIER :\r" + c.file.string());
        }
    }
    // Opening for reading must not leave an empty file behind at a mistyped path.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.esp"));
}

// Real plugins written by modders: each splits and joins back to the same bytes, apart from
// the record count, which the split corrects.
TEST(ReadPluginIntoStore, CorpusRoundTripsByteForByte) {
    const auto corpus = test::corpusDir();
    if (corpus.empty()) {
        GTEST_SKIP() << "the corpus of real plugins is not beside the sources";
    }
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        const auto file = entry.path();
        SCOPED_TRACE(file.filename().string());
        RecordStore store;
        const auto error = readPluginIntoStore(file, store);
        if (file.filename().string().find("NO_TES3_HEADER") != std::string::npos) {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->kind, ErrorKind::NotAPlugin);
            continue;
        }
        ASSERT_FALSE(error) << userMessage(*error);
        std::string expected = test::readFile(file);
        // The header is record 0, so the last record number is also the count of records after it.
        expected.replace(kRecordCountOffset, 4, test::le32(store.lastRecordNumber()));
        // A plain truth check keeps a failure from printing two whole plugins.
        EXPECT_TRUE(joined(store) == expected) << "bytes differ after a split and a join";
        ++files;
    }
    // Without a minimum, an empty or incomplete corpus directory would pass unnoticed. Files
    // refused for lack of a header are not counted.
    EXPECT_GE(files, 17);
}

} // namespace
} // namespace tradorel
