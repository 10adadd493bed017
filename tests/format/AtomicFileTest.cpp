#include "format/AtomicFile.h"

#include "support/PluginBuilder.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tradorel {
namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

fs::perms permissionsOf(const fs::path& file) {
    return fs::status(file).permissions();
}

TEST(IsTemporaryFor, KnowsOnlyTheNamesMadeForThatFile) {
    const std::pair<std::string_view, bool> cases[] = {
        {".mod.esp.tmpAb3xYz", true}, // mkstemp's six letters and digits
        {".mod.esp.tmp000000", true},
        {".mod.esp.tmp8123456789-12", true}, // the clock-named files of earlier versions
        {".mod.esp.tmpAb3xY", false},        // five
        {".mod.esp.tmpAb3xYz1", false},      // seven
        {".mod.esp.tmpAb-xYz", false},
        {".mod.esp.tmp12-", false},
        {".mod.esp.tmp-12", false},
        {".mod.esp.tmp", false},
        {"mod.esp.tmpAb3xYz", false}, // no leading dot
        {".mod.esp.TMPAb3xYz", false},
        {".Mod.esp.tmpAb3xYz", false}, // another file
        {".mod.esm.tmpAb3xYz", false},
        {".xmod.esp.tmpAb3xYz", false},
        {".mod.esp.tmpAb3xYz.esp", false},
        {".mod.esp.newAb3xYz", true}, // the name it is made under, before its lock
        {".mod.esp.newAb3xY", false},
        {".mod.esp.new", false},
        {".mod.esp.newAb-xYz", false},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(isTemporaryFor(name, "mod.esp"), expected) << name;
    }
}

// What a write killed before its rename leaves is removed by the next write to the same
// file, the empty file of one killed before it was locked too; everything else beside it stays,
// and so do the files of writes still running, which hold their lock.
TEST(WriteFileAtomically, RemovesWhatAnInterruptedWriteLeftAndNothingElse) {
    test::TempDir dir;
    const fs::path target = dir / "mod.esp";
    test::writeFile(target, "old");
    const std::set<std::string> leftovers = {".mod.esp.tmpQ7rT2b", ".mod.esp.tmp97114-3",
                                             ".mod.esp.newK2pW9a"};
    const std::set<std::string> kept = {
        ".mod.esp.tmpQ7rT2", ".other.esp.tmpQ7rT2b", "mod.esp.tmpQ7rT2b", "mod.esp",
        "notes.txt",         ".mod.esp.tmpRunnin",   ".mod.esp.newRunnin"};
    for (const std::string& name : leftovers) {
        test::writeFile(dir / name, name.find(".new") != std::string::npos
                                        ? std::string()
                                        : std::string(1000, 'x'));
    }
    // Two writes still running: their files are locked.
    std::vector<int> running;
    for (const char* name : {".mod.esp.tmpRunnin", ".mod.esp.newRunnin"}) {
        test::writeFile(dir / name, "keep");
        running.push_back(::open((dir / name).c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(::flock(running.back(), LOCK_EX), 0);
    }
    for (const std::string& name : kept) {
        if (name != "mod.esp") {
            test::writeFile(dir / name, "keep");
        }
    }
    fs::create_directory(dir / ".mod.esp.tmpFolder"); // a folder is never removed

    ASSERT_FALSE(writeFileAtomically(target, "new"));
    for (const int descriptor : running) {
        ::close(descriptor);
    }

    std::set<std::string> expected = kept;
    expected.insert(".mod.esp.tmpFolder");
    EXPECT_EQ(namesIn(dir.path()), expected);
    EXPECT_EQ(test::readFile(target), "new");
}

// While its write runs, the temporary file is locked under its temporary name, so that a
// clean-up of another write to the same file leaves it alone.
TEST(WriteFileAtomically, TheTemporaryFileIsLockedDuringItsWrite) {
    test::TempDir dir;
    const fs::path target = dir / "mod.esp";
    std::vector<std::string> seen;
    ASSERT_FALSE(writeFileAtomically(target, [&](FileWriter& out) {
        out.write("new");
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            seen.push_back(name);
            const int descriptor = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
            EXPECT_NE(::flock(descriptor, LOCK_EX | LOCK_NB), 0) << name;
            ::close(descriptor);
            EXPECT_TRUE(isTemporaryFor(name, "mod.esp")) << name;
        }
    }));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(test::readFile(target), "new");
}

TEST(WriteFileAtomically, KeepsTheOldFilesPermissions) {
    test::TempDir dir;
    const fs::path target = dir / "mod.esp";
    test::writeFile(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read | fs::perms::owner_exec);
    const fs::perms before = permissionsOf(target);
    ASSERT_FALSE(writeFileAtomically(target, "new"));
    EXPECT_EQ(permissionsOf(target), before);
    EXPECT_EQ(test::readFile(target), "new");

    // A new file gets what any new file gets: read and write as the creation mask allows.
    const mode_t mask = ::umask(027);
    ASSERT_FALSE(writeFileAtomically(dir / "new.esp", "new"));
    ::umask(mask);
    EXPECT_EQ(permissionsOf(dir / "new.esp"),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A link is followed: the file it points to is replaced (its temporary made beside it), and
// the link stays a link. A dangling link gets its file made.
TEST(WriteFileAtomically, ReplacesTheFileALinkPointsTo) {
    test::TempDir dir;
    fs::create_directories(dir / "mods");
    fs::create_directories(dir / "links");
    test::writeFile(dir / "mods" / "real.esp", "old");
    fs::create_symlink("../mods/real.esp", dir / "links" / "first.esp");
    fs::create_symlink("first.esp", dir / "links" / "second.esp");
    fs::create_symlink("../mods/later.esp", dir / "links" / "dangling.esp");
    test::writeFile(dir / "mods" / ".real.esp.tmpAAAAAA", "left by a killed save");

    ASSERT_FALSE(writeFileAtomically(dir / "links" / "second.esp", "new"));
    ASSERT_FALSE(writeFileAtomically(dir / "links" / "dangling.esp", "later"));

    EXPECT_TRUE(fs::is_symlink(dir / "links" / "first.esp"));
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "second.esp"));
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "dangling.esp"));
    EXPECT_EQ(test::readFile(dir / "mods" / "real.esp"), "new");
    EXPECT_EQ(test::readFile(dir / "mods" / "later.esp"), "later");
    EXPECT_EQ(namesIn(dir / "mods"), (std::set<std::string>{"real.esp", "later.esp"}));
    EXPECT_EQ(namesIn(dir / "links"),
              (std::set<std::string>{"first.esp", "second.esp", "dangling.esp"}));

    fs::create_symlink("loop.esp", dir / "links" / "loop.esp");
    const auto error = writeFileAtomically(dir / "links" / "loop.esp", "x");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, ErrorKind::CannotWrite);
    EXPECT_EQ(error->file, dir / "links" / "loop.esp");
    EXPECT_EQ(error->detail, "Too many levels of symbolic links");
}

// A failure while writing leaves the old file and no temporary file behind.
TEST(WriteFileAtomically, AFailureLeavesTheOldFileAlone) {
    test::TempDir dir;
    const fs::path target = dir / "mod.esp";
    test::writeFile(target, "old");
    EXPECT_THROW(writeFileAtomically(target,
                                     [](FileWriter& out) {
                                         out.write("half");
                                         throw std::runtime_error("killed");
                                     }),
                 std::runtime_error);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"mod.esp"});
    EXPECT_EQ(test::readFile(target), "old");

    const auto error = writeFileAtomically(dir / "missing" / "mod.esp", "new");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->detail, "No such file or directory");
    fs::create_directory(dir / "folder.esp");
    const auto folder = writeFileAtomically(dir / "folder.esp", "new");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->special, SpecialFile::Folder);
}

// Large writes bypass the buffer, and stretches of another file are copied from it; every byte
// arrives in order, also when that file cannot be copied from (then its bytes are written), when
// a stretch lands at another place within its page than it holds in its file, and when it lands
// at the same place (then its whole pages are copied and the rest of it written).
TEST(WriteFileAtomically, WritesAndCopiesLargeAndSmallPiecesInOrder) {
    test::TempDir dir;
    std::string source;
    for (int i = 0; i < 300000; ++i) {
        source += static_cast<char>('A' + i % 53);
    }
    test::writeFile(dir / "source.esp", source);
    const int descriptor = ::open((dir / "source.esp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    for (const int from : {descriptor, pipeEnds[0], -1}) {
        SCOPED_TRACE(from);
        std::string expected;
        ASSERT_FALSE(writeFileAtomically(dir / "big.dat", [&](FileWriter& out) {
            for (int i = 0; i < 50; ++i) {
                const std::string piece(static_cast<std::size_t>(i * 7919 % 200000),
                                        char('a' + i % 26));
                out.write(piece);
                out.write("|");
                expected += piece + '|';
                const std::size_t offset = static_cast<std::size_t>(i * 4987 % 250000);
                if (i % 2 == 1) {
                    const std::string pad((offset % 4096 + 4096 - expected.size() % 4096) % 4096,
                                          '#');
                    out.write(pad);
                    expected += pad;
                }
                const std::size_t length = static_cast<std::size_t>(i * 1231 + (i % 3) * 40000);
                const std::string_view stretch = std::string_view(source).substr(offset, length);
                out.copy(from, static_cast<std::int64_t>(offset), stretch);
                expected += stretch;
            }
        }));
        EXPECT_TRUE(test::readFile(dir / "big.dat") == expected);
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    ::close(descriptor);
}

// What the calls of one write did, in order; a call named in `failing` fails.
std::vector<std::string> gCalls;
std::string gFailing;

int recordedCall(const char* name, int result) {
    gCalls.emplace_back(name);
    if (gFailing == name) {
        errno = EIO;
        return -1;
    }
    return result;
}

// The new file reaches the disk before it takes the target's place, and the folder after: a
// crash at any moment leaves the old file or the whole new one. A failed sync renames nothing.
TEST(WriteFileAtomically, SyncsTheFileBeforeTheRenameAndTheFolderAfter) {
    test::TempDir dir;
    const fs::path target = dir / "mod.esp";
    test::writeFile(target, "old");
    DurableWriteCalls calls;
    calls.syncFile = [](int descriptor) { return recordedCall("sync file", ::fsync(descriptor)); };
    calls.rename = [](const char* from, const char* to) {
        return recordedCall("rename", std::rename(from, to));
    };
    calls.syncFolder = [](int descriptor) {
        return recordedCall("sync folder", ::fsync(descriptor));
    };
    const auto write = [](FileWriter& out) { out.write("new"); };

    gCalls.clear();
    gFailing.clear();
    ASSERT_FALSE(writeFileAtomically(target, write, calls));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"sync file", "rename", "sync folder"}));
    EXPECT_EQ(test::readFile(target), "new");

    test::writeFile(target, "old");
    gCalls.clear();
    gFailing = "sync file";
    const auto error = writeFileAtomically(target, write, calls);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, ErrorKind::CannotWrite);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"sync file"}));
    EXPECT_EQ(test::readFile(target), "old");
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"mod.esp"}));
}

} // namespace
} // namespace tradorel
