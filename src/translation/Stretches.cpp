/*
 * Splits a range of records into consecutive stretches of similar weight and walks them at the
 * same time, one on the calling thread and the others on threads of their own. A stretch's index
 * is its place in the list, which lets callers keep separate results or dictionaries for each.
 * Walking returns only when all stretches have ended, and then passes on a failure.
 */
#include "translation/Stretches.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

namespace tradorel {

int stretchCountForThisMachine() {
    // `hardware_concurrency` may give 0 when the number is unknown, hence the lower bound of 1.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 2U));
}

std::vector<Stretch> stretchesOf(std::int32_t first, std::int32_t last, int count,
                                 const std::function<std::int64_t(std::int32_t)>& weightOf) {
    std::vector<Stretch> stretches;
    if (last < first) {
        return stretches;
    }
    if (count <= 1) {
        stretches.push_back({0, first, last}); // nothing to share: no weight is asked for
        return stretches;
    }
    // The weight of the records up to each record: each stretch gets as much.
    std::vector<std::int64_t> weightBefore(static_cast<std::size_t>(last - first) + 2, 0);
    for (std::int32_t record = first; record <= last; ++record) {
        const auto at = static_cast<std::size_t>(record - first);
        // Weights must not be negative: the binary search below needs these sums in ascending
        // order.
        weightBefore[at + 1] = weightBefore[at] + weightOf(record);
    }
    const auto parts = static_cast<std::int64_t>(count);
    std::int32_t start = first;
    for (std::int64_t part = 1; part < parts; ++part) {
        // The stretch ends where the weight before the next record reaches its share.
        const std::int64_t share = weightBefore.back() * part / parts;
        // For records 10 to 13 weighing 1, 1, 4, 2 in two parts, the sums are 0, 1, 2, 6, 8 and
        // the share is 4. The first sum to reach it has index 3, so the stretches are 10 to 12 and
        // 13 alone.
        const auto next = static_cast<std::int32_t>(
            std::lower_bound(weightBefore.begin(), weightBefore.end(), share) -
            weightBefore.begin());
        const std::int32_t end = first + next - 1; // the last record of the stretch
        // One heavy record can cover several shares, and a cut at the last record would leave
        // nothing after it. Such cuts are dropped, so there may be fewer stretches than `count`,
        // but none is empty.
        if (share == 0 || end < start || end >= last) {
            continue;
        }
        stretches.push_back({stretches.size(), start, end});
        start = end + 1;
    }
    stretches.push_back({stretches.size(), start, last});
    return stretches;
}

void walkStretches(const std::vector<Stretch>& stretches,
                   const std::function<void(const Stretch&)>& walk) {
    // Each stretch writes only its own slot, so no lock is needed. An exception leaving a thread's
    // function would end the program, so it is kept here until the threads are joined.
    std::vector<std::exception_ptr> failures(stretches.size());
    const auto walkOne = [&](std::size_t i) {
        try {
            walk(stretches[i]);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(stretches.size());
        std::vector<std::size_t> here; // the stretches no thread could be started for
        for (std::size_t i = 1; i < stretches.size(); ++i) {
            try {
                threads.emplace_back(walkOne, i);
            } catch (const std::system_error&) {
                here.push_back(i);
            }
        }
        if (!stretches.empty()) {
            walkOne(0);
        }
        for (const std::size_t i : here) {
            walkOne(i);
        }
    } // the threads are joined here
    // With several failures, the one of the lowest stretch is thrown, whichever came first in
    // time.
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

void walkStretches(const std::vector<Stretch>& stretches, DictionarySet& dictionaries,
                   const std::function<void(const Stretch&, DictionarySet&)>& walk) {
    // All the sets are made before a thread starts, so the vector does not grow while the walks
    // hold references into it.
    std::vector<DictionarySet> others;
    for (std::size_t i = 1; i < stretches.size(); ++i) {
        others.push_back(dictionaries.sharingFiles());
    }
    walkStretches(stretches, [&](const Stretch& stretch) {
        walk(stretch, stretch.index == 0 ? dictionaries : others[stretch.index - 1]);
    });
    // Reached only when no walk threw; the damage the other sets met is then gathered in the
    // caller's set.
    for (const DictionarySet& other : others) {
        dictionaries.noteDamageOf(other);
    }
}

} // namespace tradorel
