/*
 * Checks how a run of records is cut into neighbouring shares of about equal weight, and how such
 * shares are then run. The cutting is compared with tables of weights and expected bounds. The
 * running is checked in two forms: runShares, which takes one callback, and runSharesInOrder,
 * which takes a walk and a second callback that receives the walked pieces in order. What several
 * walks may change at once is counted in atomics, while the list filled by the second callback is
 * plain, because that callback is expected on the calling thread.
 */
#include "translation/WorkShares.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tradorel {
namespace {

TEST(WorkShares, EachShareGetsAsMuchOfTheWork) {
    // Ten records; the weights say which records the walk spends its time on.
    struct Case {
        const char* what;
        std::vector<std::int64_t> weights;
        int count;
        // Both bounds belong to the share, so {0, 4} holds five records.
        std::vector<std::pair<std::int32_t, std::int32_t>> expected; // first, last
    };
    // A cut falls where the running sum of weights reaches its part of the total. In "work at the
    // end" the total is 4 and half of it is reached at record 7, which gives 0 to 7 and 8 to 9.
    // Fewer shares than asked come back when the weights leave nothing to divide, as with no work
    // at all.
    const std::vector<Case> cases = {
        {"even work", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, {{0, 4}, {5, 9}}},
        {"work at the end", {0, 0, 0, 0, 0, 0, 1, 1, 1, 1}, 2, {{0, 7}, {8, 9}}},
        {"one heavy record first", {9, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, {{0, 0}, {1, 9}}},
        {"no work", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, {{0, 9}}},
        {"work in the last record only", {0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, 2, {{0, 9}}},
        {"one share asked", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, {{0, 9}}},
        {"three shares", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 3, {{0, 2}, {3, 5}, {6, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record number is used as an index into the weights, so the range 0 to 9 must match
        // the ten entries of each case.
        const std::vector<WorkShare> shares = sharesOf(0, 9, c.count, [&c](std::int32_t record) {
            return c.weights[static_cast<std::size_t>(record)];
        });
        std::vector<std::pair<std::int32_t, std::int32_t>> got;
        for (std::size_t i = 0; i < shares.size(); ++i) {
            EXPECT_EQ(shares[i].index, i);
            got.emplace_back(shares[i].first, shares[i].last);
        }
        EXPECT_EQ(got, c.expected);
    }
    // A first record after the last one is an empty range: it yields no share, whatever the weight
    // function answers.
    EXPECT_TRUE(sharesOf(5, 4, 2, [](std::int32_t) { return 1; }).empty());
}

TEST(WorkShares, WhatAShareThrowsIsThrownOnceEveryShareEnded) {
    const std::vector<WorkShare> shares = {{0, 0, 4}, {1, 5, 9}};
    std::atomic<int> ended = 0;
    EXPECT_THROW(runShares(shares,
                           [&ended](const WorkShare& share) {
                               // Counted before the throw, so the failing share is in the total as
                               // well.
                               ++ended;
                               if (share.index == 1) {
                                   throw std::runtime_error("second");
                               }
                           }),
                 std::runtime_error);
    EXPECT_EQ(ended, 2);
}

// Each share runs once, on either thread, and handed on once walked, in order, on the
// calling thread; the calling thread walks the first piece itself.
TEST(WorkShares, SharesAreHandedOnInOrderOnceRun) {
    std::vector<WorkShare> pieces;
    for (std::int32_t i = 0; i < 40; ++i) {
        // Piece 3, for example, covers records 30 to 39.
        pieces.push_back({static_cast<std::size_t>(i), i * 10, i * 10 + 9});
    }
    const std::thread::id caller = std::this_thread::get_id();
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        // Atomics cannot be copied, so the vector is built at its full size, with the counts at
        // zero.
        std::vector<std::atomic<int>> walks(pieces.size());
        std::vector<std::int32_t> handedOn;
        bool handedOnElsewhere = false;
        bool firstWalkedByTheCaller = false;
        runSharesInOrder(
            pieces, threads,
            [&](const WorkShare& piece, bool onCallingThread) {
                EXPECT_EQ(onCallingThread, std::this_thread::get_id() == caller);
                if (piece.index == 0) {
                    firstWalkedByTheCaller = onCallingThread;
                }
                // Pieces sleep 0, 200 or 400 microseconds by their index, so with two threads
                // piece 3 can end before piece 2. Without this uneven pace the order could come
                // out right by chance.
                std::this_thread::sleep_for(std::chrono::microseconds(piece.index % 3 * 200));
                ++walks[piece.index];
            },
            [&](const WorkShare& piece) {
                handedOnElsewhere |= std::this_thread::get_id() != caller;
                // A count of 1 here shows that the walk of this piece had already run before the
                // piece was handed on.
                EXPECT_EQ(walks[piece.index], 1);
                handedOn.push_back(piece.first);
            });
        for (const std::atomic<int>& count : walks) {
            EXPECT_EQ(count, 1);
        }
        // The size is checked first, because a list that lacks pieces could still be sorted.
        ASSERT_EQ(handedOn.size(), pieces.size());
        EXPECT_TRUE(std::ranges::is_sorted(handedOn));
        EXPECT_FALSE(handedOnElsewhere);
        EXPECT_TRUE(firstWalkedByTheCaller);
    }
}

// A walk that throws: the pieces before it are handed on, not those from it on, and the first
// failure in record order is thrown once the walks ended. What the handing on throws is thrown.
TEST(WorkShares, AFailingShareStopsTheHandingOnAtIt) {
    std::vector<WorkShare> pieces;
    for (std::int32_t i = 0; i < 12; ++i) {
        pieces.push_back({static_cast<std::size_t>(i), i, i});
    }
    std::vector<std::int32_t> handedOn;
    try {
        runSharesInOrder(
            pieces, 2,
            [](const WorkShare& piece, bool) {
                // Two pieces fail, so the test can tell the first failure in record order, piece
                // 5, from one that merely comes later, piece 9.
                if (piece.index == 5 || piece.index == 9) {
                    throw std::runtime_error("piece " + std::to_string(piece.index));
                }
            },
            [&handedOn](const WorkShare& piece) { handedOn.push_back(piece.first); });
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "piece 5");
    }
    EXPECT_EQ(handedOn, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    // Here the walks succeed and the exception comes from the second callback, at piece 3.
    EXPECT_THROW(runSharesInOrder(
                     pieces, 2, [](const WorkShare&, bool) {},
                     [](const WorkShare& piece) {
                         if (piece.index == 3) {
                             throw std::runtime_error("written");
                         }
                     }),
                 std::runtime_error);
}

} // namespace
} // namespace tradorel
