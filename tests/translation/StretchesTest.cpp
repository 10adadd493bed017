/*
 * Tests how a range of plugin records is split into stretches and walked on more than one thread,
 * from the arithmetic of the cuts up to a whole load. The first test checks where the cuts fall.
 * The next three drive the walkers with hand-made stretches, to pin down order, threads and
 * failures. The last one writes a plugin and dictionaries to disk, loads them in one stretch and
 * then in two, and compares both states as text built by everythingLoaded.
 */
#include "translation/Stretches.h"

#include "catalogue/Messages.h"
#include "format/PluginReader.h"
#include "support/DatBuilder.h"
#include "support/HomeFixture.h"
#include "translation/LoadPlugin.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tradorel {
namespace {

using test::DatBuilder;
using test::HomeFixture;
using test::le32;
using test::PluginBuilder;

TEST(Stretches, EachStretchGetsAsMuchOfTheWork) {
    // Ten records; the weights say which records the walk spends its time on.
    struct Case {
        const char* what;
        std::vector<std::int64_t> weights;
        // The number of stretches asked for is an upper limit: two of the cases ask for 2 and
        // expect a single stretch.
        int count;
        std::vector<std::pair<std::int32_t, std::int32_t>> expected; // first, last
    };
    // The expected cuts fall where the running sum of weights reaches its share of the total. With
    // the work at the end the total is 4, and the sum reaches 2 at record 7, so the first stretch
    // is 0 to 7 although it holds eight of the ten records. Ten equal weights in three give 3, 3
    // and 4 records, the last stretch taking the remainder. When the share is reached only at
    // record 9, nothing is left for a second stretch, so one covers everything.
    const std::vector<Case> cases = {
        {"even work", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, {{0, 4}, {5, 9}}},
        {"work at the end", {0, 0, 0, 0, 0, 0, 1, 1, 1, 1}, 2, {{0, 7}, {8, 9}}},
        {"one heavy record first", {9, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, {{0, 0}, {1, 9}}},
        {"no work", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, {{0, 9}}},
        {"work in the last record only", {0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, 2, {{0, 9}}},
        {"one stretch asked", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, {{0, 9}}},
        {"three stretches", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 3, {{0, 2}, {3, 5}, {6, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Stretch> stretches =
            stretchesOf(0, 9, c.count, [&c](std::int32_t record) {
                // The record number indexes the weights directly, which works because the range
                // asked for is 0 to 9, the same as the vector's positions.
                return c.weights[static_cast<std::size_t>(record)];
            });
        std::vector<std::pair<std::int32_t, std::int32_t>> got;
        for (std::size_t i = 0; i < stretches.size(); ++i) {
            EXPECT_EQ(stretches[i].index, i);
            got.emplace_back(stretches[i].first, stretches[i].last);
        }
        EXPECT_EQ(got, c.expected);
    }
    // Both bounds are inclusive, so a first record of 5 with a last of 4 is an empty range and
    // must give no stretch at all, not one empty stretch.
    EXPECT_TRUE(stretchesOf(5, 4, 2, [](std::int32_t) { return 1; }).empty());
}

TEST(Stretches, WhatAWalkThrowsIsThrownOnceEveryWalkEnded) {
    HomeFixture fixture;
    DictionarySet dictionaries(HomePaths{fixture.home.path(), {}, {}});
    const std::vector<Stretch> stretches = {{0, 0, 4}, {1, 5, 9}};
    // Atomic because the two walks may increment it from different threads.
    std::atomic<int> ended = 0;
    EXPECT_THROW(walkStretches(stretches, dictionaries,
                               [&ended](const Stretch& stretch, DictionarySet&) {
                                   // Counted before the throw, so the failing walk is included and
                                   // the total of 2 shows that the other walk was not skipped.
                                   ++ended;
                                   if (stretch.index == 1) {
                                       throw std::runtime_error("second");
                                   }
                               }),
                 std::runtime_error);
    EXPECT_EQ(ended, 2);
}

// Each piece is walked once, on either thread, and handed on once walked, in order, on the
// calling thread; the calling thread walks the first piece itself.
TEST(Stretches, PiecesAreHandedOnInOrderOnceWalked) {
    std::vector<Stretch> pieces;
    for (std::int32_t i = 0; i < 40; ++i) {
        // Index, first and last record: piece 3 covers records 30 to 39. The index has to equal
        // the position in the vector, since the walk counters below are looked up by it.
        pieces.push_back({static_cast<std::size_t>(i), i * 10, i * 10 + 9});
    }
    const std::thread::id caller = std::this_thread::get_id();
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        // Atomics can be neither copied nor moved, so the vector gets its full size here and must
        // not grow. Each counter starts at zero.
        std::vector<std::atomic<int>> walks(pieces.size());
        std::vector<std::int32_t> handedOn;
        bool handedOnElsewhere = false;
        bool firstWalkedByTheCaller = false;
        walkPiecesInOrder(
            pieces, threads,
            [&](const Stretch& piece, bool onCallingThread) {
                EXPECT_EQ(onCallingThread, std::this_thread::get_id() == caller);
                if (piece.index == 0) {
                    firstWalkedByTheCaller = onCallingThread;
                }
                // Sleeps 0, 200 or 400 microseconds depending on the index, so that with two
                // threads a later piece can finish before an earlier one and the ordering is
                // really put to the test.
                std::this_thread::sleep_for(std::chrono::microseconds(piece.index % 3 * 200));
                ++walks[piece.index];
            },
            [&](const Stretch& piece) {
                // Accumulated with |= so that a single call on another thread is still remembered
                // after later calls on the right one.
                handedOnElsewhere |= std::this_thread::get_id() != caller;
                // A count of 1 at this moment shows that the walk of this piece came before its
                // handing on.
                EXPECT_EQ(walks[piece.index], 1);
                handedOn.push_back(piece.first);
            });
        // Counts are checked again at the end, because a second walk could come after the piece
        // was handed on.
        for (const std::atomic<int>& count : walks) {
            EXPECT_EQ(count, 1);
        }
        // Checked before the order, since a list with pieces missing could still be sorted.
        ASSERT_EQ(handedOn.size(), pieces.size());
        EXPECT_TRUE(std::ranges::is_sorted(handedOn));
        EXPECT_FALSE(handedOnElsewhere);
        EXPECT_TRUE(firstWalkedByTheCaller);
    }
}

// A walk that throws: the pieces before it are handed on, not those from it on, and the first
// failure in record order is thrown once the walks ended. What the handing on throws is thrown.
TEST(Stretches, AFailingPieceStopsTheHandingOnAtIt) {
    std::vector<Stretch> pieces;
    for (std::int32_t i = 0; i < 12; ++i) {
        // One record per piece, so the record numbers collected below are also the piece indexes.
        pieces.push_back({static_cast<std::size_t>(i), i, i});
    }
    std::vector<std::int32_t> handedOn;
    try {
        walkPiecesInOrder(
            pieces, 2,
            [](const Stretch& piece, bool) {
                // Two pieces fail, and piece 9 may do so on another thread. The error that comes
                // out must still be that of piece 5, the earlier in record order.
                if (piece.index == 5 || piece.index == 9) {
                    throw std::runtime_error("piece " + std::to_string(piece.index));
                }
            },
            [&handedOn](const Stretch& piece) { handedOn.push_back(piece.first); });
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "piece 5");
    }
    EXPECT_EQ(handedOn, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    // Here every walk succeeds and only the handing on of piece 3 fails, so the exception can come
    // from nowhere else.
    EXPECT_THROW(walkPiecesInOrder(
                     pieces, 2, [](const Stretch&, bool) {},
                     [](const Stretch& piece) {
                         if (piece.index == 3) {
                             throw std::runtime_error("written");
                         }
                     }),
                 std::runtime_error);
}

// Everything a load makes, as text: rows, skills, entries, stored texts, records and notices.
std::string everythingLoaded(const AppState& state, const std::vector<std::string>& notices) {
    std::ostringstream out;
    for (std::size_t list = 0; list < state.plugin.lists.size(); ++list) {
        for (const Row& row : state.plugin.lists[list]) {
            // The record number is part of the line, so a stretch that numbered its records from
            // its own start would show up as a difference.
            out << "row " << list << ' ' << markerText(row.marker) << '|' << row.id << '|'
                << row.nomVo << '|' << row.nomVf << '|' << row.recordNumber << '\n';
        }
    }
    for (const SkillRow& skill : state.plugin.skillList) {
        out << "skill " << skill.skillIndex << '|' << skill.id << '|' << skill.nomVf << '|'
            << skill.recordNumber << '\n';
    }
    for (const TextEntry& entry : state.plugin.textEntries) {
        out << "entry " << entry.kind->dictionaryFile << '|' << entry.key << '|' << entry.record
            << '|' << entry.position << '|' << markerText(entry.marker) << '|' << entry.topic << '|'
            << entry.speaker << '|' << entry.original << '\n';
    }
    for (const auto& [where, text] : state.plugin.storedLongTexts) {
        out << "stored " << where.record << '|' << where.position << '|' << where.quoted << '|'
            << text.field.tag << '|' << text.loaded << '|' << text.saved << '\n';
    }
    for (const std::string& block : state.plugin.store.copyBlocks()) {
        // Blocks can hold zero bytes, as the DATA fields built below do. Streaming a std::string
        // writes its whole length, so what follows a zero is compared too.
        out << "record " << block << '\n';
    }
    for (const std::string& notice : notices) {
        out << "notice " << notice << '\n';
    }
    return out.str();
}

// A load walked in two stretches at once makes exactly what one walk in record order makes:
// rows, entries and records in record order, and the damaged dictionaries named in the order one
// walk meets them (the armour's only in the first stretch, the weapons' in both, the misc
// items' only in the second).
TEST(Stretches, ALoadInTwoStretchesMakesWhatOneWalkMakes) {
    HomeFixture fixture;
    DatBuilder damagedArmour;
    DatBuilder damagedWeapons;
    DatBuilder damagedItems;
    DatBuilder lines;
    DatBuilder ranks;
    PluginBuilder plugin;
    for (int half = 0; half < 2; ++half) {
        const std::string topic = half == 0 ? "nets" : "boats";
        plugin.record("DIAL").text("NAME", topic).sub("DATA", std::string(1, '\0'));
        for (int i = 0; i < 40; ++i) {
            // The first half numbers its objects 0 to 39 and the second 100 to 139, so no id or
            // name is shared between the halves.
            const std::string n = std::to_string(half * 100 + i);
            const char* tag = half == 0 ? "ARMO" : "MISC";
            plugin.object(tag, "obj" + n, "Thing " + n);
            (half == 0 ? damagedArmour : damagedItems).pair("Thing " + n, "Chose " + n);
            plugin.object("WEAP", "weap" + n, "Blade " + n);
            damagedWeapons.pair("Blade " + n, "Lame " + n);
            plugin.record("INFO")
                .text("INAM", "line" + n)
                .sub("DATA", std::string(12, '\0'))
                .text("ONAM", "speaker" + n)
                .sub("NAME", "Line " + n + " of " + topic);
            // Only every third line gets a translation, 14 of the 40 in each half, so the
            // comparison covers both translated and untranslated lines.
            if (i % 3 == 0) {
                lines.triple("line" + n, "Line " + n + " of " + topic, "Ligne " + n);
            }
        }
        plugin.record("FACT")
            .text("NAME", "guild" + std::to_string(half))
            .text("FNAM", "Guild")
            .sub("RNAM", test::padded("Novice " + std::to_string(half), 32))
            .sub("RNAM", test::padded("Master", 32));
        ranks.pair("Novice " + std::to_string(half), "Novice FR");
        plugin.record("MGEF").sub("INDX", le32(half)).sub("MEDT", std::string(36, '\0'));
        plugin.record("SKIL").sub("INDX", le32(half)).sub("SKDT", std::string(24, '\0'));
    }
    // The damage comes after the good pairs: a count of 9 followed by just three bytes. The pairs
    // before it are still expected to translate, as the last checks of this test require.
    damagedArmour.count(9).raw("cut");
    damagedWeapons.count(9).raw("cut");
    damagedItems.count(9).raw("cut");
    damagedArmour.writeTo(fixture.home / "data" / "Armodata.dat");
    damagedWeapons.writeTo(fixture.home / "data" / "Weapdata.dat");
    damagedItems.writeTo(fixture.home / "data" / "Miscdata.dat");
    lines.writeTo(fixture.home / "data" / "Txtinfodata.dat");
    ranks.writeTo(fixture.home / "data" / "Rangdata.dat");
    const std::filesystem::path file = fixture.plugin(plugin);

    std::vector<std::string> loads;
    for (const int stretches : {1, 2}) {
        // Each load starts from a fresh state, so nothing from the first one can leak into the
        // second.
        AppState state = fixture.state();
        std::vector<std::string> notices;
        ASSERT_FALSE(loadAndConvert(
            state, file,
            [&notices](const ProgressStep& step) {
                if (step.phase == Phase::Notice) {
                    notices.push_back(noticesText(step.notices));
                }
            },
            PluginBytes::Copied, stretches));
        // The damage of all dictionaries has to arrive in a single notice step, even when two
        // stretches each met some of it.
        ASSERT_EQ(notices.size(), 1u);
        const std::string& damage = notices.front();
        // A name that is not found gives npos, the largest value, so being smaller than another
        // position also proves the name is present. Miscdata is never on the smaller side, hence
        // its own check.
        EXPECT_LT(damage.find("Armodata"), damage.find("Weapdata"));
        EXPECT_LT(damage.find("Weapdata"), damage.find("Miscdata"));
        EXPECT_NE(damage.find("Miscdata"), std::string::npos);
        loads.push_back(everythingLoaded(state, notices));
    }
    EXPECT_EQ(loads[0], loads[1]);
    // The fixture translates in both stretches: names, lines and ranks.
    for (const char* translated : {"Chose 1|", "Chose 139|", "Lame 0|", "Lame 139|", "|Ligne 3\n",
                                   "|Ligne 103\n", "Novice FR"}) {
        // The separator after a name keeps "Chose 1|" from matching "Chose 10|". Numbers from 100
        // up come from the second half of the plugin, the others from the first.
        EXPECT_NE(loads[1].find(translated), std::string::npos) << translated;
    }
}

} // namespace
} // namespace tradorel
