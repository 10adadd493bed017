/*
 * Checks that walking a plugin's records in shares, on one thread or two, gives what a single pass
 * in record order gives. The first tests use a small rule that notes its visits, and check the
 * shares, the threads, the order of hand-over and the progress told. The others load, and partly
 * save, whole plugins under both thread settings, turn the outcome into one long string and
 * compare the strings. Because a save writes into its home, the tests that save use a new home
 * folder for each run.
 */
#include "translation/RecordWalk.h"

#include "catalogue/Messages.h"
#include "format/PluginReader.h"
#include "format/RecordAccess.h"
#include "generator/PluginGenerator.h"
#include "support/DatBuilder.h"
#include "support/HomeFixture.h"
#include "translation/LoadPlugin.h"
#include "translation/SavePlugin.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace tradorel {
namespace {

using test::DatBuilder;
using test::HomeFixture;
using test::le32;
using test::PluginBuilder;

// Two threads, whatever the machine has.
constexpr WalkThreads kTwoThreads{.count = 2, .wholeFile = false};

// The split reports an error or nothing, so false means that the store is filled.
RecordStore storeOf(const PluginBuilder& plugin) {
    RecordStore store;
    EXPECT_FALSE(splitPlugin(plugin.bytes(), "t.esp", store));
    return store;
}

// A rule that notes the records it visits.
struct NotingRule {
    // The thread is noted when the rule is made and checked at each visit. The list of visits
    // needs no lock as long as a rule stays on one thread.
    WorkShare share;
    std::thread::id thread;
    std::vector<std::int32_t> visited;

    RecordUse visit(std::int32_t record) {
        EXPECT_EQ(std::this_thread::get_id(), thread);
        visited.push_back(record);
        // Even records answer Read and odd ones PassedOver, so the walk meets both answers and
        // must still visit each record.
        return record % 2 == 0 ? RecordUse::Read : RecordUse::PassedOver;
    }
};

// Every record is visited once, in order, by the rule of the share that holds it, on the thread
// that made the rule; the rules come back in record order, and a walk in order hands each share
// on, on the calling thread, in order. The whole-file walk is one share on the calling thread.
TEST(RecordWalk, EachRecordIsVisitedOnceByTheRuleOfItsShare) {
    PluginBuilder plugin;
    for (int i = 0; i < 300; ++i) {
        plugin.record(i % 3 == 0 ? "LAND" : "MISC").text("NAME", "thing" + std::to_string(i));
    }
    const RecordStore store = storeOf(plugin);
    const std::thread::id caller = std::this_thread::get_id();
    // Runs on the thread that will walk the share, so the id taken here is the one that visit must
    // find.
    const auto makeRule = [](const ShareOfWalk& share) {
        return NotingRule{share.records, std::this_thread::get_id(), {}};
    };
    // The rules must come back in the order of their shares, and each must have seen exactly its
    // own range. The joined ranges are then checked for order and for the store's full count, so a
    // share left out shows as a smaller count.
    const auto expectEveryRecordOnce = [&](const std::vector<NotingRule>& rules) {
        std::vector<std::int32_t> all;
        for (std::size_t i = 0; i < rules.size(); ++i) {
            EXPECT_EQ(rules[i].share.index, i);
            std::vector<std::int32_t> own;
            // The last record belongs to the share, so its size is last - first + 1.
            for (std::int32_t r = rules[i].share.first; r <= rules[i].share.last; ++r) {
                own.push_back(r);
            }
            EXPECT_EQ(rules[i].visited, own);
            all.insert(all.end(), own.begin(), own.end());
        }
        EXPECT_EQ(all.size(), store.recordCount());
        EXPECT_TRUE(std::ranges::is_sorted(all));
    };
    struct Case {
        const char* what;
        WalkPlan plan;
        std::size_t shares;
    };
    // Equal weights make the cut into two shares depend on the number of records alone.
    const auto weight = [](std::int32_t) -> std::int64_t { return 1; };
    // A plan with weights is walked at once and one with shareBytes in order. The whole-file
    // setting wins over shareBytes: 64 bytes would cut these 301 or so records many times, yet one
    // share is expected. A count of 0 means that the number is not fixed, only that there are more
    // than two.
    const std::vector<Case> cases = {
        {"whole file", {.threads = WalkThreads::wholeFileOnly(), .weightOf = weight}, 1},
        {"two threads", {.threads = kTwoThreads, .weightOf = weight}, 2},
        {"whole file in order", {.threads = WalkThreads::wholeFileOnly(), .shareBytes = 64}, 1},
        {"in order", {.threads = kTwoThreads, .shareBytes = 1000}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordWalk walk(store, c.plan);
        if (c.shares != 0) {
            EXPECT_EQ(walk.shares().size(), c.shares);
        } else {
            // More shares than threads, so a thread has to take several and the hand-over has
            // something to put in order.
            EXPECT_GT(walk.shares().size(), 2u);
        }
        // No shareBytes means that the shares run at once through walk; the others go through
        // walkInOrder.
        if (c.plan.shareBytes == 0) {
            expectEveryRecordOnce(walk.walk(makeRule));
            continue;
        }
        std::vector<std::size_t> handedOn;
        expectEveryRecordOnce(walk.walkInOrder(makeRule, [&](const WorkShare& share,
                                                             const NotingRule& rule) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            // A share is handed on only when its rule has visited the whole of it, so the receiver
            // never sees a half-filled one.
            EXPECT_EQ(rule.visited.size(), static_cast<std::size_t>(share.last - share.first + 1));
            handedOn.push_back(share.index);
        }));
        // Together the two checks say that each share was handed on, in rising order, whatever
        // order the threads finished in.
        EXPECT_EQ(handedOn.size(), walk.shares().size());
        EXPECT_TRUE(std::ranges::is_sorted(handedOn));
    }
    // Record numbers start at zero and the last one is included, so the single share ends at
    // lastRecordNumber and not at the count.
    EXPECT_EQ(RecordWalk(store, {.threads = WalkThreads::wholeFileOnly()}).shares().front().last,
              store.lastRecordNumber());
}

// The progress is told from the calling thread, records walked so far, and once more at the end
// when the shares ran at once.
TEST(RecordWalk, TellsItsProgressFromTheCallingThread) {
    PluginBuilder plugin;
    for (int i = 0; i < 50; ++i) {
        plugin.record("MISC").text("NAME", "thing" + std::to_string(i));
    }
    const RecordStore store = storeOf(plugin);
    const std::thread::id caller = std::this_thread::get_id();
    for (const WalkThreads threads : {WalkThreads::wholeFileOnly(), kTwoThreads}) {
        // Filled from the status callback without a lock, which holds because the callback must
        // run on the calling thread, as it checks itself.
        std::vector<std::int32_t> told;
        RecordWalk walk(store, {.threads = threads,
                                .weightOf = [](std::int32_t) -> std::int64_t { return 1; },
                                .progress = Phase::Converting,
                                .status =
                                    [&](const ProgressStep& step) {
                                        EXPECT_EQ(std::this_thread::get_id(), caller);
                                        EXPECT_EQ(step.phase, Phase::Converting);
                                        told.push_back(step.i);
                                    }});
        walk.walk([](const ShareOfWalk& share) {
            return NotingRule{share.records, std::this_thread::get_id(), {}};
        });
        ASSERT_FALSE(told.empty());
        EXPECT_TRUE(std::ranges::is_sorted(told));
        // The last step told must be the last record, whichever thread finished first; otherwise
        // the progress would stop short of its end.
        EXPECT_EQ(told.back(), store.lastRecordNumber());
        // A walk on the calling thread tells one step for each record. With two threads the number
        // of steps depends on timing, so only order and end are checked there.
        if (threads.wholeFile) {
            EXPECT_EQ(told.size(), store.recordCount());
        }
    }
}

// Everything a load makes, as text: rows, skills, entries, stored texts, records and notices.
std::string everythingLoaded(const AppState& state, const std::vector<std::string>& notices) {
    // Turned into text so that two loads can be compared as one string and a single name looked
    // for in it. The bars between fields matter to callers, who search for a name together with
    // the bar that ends it. A new field of the loaded state is compared only once it is added
    // here.
    std::ostringstream out;
    for (std::size_t list = 0; list < state.plugin.lists.size(); ++list) {
        for (const Row& row : state.plugin.lists[list]) {
            out << "row " << list << ' ' << markerText(row.marker) << '|' << row.id << '|'
                << row.nomVo << '|' << row.nomVf << '|' << row.recordNumber << '\n';
        }
    }
    for (const SkillRow& skill : state.plugin.skillList) {
        out << "skill " << skill.skillIndex << '|' << skill.id << '|' << skill.nomVf << '|'
            << skill.recordNumber << '\n';
    }
    // The kind is told by its dictionary file, which reads the same in two loads and tells the
    // kinds apart in a failure.
    for (const TextEntry& entry : state.plugin.textEntries) {
        out << "entry " << entry.kind->dictionaryFile << '|' << entry.key << '|' << entry.record
            << '|' << entry.position << '|' << markerText(entry.marker) << '|' << entry.topic << '|'
            << entry.speaker << '|' << entry.original << '\n';
    }
    // A stored text is known by its record, its position and whether it is quoted; both the text
    // loaded and the one to save are printed, the latter last on the line.
    for (const auto& [where, text] : state.plugin.storedLongTexts) {
        out << "stored " << where.record << '|' << where.position << '|' << where.quoted << '|'
            << text.field.tag << '|' << text.loaded << '|' << text.saved << '\n';
    }
    // The records' raw bytes go in as well, so a change that shows in no row still makes the
    // strings differ.
    for (const std::string& block : state.plugin.store.copyBlocks()) {
        out << "record " << block << '\n';
    }
    for (const std::string& notice : notices) {
        out << "notice " << notice << '\n';
    }
    return out.str();
}

// A load walked in two shares at once makes exactly what one walk in record order makes: rows,
// entries and records in record order, and the damaged dictionaries named in the order one walk
// meets them (the armour's only in the first share, the weapons' in both, the misc items' only
// in the second).
TEST(RecordWalk, ALoadInTwoSharesMakesWhatOneWalkMakes) {
    HomeFixture fixture;
    DatBuilder damagedArmour;
    DatBuilder damagedWeapons;
    DatBuilder damagedItems;
    DatBuilder lines;
    DatBuilder ranks;
    PluginBuilder plugin;
    // The first half holds numbers 0 to 39 with armour, the second 100 to 139 with misc items, so
    // that a cut near the middle gives each share a dictionary the other does not use.
    for (int half = 0; half < 2; ++half) {
        const std::string topic = half == 0 ? "nets" : "boats";
        // The lines that follow belong to this topic. Wherever the cut falls, a share that starts
        // among them must still give them the right topic, which the printed entries show.
        plugin.topic(topic);
        for (int i = 0; i < 40; ++i) {
            const std::string n = std::to_string(half * 100 + i);
            const char* tag = half == 0 ? "ARMO" : "MISC";
            plugin.object(tag, "obj" + n, "Thing " + n);
            (half == 0 ? damagedArmour : damagedItems).pair("Thing " + n, "Chose " + n);
            // Weapons are in both halves, so both shares meet the same damaged dictionary, and it
            // must still be told once and in its place.
            plugin.object("WEAP", "weap" + n, "Blade " + n);
            damagedWeapons.pair("Blade " + n, "Lame " + n);
            plugin.record("INFO")
                .text("INAM", "line" + n)
                .sub("DATA", std::string(12, '\0'))
                .text("ONAM", "speaker" + n)
                .sub("NAME", "Line " + n + " of " + topic);
            if (i % 3 == 0) {
                lines.triple("line" + n, "Line " + n + " of " + topic, "Ligne " + n);
            }
        }
        plugin.record("FACT")
            .text("NAME", "guild" + std::to_string(half))
            .text("FNAM", "Guild")
            .sub("RNAM", test::padded("Novice " + std::to_string(half), 32))
            .sub("RNAM", test::padded("Master", 32));
        // The second rank, Master, has no entry, so a faction mixes a translated rank with an
        // untranslated one.
        ranks.pair("Novice " + std::to_string(half), "Novice FR");
        plugin.record("MGEF").sub("INDX", le32(half)).sub("MEDT", std::string(36, '\0'));
        plugin.record("SKIL").sub("INDX", le32(half)).sub("SKDT", std::string(24, '\0'));
    }
    // The good pairs come first, then a count of 9 followed by only three bytes. The dictionary is
    // damaged at its end, and the pairs before the damage are still used, as the names looked for
    // at the end show.
    damagedArmour.count(9).raw("cut");
    damagedWeapons.count(9).raw("cut");
    damagedItems.count(9).raw("cut");
    damagedArmour.writeTo(fixture.home / "data" / "Armodata.dat");
    damagedWeapons.writeTo(fixture.home / "data" / "Weapdata.dat");
    damagedItems.writeTo(fixture.home / "data" / "Miscdata.dat");
    lines.writeTo(fixture.home / "data" / "Txtinfodata.dat");
    ranks.writeTo(fixture.home / "data" / "Rangdata.dat");
    const std::filesystem::path file = fixture.plugin(plugin);

    // One fixture serves both loads, as this test loads only and saves nothing into the home.
    std::vector<std::string> loads;
    for (const WalkThreads threads : {WalkThreads::wholeFileOnly(), kTwoThreads}) {
        AppState state = fixture.state();
        std::vector<std::string> notices;
        ASSERT_FALSE(loadAndConvert(
            state, file,
            [&notices](const ProgressStep& step) {
                // The same callback receives the progress and the notices; progress is left out
                // because its steps differ between the two walks.
                if (step.phase == Phase::Notice) {
                    notices.push_back(noticesText(step.notices));
                }
            },
            PluginBytes::Copied, threads));
        // The three damaged dictionaries are told in one notice, so their order can be read from
        // positions in one text.
        ASSERT_EQ(notices.size(), 1u);
        const std::string& damage = notices.front();
        EXPECT_LT(damage.find("Armodata"), damage.find("Weapdata"));
        EXPECT_LT(damage.find("Weapdata"), damage.find("Miscdata"));
        // Needed beside the comparison above: a name that is not found gives the largest position,
        // which would pass as coming after Weapdata.
        EXPECT_NE(damage.find("Miscdata"), std::string::npos);
        loads.push_back(everythingLoaded(state, notices));
    }
    // On equal strings the checks below need only look at one of them.
    EXPECT_EQ(loads[0], loads[1]);
    // The fixture translates in both shares: names, lines and ranks.
    for (const char* translated : {"Chose 1|", "Chose 139|", "Lame 0|", "Lame 139|", "|Ligne 3\n",
                                   "|Ligne 103\n", "Novice FR"}) {
        // Guards against two loads that agree because neither translated anything. The closing bar
        // or line break keeps Chose 1 from matching Chose 10, and names from both halves show that
        // both shares translated.
        EXPECT_NE(loads[1].find(translated), std::string::npos) << translated;
    }
}

// What a load and a save make of `file` against the home `home`: everything loaded, the save's
// summary and the saved file's bytes.
std::string loadedAndSaved(const std::filesystem::path& file, const std::filesystem::path& home,
                           WalkThreads threads) {
    AppState state(home);
    // Lets real masters be saved like plugins; without it their save would be refused and there
    // would be no bytes to compare.
    state.mastersChangeable = true;
    std::vector<std::string> notices;
    const StatusSink sink = [&notices](const ProgressStep& step) {
        if (step.phase == Phase::Notice) {
            notices.push_back(noticesText(step.notices));
        }
    };
    // A failure is returned as text starting with FAILED TO, since a value is wanted for
    // comparison. Callers must look for these words themselves, as two equal failures would
    // compare equal.
    if (const auto error = loadAndConvert(state, file, sink, PluginBytes::Mapped, threads)) {
        return "FAILED TO LOAD: " + std::string(displayText(userMessage(*error)));
    }
    std::string made = everythingLoaded(state, notices);
    SaveSummary summary;
    // Saved inside the home, so each run has its own file and the name is the same in both.
    const std::filesystem::path saved = home / "saved.esp";
    if (const auto error =
            savePlugin(state, saved, sink, &summary, {}, WrittenCharacters::AsTyped, threads)) {
        return made + "FAILED TO SAVE: " + std::string(displayText(userMessage(*error)));
    }
    std::ostringstream out;
    out << made << "summary " << summary.editedRows << ' ' << summary.recordedRows << ' '
        << summary.gameSettingsTranslated << ' ' << summary.referencesRewritten << ' '
        << summary.compiledScriptsChanged << ' ' << summary.scriptsToRecompile.size() << '\n';
    // The sink serves the load and the save, so by now the list holds the notices of both; those
    // of the load are already in the text above and appear a second time.
    for (const std::string& notice : notices) {
        out << "notice " << notice << '\n';
    }
    out << "saved " << test::readFile(saved) << '\n';
    // Read after the save, which updates it, so differences in what the save records show up too.
    out << "database " << test::readFile(home / "dataextra" / "Extradata.dat") << '\n';
    return out.str();
}

// Every real plugin, its cells renamed by the cell dictionary: the whole-file walk and the walks
// on two threads load, propagate and save the same.
TEST(RecordWalk, TheWholeFileWalkAndTheSharedWalksDoTheSameOnRealPlugins) {
    const auto corpus = test::corpusDir();
    if (corpus.empty()) {
        GTEST_SKIP() << "the corpus of real plugins is not beside the sources";
    }
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        RecordStore original;
        // A file that cannot be read as a plugin is passed over and not counted.
        if (readPluginIntoStore(entry.path(), original)) {
            continue;
        }
        // Each named cell gets a new name, its own with FR added, so the save has to follow every
        // renamed cell through the records that refer to it. Cells without a name are left out,
        // having nothing to look up.
        test::Pairs renames;
        for (std::int32_t record = 0; record <= original.lastRecordNumber(); ++record) {
            if (original.tagCode(record) == tagCode("CELL")) {
                if (auto name = subrecordName(original, record, "NAME"); name && !name->empty()) {
                    renames.push_back({*name, *name + " FR"});
                }
            }
        }
        std::vector<std::string> made;
        for (const WalkThreads threads : {WalkThreads::wholeFileOnly(), kTwoThreads}) {
            // A new home for each walk: the first save leaves a database behind that the second
            // load must not find.
            HomeFixture fixture;
            fixture.dictionary("Celldata.dat", renames);
            made.push_back(loadedAndSaved(entry.path(), fixture.home.path(), threads));
        }
        // The failure text is shortened, since the string holds the bytes of a whole plugin.
        EXPECT_EQ(made[0].find("FAILED TO"), std::string::npos) << made[0].substr(0, 200);
        // Compared inside EXPECT_TRUE so that a difference does not print two whole plugins.
        EXPECT_TRUE(made[0] == made[1]);
        ++compared;
    }
    // At least six plugins must have been compared, so a folder of files that were all passed over
    // does not count as success.
    EXPECT_GT(compared, 5);
}

// The same on a generated plugin with its dictionaries and external database.
TEST(RecordWalk, TheWholeFileWalkAndTheSharedWalksDoTheSameOnAGeneratedPlugin) {
    // The fixed seed makes the same data on each run. It is generated once and written out twice,
    // into separate folders, so both walks start from the same plugin and home.
    const gen::GeneratedData data = gen::generateData({.records = 4000, .seed = 7});
    std::vector<std::string> made;
    for (const WalkThreads threads : {WalkThreads::wholeFileOnly(), kTwoThreads}) {
        test::TempDir dir;
        const gen::WrittenData written = gen::writeData(data, dir.path());
        made.push_back(loadedAndSaved(written.plugin, written.home, threads));
    }
    EXPECT_EQ(made[0].find("FAILED TO"), std::string::npos) << made[0].substr(0, 200);
    // A lower limit on the size, so that two nearly empty results cannot pass as equal.
    EXPECT_GT(made[0].size(), 100000u);
    EXPECT_TRUE(made[0] == made[1]);
}

} // namespace
} // namespace tradorel
