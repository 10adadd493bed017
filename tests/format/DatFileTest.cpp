/*
 * Checks reading, writing, searching and deleting files made of counted strings: a four-byte
 * count, low byte first, then that many bytes, with two strings to a pair and three to a triple.
 * In-memory decoding and encoding come first, then searches in real files inside a temporary
 * folder, then what happens when a file or its folder is missing. Damaged data ends the reading
 * without an error, and the whole entries before it are kept. The functions that create or delete
 * a file return an optional error, so a false result means success.
 */
#include "format/DatFile.h"

#include "support/DatBuilder.h"

#include <gtest/gtest.h>
#if defined(__unix__)
#include <sys/resource.h>
#endif

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tradorel {
namespace {

using namespace std::string_view_literals;
using test::DatBuilder;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Wraps the two texts in an optional, so a table row can hold either an expected entry or
// std::nullopt.
std::optional<PairEntry> pair(std::string first, std::string second) {
    return PairEntry{std::move(first), std::move(second)};
}

TEST(DatDecoding, PairsAreReadUntilTheDataRunsOut) {
    struct Case {
        const char* name;
        DatBuilder data;
        std::vector<PairEntry> expected;
    };
    // The sv suffix keeps the zero bytes in a literal, where a plain C string would end at the
    // first one. The octal \351 is used before an "e" because a hex escape takes in every hex
    // digit that follows it.
    const std::vector<Case> cases = {
        {"empty data", DatBuilder(), {}},
        {"empty texts", DatBuilder().pair("", ""), {{"", ""}}},
        {"bytes kept as they are",
         DatBuilder().pair("Iron Sword", "\xC9p\351e de fer").pair("B", "C"),
         {{"Iron Sword", "\xC9p\351e de fer"}, {"B", "C"}}},
        {"zero byte ends the text, the rest of the count is skipped",
         DatBuilder().pair("ab\0cd"sv, "x\0"sv).pair("next", "y"),
         {{"ab", "x"}, {"next", "y"}}},
        {"count exactly reaching the end",
         DatBuilder().text("c").count(2).raw("xy"),
         {{"c", "xy"}}},
        {"count one past the end",
         DatBuilder().pair("a", "b").text("c").count(3).raw("xy"),
         {{"a", "b"}}},
        {"second string missing", DatBuilder().pair("a", "b").text("c"), {{"a", "b"}}},
        {"count itself cut short", DatBuilder().pair("a", "b").raw("\x03\x00"sv), {{"a", "b"}}},
        {"huge count ends reading, later bytes unread",
         DatBuilder().pair("a", "b").count(0xFFFFFFFF).pair("c", "d"),
         {{"a", "b"}}},
    };
    // An entry counts only when all its strings are whole. With a count of 3 and only "xy" left,
    // the started entry "c" is dropped, while a count of 2 ends exactly at the last byte and is
    // accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodePairs(c.data.bytes()), c.expected);
    }
}

TEST(DatDecoding, TriplesNeedAllThreeStrings) {
    const auto bytes = DatBuilder()
                           .triple("sk0", "Block", "Blocage")
                           .triple("", "", "")
                           .text("sk2")
                           .text("Armorer")
                           .bytes();
    // The entry of three empty strings is kept, as empty text is still text. The last one has only
    // two of its three strings and is dropped.
    EXPECT_EQ(decodeTriples(bytes),
              (std::vector<TripleEntry>{{"sk0", "Block", "Blocage"}, {"", "", ""}}));
}

TEST(DatDecoding, ReaderStopsForGoodAtADamagedCount) {
    const auto bytes = DatBuilder().text("one").count(0xFFFFFFFF).text("two").bytes();
    DatReader reader(bytes);
    EXPECT_EQ(reader.next(), "one");
    // The first string takes 4 bytes of count and 3 of text, so the next count starts at 7.
    EXPECT_EQ(reader.offset(), 7u);
    EXPECT_FALSE(reader.atEnd());
    EXPECT_EQ(reader.next(), std::nullopt);
    // The failed read moves the reader to its end although bytes remain. A damaged count leaves no
    // way to tell where the next string starts, so "two" must not be found by a later call.
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.next(), std::nullopt);
}

#if defined(__unix__)
// A damaged count must be checked against the data before anything is sized from it.
TEST(DatDecoding, HugeCountCostsNoMemory) {
    auto peakKilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    // ru_maxrss is a high-water mark that never falls, so it is read before the decoding and the
    // growth is compared. On Linux it is in kilobytes, which makes the limit 64 MiB, far below the
    // nearly 4 GiB that the count claims.
    const auto before = peakKilobytes();
    // The valid pair after the damaged count must stay unread, so both decoders return nothing.
    const auto bytes = DatBuilder().count(0xFFFFFFFF).raw("x").pair("a", "b").bytes();
    EXPECT_TRUE(decodePairs(bytes).empty());
    EXPECT_TRUE(decodeTriples(bytes).empty());
    EXPECT_LT(peakKilobytes() - before, 64 * 1024);
}
#endif

TEST(DatEncoding, PlaceholderPairIsSixteenKnownBytes) {
    // The literal is split after each count because "\x00FFFF" would be read as one long hex
    // escape. The total is 4 + 4 + 4 + 4 = 16 bytes.
    EXPECT_EQ(encodePairs({{"FFFF", "FFFF"}}), "\x04\x00\x00\x00"
                                               "FFFF"
                                               "\x04\x00\x00\x00"
                                               "FFFF"sv);
}

TEST(DatEncoding, MatchesTheReferenceLayoutAndReadsBack) {
    // The 300-byte text needs a second count byte (300 is 0x012C, stored as 2C 01 00 00), and the
    // bytes above 0x7F must pass through unchanged.
    const std::vector<PairEntry> entries = {
        {"", ""}, {"Balmora", "Balmora"}, {"\xFF\x80", std::string(300, 'x')}};
    const std::string bytes = encodePairs(entries);
    EXPECT_EQ(bytes, DatBuilder()
                         .pair("", "")
                         .pair("Balmora", "Balmora")
                         .pair("\xFF\x80", std::string(300, 'x'))
                         .bytes());
    EXPECT_EQ(decodePairs(bytes), entries);
}

TEST(DatSearch, FindPairComparesTheFirstStringExactly) {
    // The last entry announces 9 bytes but only the 5 of "short" follow, so "Tail" can be read as
    // a first string yet never found as an entry. The key stored with a zero byte is compared
    // after the cut, as "ab".
    const auto dictionary = DatBuilder()
                                .pair("FFFF", "FFFF")
                                .pair("Balmora", "Balmora FR")
                                .pair("Sword", "Ep\351e")
                                .pair("Sword", "Later sword")
                                .pair("", "empty key")
                                .pair("ab\0junk"sv, "cut at zero")
                                .text("Tail")
                                .count(9)
                                .raw("short");
    struct Case {
        const char* name;
        DatBuilder file;
        std::string key;
        std::optional<PairEntry> expected;
    };
    const std::vector<Case> cases = {
        {"empty file, empty key", DatBuilder(), "", std::nullopt},
        {"empty file", DatBuilder(), "Balmora", std::nullopt},
        {"exact match", dictionary, "Balmora", pair("Balmora", "Balmora FR")},
        {"case differs", dictionary, "balmora", std::nullopt},
        {"trailing space", dictionary, "Balmora ", std::nullopt},
        {"prefix only", dictionary, "Balmor", std::nullopt},
        {"second string is not a key", dictionary, "Balmora FR", std::nullopt},
        {"first of two equal keys wins", dictionary, "Sword", pair("Sword", "Ep\351e")},
        {"placeholder is an ordinary entry", dictionary, "FFFF", pair("FFFF", "FFFF")},
        {"empty key is an ordinary key", dictionary, "", pair("", "empty key")},
        {"text cut at a zero byte", dictionary, "ab", pair("ab", "cut at zero")},
        {"entry cut short by the end of the file", dictionary, "Tail", std::nullopt},
    };
    TempDir folder;
    const auto path = folder / "Testdata.dat";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.file.writeTo(path);
        EXPECT_EQ(findPair(path, c.key), c.expected);
    }
}

TEST(DatSearch, TriplesByKeyAndByPosition) {
    TempDir folder;
    const auto path = folder / "Skildata.dat";
    DatBuilder()
        .triple("Block", "Block text", "Blocage")
        .triple("Armorer", "Armorer text", "Armurier")
        .triple("Block", "Second block", "Ignored")
        .text("Cut")
        .text("short")
        .writeTo(path);

    // Of the two entries named "Block" the search returns the first. Only the first string is a
    // key, so "Armorer text" finds nothing.
    EXPECT_EQ(findTriple(path, "Block"), (TripleEntry{"Block", "Block text", "Blocage"}));
    EXPECT_EQ(findTriple(path, "Armorer text"), std::nullopt);
    EXPECT_EQ(findTriple(path, "Cut"), std::nullopt);

    struct Case {
        std::size_t index;
        std::optional<std::string> translation;
    };
    // Positions count from zero and include repeated keys, so index 2 reaches the second "Block"
    // that a search by key never returns. Index 3 is the entry cut short, and 1u << 30 lies far
    // past the end.
    const std::vector<Case> cases = {{0, "Blocage"},
                                     {1, "Armurier"},
                                     {2, "Ignored"},
                                     {3, std::nullopt},
                                     {1u << 30, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const auto entry = readTripleAt(path, c.index);
        // A missing entry becomes std::nullopt, so found and absent cases share one comparison.
        EXPECT_EQ(entry ? std::optional(entry->translation) : std::nullopt, c.translation);
    }
}

TEST(DatOpening, ReadersCreateAMissingFileEmpty) {
    // Each reader is reduced to one question: did it come back with nothing? The searches use an
    // empty key, which is a valid key but matches no entry in an empty file.
    const std::vector<std::pair<const char*, std::function<bool(const std::filesystem::path&)>>>
        readers = {
            {"readWholeFile", [](const auto& p) { return readWholeFile(p).empty(); }},
            {"readPairs", [](const auto& p) { return readPairs(p).empty(); }},
            {"readTriples", [](const auto& p) { return readTriples(p).empty(); }},
            {"findPair", [](const auto& p) { return !findPair(p, ""); }},
            {"findTriple", [](const auto& p) { return !findTriple(p, ""); }},
            {"readTripleAt", [](const auto& p) { return !readTripleAt(p, 0); }},
        };
    TempDir folder;
    for (const auto& [name, read] : readers) {
        SCOPED_TRACE(name);
        // Each reader gets its own file name, so none can pass thanks to a file that an earlier
        // one created.
        const auto path = folder / (std::string(name) + ".dat");
        EXPECT_TRUE(read(path));
        EXPECT_TRUE(std::filesystem::is_regular_file(path));
        EXPECT_EQ(std::filesystem::file_size(path), 0u);

        // With the folder missing too, the reader still returns an empty result, and the folder is
        // not made.
        const auto inMissingFolder = folder / "missing" / "Celldata.dat";
        EXPECT_TRUE(read(inMissingFolder));
        EXPECT_FALSE(std::filesystem::exists(inMissingFolder.parent_path()));
    }
}

TEST(DatOpening, EnsureFileExistsKeepsContentAndCreatesNoFolder) {
    TempDir folder;
    const auto path = folder / "Extradata.dat";
    EXPECT_FALSE(ensureFileExists(path));
    test::writeFile(path, "content");
    // The second call meets a file with content and must not truncate it.
    EXPECT_FALSE(ensureFileExists(path));
    EXPECT_EQ(test::readFile(path), "content");
    const auto missingFolder = ensureFileExists(folder / "missing" / "x.dat");
    ASSERT_TRUE(missingFolder);
    EXPECT_EQ(missingFolder->kind, ErrorKind::CannotOpen);
    EXPECT_EQ(missingFolder->file, folder / "missing" / "x.dat");
    EXPECT_FALSE(missingFolder->detail.empty()); // what the system said
    const auto aFolder = ensureFileExists(folder.path());
    ASSERT_TRUE(aFolder);
    EXPECT_EQ(aFolder->special, SpecialFile::Folder);
}

TEST(DatFiles, DeleteAcceptsAMissingFile) {
    TempDir folder;
    const auto path = folder / "Concat.dat";
    test::writeFile(path, "x");
    EXPECT_FALSE(deleteFile(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    // Deleting a file that is already gone counts as success, so callers need not check for it
    // first.
    EXPECT_FALSE(deleteFile(path));

    // A folder that is not empty cannot be removed as a file: the reason comes back.
    std::filesystem::create_directory(folder / "full");
    test::writeFile(folder / "full" / "x", "x");
    const auto refused = deleteFile(folder / "full");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, ErrorKind::CannotWrite);
    EXPECT_FALSE(refused->detail.empty());
}

} // namespace
} // namespace tradorel
