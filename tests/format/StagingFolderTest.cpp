/*
 * Checks, on real folders, how a staging folder made beside a target is filled and then moved into
 * it. Each test works in its own TempDir, so listing that folder shows what a run left behind.
 * moveInto gives an optional error, so ASSERT_FALSE on its result means that the move succeeded.
 * Tests that list the parent folder afterwards keep the StagingFolder in an inner block, because
 * its destructor has to run before the listing.
 */
#include "format/StagingFolder.h"

#include "support/PluginBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace tradorel {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Lists one level only, folders included. The iterator's order is unspecified, so the names are
// sorted to compare with a fixed list.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

// Writes each (path relative to the staging folder, bytes) there, making its folders.
void writeStaged(const StagingFolder& staging,
                 const std::vector<std::pair<fs::path, std::string>>& files) {
    for (const auto& [file, bytes] : files) {
        // For "A.esp" the parent is the staging folder itself, which create_directories accepts as
        // already there.
        fs::create_directories((staging.path() / file).parent_path());
        writeFile(staging.path() / file, bytes);
    }
}

TEST(StagingFolder, BecomesAMissingTargetWhole) {
    TempDir dir;
    const fs::path target = dir / "fr";
    {
        Result<StagingFolder> staging = StagingFolder::beside(target);
        ASSERT_TRUE(staging);
        EXPECT_EQ(staging->path().parent_path(), dir.path());
        EXPECT_TRUE(staging->path().filename().string().starts_with(".fr.tradorel-"));
        writeStaged(*staging, {{"A.esp", "a"}, {"l10n/Mod/fr.yaml", "y"}});
        ASSERT_FALSE(staging->moveInto(target, {"A.esp", "l10n/Mod/fr.yaml"}));
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"fr"});
    EXPECT_EQ(readFile(target / "A.esp"), "a");
    EXPECT_EQ(readFile(target / "l10n" / "Mod" / "fr.yaml"), "y");
}

TEST(StagingFolder, ReplacesOnlyItsFilesInATargetThatIsThere) {
    TempDir dir;
    const fs::path target = dir / "fr";
    fs::create_directories(target);
    writeFile(target / "A.esp", "old");
    // This name is never passed to moveInto, so it has to survive the move untouched.
    writeFile(target / "notes.txt", "mine");
    {
        Result<StagingFolder> staging = StagingFolder::beside(target);
        ASSERT_TRUE(staging);
        writeStaged(*staging, {{"A.esp", "new"}, {"l10n/Mod/fr.yaml", "y"}});
        ASSERT_FALSE(staging->moveInto(target, {"A.esp", "l10n/Mod/fr.yaml"}));
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"fr"}); // the staging folder is gone
    EXPECT_EQ(readFile(target / "A.esp"), "new");
    EXPECT_EQ(readFile(target / "notes.txt"), "mine");
    EXPECT_EQ(readFile(target / "l10n" / "Mod" / "fr.yaml"), "y");
}

// A file that cannot be moved (here: never written) puts back those moved before it.
TEST(StagingFolder, PutsEverythingBackWhenAFileCannotBeMoved) {
    TempDir dir;
    const fs::path target = dir / "fr";
    fs::create_directories(target);
    writeFile(target / "A.esp", "old");
    {
        Result<StagingFolder> staging = StagingFolder::beside(target);
        ASSERT_TRUE(staging);
        writeStaged(*staging, {{"A.esp", "new"}, {"B.esp", "new"}, {"sub/C.esp", "new"}});
        // The missing file comes last, so the three before it each need a different undo: A.esp
        // replaced an old file, B.esp is new, and sub/C.esp also needed a new folder.
        const std::optional<Error> failed =
            staging->moveInto(target, {"A.esp", "B.esp", "sub/C.esp", "Missing.esp"});
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->kind, ErrorKind::CannotWrite);
        EXPECT_EQ(failed->file, target / "Missing.esp");
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"fr"});
    // A leftover "sub" folder would fail this too, since namesIn lists folders as well as files.
    EXPECT_EQ(namesIn(target), std::vector<std::string>{"A.esp"});
    EXPECT_EQ(readFile(target / "A.esp"), "old");
}

TEST(StagingFolder, NeverReplacesAFolder) {
    TempDir dir;
    const fs::path target = dir / "fr";
    // The folder bears the name of the file to be moved, and has something inside so that the last
    // check can tell whether its content was kept.
    fs::create_directories(target / "A.esp" / "inside");
    Result<StagingFolder> staging = StagingFolder::beside(target);
    ASSERT_TRUE(staging);
    writeFile(staging->path() / "A.esp", "new");
    const std::optional<Error> refused = staging->moveInto(target, {"A.esp"});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->special, SpecialFile::Folder);
    EXPECT_TRUE(fs::is_directory(target / "A.esp" / "inside"));
}

TEST(StagingFolder, NeedsTheTargetsParentFolder) {
    TempDir dir;
    const Result<StagingFolder> staging = StagingFolder::beside(dir / "missing" / "fr");
    ASSERT_FALSE(staging);
    EXPECT_EQ(staging.error().kind, ErrorKind::CannotWrite);
    // The error names the target that was asked for, not the parent folder that is missing.
    EXPECT_EQ(staging.error().file, dir / "missing" / "fr");
}

} // namespace
} // namespace tradorel
