#include "translation/WorkShares.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace tradorel {

int threadCountForThisMachine() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 2U));
}

std::vector<WorkShare> sharesOf(std::int32_t first, std::int32_t last, int count,
                                const std::function<std::int64_t(std::int32_t)>& weightOf) {
    std::vector<WorkShare> shares;
    if (last < first) {
        return shares;
    }
    if (count <= 1) {
        shares.push_back({0, first, last}); // nothing to share: no weight is asked for
        return shares;
    }
    // The weight of the records up to each record: each share gets as much.
    std::vector<std::int64_t> weightBefore(static_cast<std::size_t>(last - first) + 2, 0);
    for (std::int32_t record = first; record <= last; ++record) {
        const auto at = static_cast<std::size_t>(record - first);
        weightBefore[at + 1] = weightBefore[at] + weightOf(record);
    }
    const auto parts = static_cast<std::int64_t>(count);
    std::int32_t start = first;
    for (std::int64_t part = 1; part < parts; ++part) {
        // The share ends where the weight before the next record reaches its share.
        const std::int64_t share = weightBefore.back() * part / parts;
        const auto next = static_cast<std::int32_t>(
            std::lower_bound(weightBefore.begin(), weightBefore.end(), share) -
            weightBefore.begin());
        const std::int32_t end = first + next - 1; // the last record of the share
        if (share == 0 || end < start || end >= last) {
            continue;
        }
        shares.push_back({shares.size(), start, end});
        start = end + 1;
    }
    shares.push_back({shares.size(), start, last});
    return shares;
}

void runShares(const std::vector<WorkShare>& shares,
               const std::function<void(const WorkShare&)>& walk) {
    std::vector<std::exception_ptr> failures(shares.size());
    const auto walkOne = [&](std::size_t i) {
        try {
            walk(shares[i]);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(shares.size());
        std::vector<std::size_t> here; // the shares no thread could be started for
        for (std::size_t i = 1; i < shares.size(); ++i) {
            try {
                threads.emplace_back(walkOne, i);
            } catch (const std::system_error&) {
                here.push_back(i);
            }
        }
        if (!shares.empty()) {
            walkOne(0);
        }
        for (const std::size_t i : here) {
            walkOne(i);
        }
    } // the threads are joined here
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

void runAtOnce(const std::function<void()>& first, const std::function<void()>& second) {
    runShares({{0, 0, 0}, {1, 0, 0}},
              [&](const WorkShare& share) { (share.index == 0 ? first : second)(); });
}

void runSharesInOrder(const std::vector<WorkShare>& pieces, int threads,
                      const std::function<void(const WorkShare&, bool onCallingThread)>& walk,
                      const std::function<void(const WorkShare&)>& then) {
    std::atomic<std::size_t> next = 0; // the first piece no thread took yet
    std::atomic<bool> stopped = false; // the calling thread hands nothing on any more
    std::mutex mutex;
    std::condition_variable pieceWalked;
    std::vector<char> walked(pieces.size(), 0); // under `mutex`
    std::vector<std::exception_ptr> failures(pieces.size());
    const auto walkPiece = [&](std::size_t piece, bool onCallingThread) {
        try {
            walk(pieces[piece], onCallingThread);
        } catch (...) {
            failures[piece] = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex);
            walked[piece] = 1;
        }
        pieceWalked.notify_all();
    };
    // Walks the next piece no thread took; false when there is none left.
    const auto walkNext = [&](bool onCallingThread) {
        const std::size_t piece = stopped ? pieces.size() : next.fetch_add(1);
        if (piece >= pieces.size()) {
            return false;
        }
        walkPiece(piece, onCallingThread);
        return true;
    };
    std::exception_ptr handingOn;
    {
        // The first piece is the calling thread's, which hands it on first.
        next = pieces.empty() ? 0 : 1;
        std::jthread other;
        if (threads > 1 && pieces.size() > 1) {
            try {
                other = std::jthread([&walkNext] {
                    while (walkNext(false)) {
                    }
                });
            } catch (const std::system_error&) {
                // No thread to be had: the calling thread walks every piece.
            }
        }
        if (!pieces.empty()) {
            walkPiece(0, true);
        }
        for (const WorkShare& piece : pieces) {
            bool ready = false;
            while (!ready) {
                {
                    const std::lock_guard lock(mutex);
                    ready = walked[piece.index] != 0;
                }
                if (!ready && !walkNext(true)) {
                    // Every piece is taken: this one is being walked on the other thread.
                    std::unique_lock lock(mutex);
                    pieceWalked.wait(lock, [&] { return walked[piece.index] != 0; });
                    ready = true;
                }
            }
            if (failures[piece.index]) {
                break;
            }
            try {
                then(piece);
            } catch (...) {
                handingOn = std::current_exception();
                break;
            }
        }
        stopped = true;
    } // the other thread is joined here
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    if (handingOn) {
        std::rethrow_exception(handingOn);
    }
}

} // namespace tradorel
