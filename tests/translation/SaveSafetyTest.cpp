#include "catalogue/Messages.h"
#include "dictionary/ExternalDatabase.h"
#include "dictionary/TextMemory.h"
#include "format/DatFile.h"
#include "format/PluginReader.h"
#include "support/HomeFixture.h"
#include "translation/LoadPlugin.h"
#include "translation/RowState.h"
#include "translation/SavePlugin.h"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tradorel {
namespace {

namespace fs = std::filesystem;
using test::HomeFixture;
using test::Pairs;
using test::PluginBuilder;

constexpr int kMiscTab = 16;

// `count` pairs named after `prefix`: what earlier saves of other plugins left in the database.
test::DatBuilder& otherPlugins(test::DatBuilder& dat, const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
        dat.pair(prefix + std::to_string(i), prefix + " FR " + std::to_string(i));
    }
    return dat;
}

std::vector<fs::path> damagedCopiesIn(const fs::path& folder) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("Extradata-endommage-")) {
            copies.push_back(entry.path());
        }
    }
    std::ranges::sort(copies);
    return copies;
}

// A length field gone wrong in the middle of the database hid every entry after it: the save
// keeps the damaged file under a name of its own, names it, and carries the entries before and
// after the damage into the new database. A second save of the same damage keeps a second copy.
TEST(SaveSafety, ADamagedExternalDatabaseLosesNothing) {
    HomeFixture fixture;
    test::DatBuilder database;
    database.pair("FFFF", "FFFF");
    otherPlugins(database, "Before", 25);
    database.count(0x7FFFFFF0).raw("Lost").text("Perdu"); // one entry's length past the end
    otherPlugins(database, "After", 25);
    const std::string damaged = database.bytes();
    const fs::path file = fixture.home / "dataextra" / "Extradata.dat";
    test::writeFile(file, damaged);

    PluginBuilder plugin;
    plugin.object("MISC", "cup", "Cup");
    plugin.object("MISC", "after", "After3"); // known from after the damage
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));
    EXPECT_EQ(state.plugin.lists[kMiscTab][1].nomVf, "After FR 3");
    ASSERT_EQ(confirmEdit(state, kMiscTab, 0, "Tasse", "Cup").verdict, EditVerdict::Stored);

    std::vector<fs::path> earlierCopies;
    for (int save = 1; save <= 2; ++save) {
        std::string notices;
        const auto error =
            savePlugin(state, fixture.home / "out.esp", [&](const ProgressStep& step) {
                if (step.phase == Phase::Notice) {
                    notices += noticesText(step.notices);
                }
            });
        ASSERT_FALSE(error) << userMessage(*error);
        const std::vector<fs::path> copies = damagedCopiesIn(file.parent_path());
        ASSERT_EQ(copies.size(), static_cast<std::size_t>(save));
        for (const fs::path& copy : copies) {
            EXPECT_EQ(test::readFile(copy), damaged) << copy;
            EXPECT_TRUE(copy.filename().string().ends_with(".dat"));
        }
        // The copy made now is named, and no earlier one was written over.
        const auto made = std::ranges::find_if(copies, [&](const fs::path& copy) {
            return std::ranges::find(earlierCopies, copy) == earlierCopies.end();
        });
        ASSERT_NE(made, copies.end());
        EXPECT_NE(notices.find(made->string()), std::string::npos) << notices;
        earlierCopies = copies;
        EXPECT_NE(notices.find("25 ENTR"), std::string::npos) << notices;

        test::DatBuilder expected;
        expected.pair("FFFF", "FFFF").pair("Cup", "Tasse").pair("After3", "After FR 3");
        otherPlugins(expected, "Before", 25);
        for (int i = 0; i < 25; ++i) {
            if (i != 3) {
                expected.pair("After" + std::to_string(i), "After FR " + std::to_string(i));
            }
        }
        EXPECT_EQ(test::readFile(file), expected.bytes()) << save;
        test::writeFile(file, damaged); // the same damage again
    }
}

TEST(ReadableEntries, FindsTheEntriesAfterADamageOnlyWhereWholeEntriesRunToTheEnd) {
    const std::string before = test::DatBuilder().pair("a", "A").pair("b", "B").bytes();
    const std::string after = test::DatBuilder().pair("c", "C").pair("dd", "DD").bytes();
    struct Case {
        const char* what;
        std::string damage;
        std::string tail;
        std::string kept;
        std::size_t entriesAfter;
    };
    const Case cases[] = {
        {"length past the end", test::DatBuilder().count(999).raw("x").text("X").bytes(), after,
         before + after, 2},
        {"second length past the end", test::DatBuilder().text("x").count(999).raw("X").bytes(),
         after, before + after, 2},
        {"cut short at the end", test::DatBuilder().text("x").count(9).raw("X").bytes(), "", before,
         0},
        {"zeros are no entries", std::string(3, '\x05'), std::string(16, '\0'), before, 0},
        {"a text with a zero byte is no entry", test::DatBuilder().count(999).bytes(),
         test::DatBuilder().pair(std::string("c\0", 2), "C").bytes(), before, 0},
    };
    for (const Case& c : cases) {
        const std::string bytes = before + c.damage + c.tail;
        const std::optional<DatBreak> cut = findBreak(bytes, EntryShape::Pairs);
        ASSERT_TRUE(cut) << c.what;
        EXPECT_EQ(cut->offset, static_cast<std::int64_t>(before.size())) << c.what;
        const ReadableEntries readable = readableEntries(bytes, EntryShape::Pairs, *cut);
        EXPECT_EQ(readable.bytes, c.kept) << c.what;
        EXPECT_EQ(readable.entriesAfter, c.entriesAfter) << c.what;
    }
}

// A save that cannot write its plugin leaves the database as it was; one that can write the
// plugin but not the database says so, and the plugin is saved.
TEST(SaveSafety, TheDatabaseIsWrittenAfterThePlugin) {
    HomeFixture fixture;
    fixture.externalDatabase({{"FFFF", "FFFF"}, {"Other", "Autre"}});
    const fs::path file = fixture.home / "dataextra" / "Extradata.dat";
    const std::string before = test::readFile(file);
    PluginBuilder plugin;
    plugin.object("MISC", "cup", "Cup");
    AppState state = fixture.state();
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));
    ASSERT_EQ(confirmEdit(state, kMiscTab, 0, "Tasse", "Cup").verdict, EditVerdict::Stored);

    const auto failed = savePlugin(state, fixture.home / "missing" / "out.esp");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->kind, ErrorKind::CannotWrite);
    EXPECT_FALSE(pluginWasSaved(failed));
    EXPECT_EQ(test::readFile(file), before);

    // A folder where the database should be: the plugin goes out, the database cannot.
    fs::rename(file, fixture.home / "kept.dat");
    fs::create_directory(file);
    const auto halfDone = savePlugin(state, fixture.home / "out.esp");
    ASSERT_TRUE(halfDone);
    EXPECT_EQ(halfDone->kind, ErrorKind::DatabaseNotWritten);
    EXPECT_TRUE(pluginWasSaved(halfDone));
    EXPECT_EQ(userMessage(*halfDone).rfind("LE PLUGIN A ÉTÉ SAUVEGARDÉ, MAIS "
                                           "LA BASE EXTERNE N'A PAS PU ÊTRE É"
                                           "CRITE :\r" +
                                               file.string(),
                                           0),
              0u)
        << userMessage(*halfDone);
    PluginBuilder expected;
    expected.object("MISC", "cup", "Tasse");
    EXPECT_EQ(test::readFile(fixture.home / "out.esp"), expected.bytes());
    EXPECT_TRUE(fs::is_directory(file));
}

// Two saves to one target at the same moment, each with its own plugin and one home: both
// succeed, the target is one of the two outputs, and the database is what one save merging
// over the other's gives.
TEST(SaveSafety, TwoSavesAtOnceBothSucceedAndLoseNoEntry) {
    const auto pluginNamed = [](const std::string& name) {
        PluginBuilder plugin;
        for (int i = 0; i < 40; ++i) {
            plugin.object("MISC", name + std::to_string(i), name + " " + std::to_string(i));
        }
        return plugin;
    };
    const PluginBuilder plugins[] = {pluginNamed("Cup"), pluginNamed("Bowl")};
    const auto loadAndEdit = [&](const HomeFixture& fixture, int which, AppState& state) {
        ASSERT_FALSE(loadAndConvert(
            state, fixture.plugin(plugins[which], "mod" + std::to_string(which) + ".esp")));
        for (int row = 0; row < 40; row += 3) {
            const Row& current = state.plugin.lists[kMiscTab][static_cast<std::size_t>(row)];
            ASSERT_EQ(
                confirmEdit(state, kMiscTab, row, current.nomVo + " FR", current.nomVo).verdict,
                EditVerdict::Stored);
        }
    };
    const Pairs earlier = {{"FFFF", "FFFF"}, {"Cup 3", "Tasse"}, {"Plate", "Assiette"}};

    // What each order gives, saving one after the other.
    std::string outputs[2];
    std::string databases[2]; // [0]: the first plugin saved first
    for (int first = 0; first < 2; ++first) {
        HomeFixture fixture;
        fixture.externalDatabase(earlier);
        for (const int which : {first, 1 - first}) {
            AppState state = fixture.state();
            loadAndEdit(fixture, which, state);
            ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp"));
            outputs[which] = test::readFile(fixture.home / "out.esp");
        }
        databases[first] = test::readFile(fixture.home / "dataextra" / "Extradata.dat");
    }
    ASSERT_NE(databases[0], databases[1]);

    for (int trial = 0; trial < 20; ++trial) {
        HomeFixture fixture;
        fixture.externalDatabase(earlier);
        AppState states[2] = {fixture.state(), fixture.state()};
        for (int which = 0; which < 2; ++which) {
            loadAndEdit(fixture, which, states[which]);
        }
        std::optional<Error> errors[2];
        {
            std::jthread second(
                [&] { errors[1] = savePlugin(states[1], fixture.home / "out.esp"); });
            errors[0] = savePlugin(states[0], fixture.home / "out.esp");
        }
        for (const auto& error : errors) {
            ASSERT_FALSE(error) << trial << ": " << userMessage(*error);
        }
        const std::string output = test::readFile(fixture.home / "out.esp");
        EXPECT_TRUE(output == outputs[0] || output == outputs[1]) << trial;
        const std::string database = test::readFile(fixture.home / "dataextra" / "Extradata.dat");
        EXPECT_TRUE(database == databases[0] || database == databases[1]) << trial;
        for (const auto& entry : fs::directory_iterator(fixture.home.path())) {
            EXPECT_FALSE(entry.path().filename().string().starts_with(".out.esp")) << entry.path();
        }
    }
}

// Two runs on one plugin and one home, each with half of the edits, save at the same moment:
// the database holds both halves whichever merges last, since a name the other wrote after
// this one's load is kept unless this save changes it.
TEST(SaveSafety, TwoSavesAtOnceOfTwoEditHalvesKeepBoth) {
    constexpr int kNames = 60;
    PluginBuilder plugin;
    for (int i = 0; i < kNames; ++i) {
        plugin.object("MISC", "item" + std::to_string(i), "Item " + std::to_string(i));
    }
    for (int trial = 0; trial < 30; ++trial) {
        HomeFixture fixture;
        fixture.externalDatabase({{"FFFF", "FFFF"}, {"Plate", "Assiette"}});
        const fs::path file = fixture.plugin(plugin);
        AppState states[2] = {fixture.state(), fixture.state()};
        for (int half = 0; half < 2; ++half) {
            ASSERT_FALSE(loadAndConvert(states[half], file));
            for (int row = half; row < kNames; row += 2) {
                const Row& current = states[half].plugin.lists[kMiscTab][std::size_t(row)];
                ASSERT_EQ(
                    confirmEdit(states[half], kMiscTab, row, current.nomVo + " FR", current.nomVo)
                        .verdict,
                    EditVerdict::Stored);
            }
        }
        std::optional<Error> errors[2];
        {
            std::jthread second(
                [&] { errors[1] = savePlugin(states[1], fixture.home / "out1.esp"); });
            errors[0] = savePlugin(states[0], fixture.home / "out0.esp");
        }
        for (const auto& error : errors) {
            ASSERT_FALSE(error) << trial << ": " << userMessage(*error);
        }
        const std::vector<PairEntry> entries =
            decodePairs(test::readFile(fixture.home / "dataextra" / "Extradata.dat"));
        for (int i = 0; i < kNames; ++i) {
            const std::string name = "Item " + std::to_string(i);
            EXPECT_EQ(std::ranges::count(entries, PairEntry{name, name + " FR"}), 1)
                << trial << ": " << name;
        }
        EXPECT_EQ(std::ranges::count(entries, PairEntry{"Plate", "Assiette"}), 1) << trial;
        EXPECT_EQ(entries.size(), std::size_t{kNames + 2}) << trial;
    }
}

// One after the other in the window: a name another save wrote since the load stays while this
// plugin's row of it is left alone, and goes once this save changes the name itself.
TEST(SaveSafety, ANameWrittenSinceTheLoadStaysUntilThisSaveChangesIt) {
    HomeFixture fixture;
    PluginBuilder plugin;
    plugin.object("MISC", "cup", "Cup");
    plugin.object("MISC", "bowl", "Bowl");
    const fs::path file = fixture.plugin(plugin);
    const fs::path database = fixture.home / "dataextra" / "Extradata.dat";
    AppState window = fixture.state();
    ASSERT_FALSE(loadAndConvert(window, file));
    ASSERT_EQ(confirmEdit(window, kMiscTab, 0, "Tasse", "Cup").verdict, EditVerdict::Stored);
    ASSERT_FALSE(savePlugin(window, fixture.home / "out.esp"));

    AppState other = fixture.state();
    ASSERT_FALSE(loadAndConvert(other, file));
    ASSERT_EQ(confirmEdit(other, kMiscTab, 0, "Gobelet", "Cup").verdict, EditVerdict::Stored);
    ASSERT_FALSE(savePlugin(other, fixture.home / "other.esp"));

    ASSERT_FALSE(savePlugin(window, fixture.home / "out.esp"));
    EXPECT_EQ(test::readFile(database), fixture.encode({{"FFFF", "FFFF"}, {"Cup", "Gobelet"}}));
    ASSERT_EQ(confirmEdit(window, kMiscTab, 1, "Bol", "Bowl").verdict, EditVerdict::Stored);
    ASSERT_FALSE(savePlugin(window, fixture.home / "out.esp"));
    EXPECT_EQ(test::readFile(database),
              fixture.encode({{"FFFF", "FFFF"}, {"Bowl", "Bol"}, {"Cup", "Gobelet"}}));
    ASSERT_EQ(confirmEdit(window, kMiscTab, 0, "Coupe", "Gobelet").verdict, EditVerdict::Stored);
    ASSERT_FALSE(savePlugin(window, fixture.home / "out.esp"));
    EXPECT_EQ(test::readFile(database),
              fixture.encode({{"FFFF", "FFFF"}, {"Cup", "Coupe"}, {"Bowl", "Bol"}}));
}

// The durable call that fails, on the file or folder whose path ends so, and how.
struct InjectedFailure {
    std::string call; // "close", "sync folder", "lock"
    std::string pathEnd;
    int code = 0;
};
InjectedFailure gInjected; // set by the test below only, for the calls it hands the save

bool injectedAt(const char* call, int descriptor) {
    std::error_code error;
    const std::string path =
        fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error).string();
    if (gInjected.call == call && path.find(gInjected.pathEnd) != std::string::npos) {
        errno = gInjected.code;
        return true;
    }
    return false;
}

DurableWriteCalls injectingCalls() {
    DurableWriteCalls calls;
    calls.close = [](int descriptor) {
        if (injectedAt("close", descriptor)) {
            ::close(descriptor);
            errno = gInjected.code;
            return -1;
        }
        return ::close(descriptor);
    };
    calls.syncFolder = [](int descriptor) {
        return injectedAt("sync folder", descriptor) ? -1 : ::fsync(descriptor);
    };
    calls.syncFile = [](int descriptor) {
        return injectedAt("sync file", descriptor) ? -1 : ::fsync(descriptor);
    };
    calls.lock = [](int descriptor, int operation) {
        return injectedAt("lock", descriptor) ? -1 : ::flock(descriptor, operation);
    };
    return calls;
}

// A lock the system refuses (a network folder), a folder's sync or a close that fails: each is
// an error with the system's reason that says what is in place, never a silent success.
TEST(SaveSafety, ALockOrASyncThatFailsIsAnErrorThatSaysWhatIsInPlace) {
    enum class Plugin { Saved, Unchanged };
    enum class Database { Written, Unchanged };
    struct Case {
        InjectedFailure failure;
        ErrorKind kind;
        Plugin plugin;
        Database database;
        std::string said; // in the message, beside the reason
    };
    const Case cases[] = {
        {{"lock", "Extradata.lock", ENOLCK},
         ErrorKind::DatabaseNotWritten,
         Plugin::Saved,
         Database::Unchanged,
         "aucun verrou disponible"},
        {{"sync folder", "/out", EIO},
         ErrorKind::NotSynced,
         Plugin::Saved,
         Database::Written,
         "erreur d'entrée-sortie"},
        {{"sync folder", "/dataextra", EIO},
         ErrorKind::NotSynced,
         Plugin::Saved,
         Database::Written,
         "Extradata.dat"},
        {{"close", "/out/.mod.esp", EIO},
         ErrorKind::CannotWrite,
         Plugin::Unchanged,
         Database::Unchanged,
         "LE FICHIER N'A PAS ÉTÉ MODIFIÉ"},
        {{"close", "/dataextra/.Extradata.dat", EIO},
         ErrorKind::DatabaseNotWritten,
         Plugin::Saved,
         Database::Unchanged,
         "erreur d'entrée-sortie"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.failure.call + " " + test.failure.pathEnd);
        HomeFixture fixture;
        fixture.externalDatabase({{"FFFF", "FFFF"}, {"Other", "Autre"}});
        const fs::path database = fixture.home / "dataextra" / "Extradata.dat";
        const std::string before = test::readFile(database);
        fs::create_directory(fixture.home / "out");
        const fs::path output = fixture.home / "out" / "mod.esp";
        test::writeFile(output, "old");
        PluginBuilder plugin;
        plugin.object("MISC", "cup", "Cup");
        AppState state = fixture.state();
        ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));
        ASSERT_EQ(confirmEdit(state, kMiscTab, 0, "Tasse", "Cup").verdict, EditVerdict::Stored);

        gInjected = test.failure;
        const std::optional<Error> error = savePlugin(state, output, {}, nullptr, injectingCalls());
        gInjected = {};
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, test.kind);
        EXPECT_EQ(pluginWasSaved(error), test.plugin == Plugin::Saved);
        const std::string message = userMessage(*error);
        EXPECT_NE(message.find(test.said), std::string::npos) << message;
        if (test.kind == ErrorKind::DatabaseNotWritten) {
            EXPECT_EQ(message.rfind("LE PLUGIN A ÉTÉ SAUVEGARDÉ", 0), 0u) << message;
        }
        PluginBuilder translated;
        translated.object("MISC", "cup", "Tasse");
        EXPECT_EQ(test::readFile(output),
                  test.plugin == Plugin::Saved ? translated.bytes() : std::string("old"));
        EXPECT_EQ(test::readFile(database) == before, test.database == Database::Unchanged);
    }

    // A damaged database whose copy cannot be synced is not replaced: the copy is not kept.
    {
        HomeFixture fixture;
        const fs::path database = fixture.home / "dataextra" / "Extradata.dat";
        test::writeFile(database, fixture.encode({{"FFFF", "FFFF"}, {"Other", "Autre"}}) + "\x40");
        const std::string before = test::readFile(database);
        PluginBuilder plugin;
        plugin.object("MISC", "cup", "Cup");
        AppState state = fixture.state();
        ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin)));
        gInjected = {"sync file", "Extradata-endommage-", EIO};
        const std::optional<Error> error =
            savePlugin(state, fixture.home / "out.esp", {}, nullptr, injectingCalls());
        gInjected = {};
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, ErrorKind::DatabaseNotWritten);
        EXPECT_NE(userMessage(*error).find("erreur d'entrée-sortie"), std::string::npos);
        EXPECT_EQ(test::readFile(database), before);
        EXPECT_TRUE(damagedCopiesIn(database.parent_path()).empty());
    }

    // The reset of the database takes the lock too: without it nothing is written.
    HomeFixture fixture;
    fixture.externalDatabase({{"FFFF", "FFFF"}, {"Other", "Autre"}});
    const std::string before = test::readFile(fixture.home / "dataextra" / "Extradata.dat");
    gInjected = {"lock", "Extradata.lock", ENOLCK};
    const std::optional<Error> refused =
        resetExternalDatabase(HomePaths{fixture.home.path()}, injectingCalls());
    gInjected = {};
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, ErrorKind::CannotLock);
    EXPECT_NE(userMessage(*refused).find("aucun verrou disponible"), std::string::npos);
    EXPECT_EQ(test::readFile(fixture.home / "dataextra" / "Extradata.dat"), before);

    // And so does the reset of the memory of texts.
    const std::filesystem::path memory = fixture.home / "dataextra" / "Txtmemodata.dat";
    test::writeFile(memory, "kept");
    gInjected = {"lock", "Extradata.lock", ENOLCK};
    const std::optional<Error> memoryRefused =
        resetTextMemory(HomePaths{fixture.home.path()}, injectingCalls());
    gInjected = {};
    ASSERT_TRUE(memoryRefused);
    EXPECT_EQ(memoryRefused->kind, ErrorKind::CannotLock);
    EXPECT_EQ(test::readFile(memory), "kept");
}

// Outputs that are not plugins are refused before anything changes: a named pipe, a folder,
// and the files of the home in use. Writing over the loaded plugin stays allowed.
TEST(SaveSafety, RefusesOutputsThatAreNoPluginFiles) {
    HomeFixture fixture;
    fixture.externalDatabase({{"FFFF", "FFFF"}, {"Other", "Autre"}});
    const fs::path database = fixture.home / "dataextra" / "Extradata.dat";
    const std::string databaseBytes = test::readFile(database);
    PluginBuilder plugin;
    plugin.object("MISC", "cup", "Cup");
    AppState state = fixture.state();
    const fs::path source = fixture.plugin(plugin);
    ASSERT_FALSE(loadAndConvert(state, source));
    ASSERT_EQ(confirmEdit(state, kMiscTab, 0, "Tasse", "Cup").verdict, EditVerdict::Stored);
    const fs::path pipe = fixture.home / "pipe.esp";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(fixture.home / "folder.esp");
    fs::create_directory_symlink(fixture.home / "dataextra", fixture.home / "linked");

    struct Case {
        fs::path target;
        ErrorKind kind;
        std::string says;
    };
    const Case cases[] = {
        {pipe, ErrorKind::CannotWrite, "tube nommé"},
        {fixture.home / "folder.esp", ErrorKind::CannotWrite, "dossier"},
        {database, ErrorKind::OutputInHome, "DICTIONNAIRES DE TRADOREL"},
        {fixture.home / "data" / "new.esp", ErrorKind::OutputInHome, "DICTIONNAIRES"},
        {fixture.home / "data" / ".." / "dataextra" / "x.esp", ErrorKind::OutputInHome, "RIEN"},
        {fixture.home / "linked" / "Extradata.dat", ErrorKind::OutputInHome, "RIEN"},
    };
    for (const Case& c : cases) {
        const auto error = savePlugin(state, c.target);
        ASSERT_TRUE(error) << c.target;
        EXPECT_EQ(error->kind, c.kind) << c.target;
        EXPECT_NE(userMessage(*error).find(c.says), std::string::npos) << userMessage(*error);
    }
    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(test::readFile(database), databaseBytes);
    EXPECT_FALSE(fs::exists(fixture.home / "data" / "new.esp"));
    EXPECT_EQ(state.plugin.lists[kMiscTab][0].marker, Marker::Edited); // nothing applied yet

    ASSERT_FALSE(savePlugin(state, source));
    PluginBuilder expected;
    expected.object("MISC", "cup", "Tasse");
    EXPECT_EQ(test::readFile(source), expected.bytes());
}

// A plugin read as a mapping of its file, then rewritten in place or cut short by another
// program during the save: the save fails, the target is untouched, no temporary file is left,
// and no signal ends the process.
TEST(SaveSafety, ASourceThatChangesDuringTheSaveGivesNoOutput) {
    PluginBuilder plugin;
    for (int i = 0; i < 3000; ++i) {
        plugin.object("MISC", "item" + std::to_string(i), "Item " + std::to_string(i))
            .sub("DATA", std::string(400, 'd'));
    }
    const std::string bytes = plugin.bytes();
    const auto rewrite = [&](const fs::path& file) {
        std::string changed = bytes;
        changed[bytes.size() - 3] = 'e';
        const int descriptor = ::open(file.c_str(), O_WRONLY);
        ASSERT_GE(descriptor, 0);
        ASSERT_EQ(::pwrite(descriptor, changed.data(), changed.size(), 0),
                  static_cast<ssize_t>(changed.size()));
        ::close(descriptor);
    };
    const auto cutShort = [&](const fs::path& file) {
        ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(bytes.size() / 3)), 0);
    };
    const std::function<void(const fs::path&)> changes[] = {rewrite, cutShort};
    for (const auto& change : changes) {
        HomeFixture fixture;
        const fs::path source = fixture.plugin(plugin);
        // An old time, so that the change shows in it however coarse the clock of the disk.
        const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, source.c_str(), old, 0), 0);
        const fs::path target = fixture.home / "out.esp";
        test::writeFile(target, "previous");
        AppState state = fixture.state();
        ASSERT_FALSE(loadAndConvert(state, source, {}, PluginBytes::Mapped));
        bool changed = false;
        const auto error = savePlugin(state, target, [&](const ProgressStep& step) {
            if (step.phase == Phase::Saving && !changed) {
                changed = true;
                change(source);
            }
        });
        ASSERT_TRUE(changed);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, ErrorKind::SourceChanged);
        EXPECT_EQ(userMessage(*error).rfind("LE PLUGIN A CHANGÉ SUR LE DISQUE", 0), 0u);
        EXPECT_EQ(test::readFile(target), "previous");
        for (const auto& entry : fs::directory_iterator(fixture.home.path())) {
            EXPECT_FALSE(entry.path().filename().string().starts_with(".out.esp")) << entry.path();
        }
    }
}

// A file cut at a record boundary reads whole: the header's count alone tells, and the load
// says so; the save still writes the count of the records found.
TEST(SaveSafety, AHeaderCountOtherThanTheRecordsIsANotice) {
    HomeFixture fixture;
    PluginBuilder plugin;
    plugin.declaredCount(5).object("MISC", "cup", "Cup");
    plugin.object("MISC", "bowl", "Bowl");
    for (const auto& [declared, notice] :
         {std::pair{5, std::string("l'en-tête annonce 5 enregistrements, le fichier en "
                                   "contient 2")},
          std::pair{2, std::string()}}) {
        plugin.declaredCount(declared);
        AppState state = fixture.state();
        std::string notices;
        ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin), [&](const ProgressStep& step) {
            if (step.phase == Phase::Notice) {
                notices += noticesText(step.notices);
            }
        }));
        EXPECT_EQ(notices, notice);
        ASSERT_FALSE(savePlugin(state, fixture.home / "out.esp"));
        plugin.declaredCount(2);
        EXPECT_EQ(test::readFile(fixture.home / "out.esp"), plugin.bytes());
    }
}

// A subrecord that runs past its record hides what follows it (here the name): the load says
// which record, which subrecord and where in the file, and a whole record says nothing.
TEST(SaveSafety, ASubrecordRunningPastItsRecordIsANotice) {
    HomeFixture fixture;
    PluginBuilder plugin;
    plugin.object("MISC", "bowl", "Bowl");
    plugin.record("MISC").text("NAME", "cup").raw("FNAM" + test::le32(100) + "Cup");
    const std::string bytes = plugin.bytes();
    const std::size_t fnam = bytes.rfind("FNAM");
    AppState state = fixture.state();
    std::string notices;
    ASSERT_FALSE(loadAndConvert(state, fixture.plugin(plugin), [&](const ProgressStep& step) {
        if (step.phase == Phase::Notice) {
            notices += noticesText(step.notices);
        }
    }));
    EXPECT_EQ(notices, "l'enregistrement 2 (MISC) a un sous-enregistrement FNAM, à la position " +
                           std::to_string(fnam) +
                           ", qui dépasse la fin de l'enregistrement : ce qui suit n'est pas lu");
}

} // namespace
} // namespace tradorel
