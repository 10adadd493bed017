/*
 * Cuts a store's records into shares and runs a walk function over them, either all at once or
 * handed on in order. The constructor fixes the shares; runAtOnce and runInOrder then give each
 * share its dictionaries and its status sink. Only the calling thread gets the plan's sink.
 */
#include "translation/RecordWalk.h"

#include <algorithm>

namespace tradorel {
namespace {

std::vector<WorkShare> cutIntoShares(const RecordStore& store, const WalkPlan& plan) {
    const std::int32_t last = store.lastRecordNumber();
    // Tested first, so it wins over shareBytes and the thread count.
    if (plan.threads.wholeFile) {
        return sharesOf(0, last, 1, {});
    }
    if (plan.shareBytes > 0) {
        constexpr std::int64_t kMostShares = 64;
        std::int64_t bytes = 0;
        for (std::int32_t record = 0; record <= last; ++record) {
            bytes += store.recordSize(record);
        }
        // With shareBytes at 1,000, 10,000 bytes of records make 10 shares, 500 bytes give 0 and
        // are raised to 2, and 100,000 are held to 64.
        const auto count =
            static_cast<int>(std::clamp(bytes / plan.shareBytes, std::int64_t{2}, kMostShares));
        return sharesOf(0, last, count, [&store](std::int32_t record) {
            return std::int64_t{store.recordSize(record)};
        });
    }
    return sharesOf(0, last, plan.threads.count, plan.weightOf);
}

} // namespace

// `plan` is moved from, so what follows reads plan_; that needs plan_ declared before counts_ and
// shares_, as members are initialised in order of declaration.
RecordWalk::RecordWalk(const RecordStore& store, WalkPlan plan)
    : store_(store), plan_(std::move(plan)), last_(store.lastRecordNumber()),
      counts_(plan_.progress && wantsProgress(plan_.status)), shares_(cutIntoShares(store, plan_)) {
}

void RecordWalk::runAtOnce(const ShareWalk& walkShare) {
    // Each share but the first reads through a set of its own, made here on the calling thread.
    std::vector<DictionarySet> others;
    // The vector is filled before any share starts, because the shares keep pointers to its
    // elements. Share 3 reads through others[2].
    if (plan_.dictionaries != nullptr) {
        for (std::size_t i = 1; i < shares_.size(); ++i) {
            others.push_back(plan_.dictionaries->sharingFiles());
        }
    }
    const StatusSink none;
    runShares(shares_, [&](const WorkShare& share) {
        DictionarySet* dictionaries = plan_.dictionaries == nullptr ? nullptr
                                      : share.index == 0            ? plan_.dictionaries
                                                                    : &others[share.index - 1];
        walkShare({share, dictionaries, share.index == 0 ? plan_.status : none});
    });
    // Done after every share ended, in share order, so the damage is noted in record order.
    for (const DictionarySet& other : others) {
        plan_.dictionaries->noteDamageOf(other);
    }
    // A single share needs no closing step: counting from 0, its last record already reports
    // last_.
    if (counts_ && shares_.size() > 1) {
        plan_.status(ProgressStep{*plan_.progress, last_, last_}); // the other shares ended later
    }
}

void RecordWalk::runInOrder(const ShareWalk& walkShare,
                            const std::function<void(const WorkShare&)>& then) {
    const StatusSink none;
    runSharesInOrder(
        shares_, plan_.threads.count,
        [&](const WorkShare& share, bool onCallingThread) {
            // No dictionaries are given here, even when the plan has some.
            walkShare({share, nullptr, onCallingThread ? plan_.status : none});
        },
        then);
}

} // namespace tradorel
