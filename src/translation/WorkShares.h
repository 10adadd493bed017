#pragma once

// The threads of a walk: its records cut into shares of about as much work, each run on a thread
// of its own, the first on the calling thread, or run in order as threads come free and handed
// on to the calling thread in order. Only the record walk (RecordWalk.h) runs its shares here.

#include <cstdint>
#include <functional>
#include <vector>

namespace tradorel {

struct WorkShare {
    std::size_t index;  // from 0, in record order
    std::int32_t first; // its first record
    std::int32_t last;  // and its last
};

// As many threads as the machine has cores, two at most: a third gains nothing measurable.
int threadCountForThisMachine();

// Records first..last (none when last < first) in `count` shares at most, each with about as
// much of the walk's work, `weightOf(record)` telling how much a record makes; fewer shares
// when the work cannot be shared.
std::vector<WorkShare> sharesOf(std::int32_t first, std::int32_t last, int count,
                                const std::function<std::int64_t(std::int32_t)>& weightOf);

// Runs `run(share)` for each share at once, the first on the calling thread (as are those the
// system gives no thread for, after it). Returns when every share has ended; what one of them
// threw is thrown again then, the first in record order.
void runShares(const std::vector<WorkShare>& shares,
               const std::function<void(const WorkShare&)>& run);

// Runs `second` on another thread while the calling thread runs `first` (both on the calling
// thread when no thread can be had). Returns when both have ended; what one of them threw is
// thrown again then, `first`'s before `second`'s.
void runAtOnce(const std::function<void()>& first, const std::function<void()>& second);

// Runs `shares` (in record order) on the calling thread and, when `threads` is more than one,
// one thread more, each share as a thread comes free, and hands each share on to
// `handOn(share)` on the calling thread, in order, as soon as it has run: the calling thread
// runs a share itself only while the one it hands on next is still running, so that its work on
// a share (the save writes it) goes on while the other thread runs the next ones.
// `run(share, onCallingThread)`. Returns once every share has run and been handed on; what a run
// threw is thrown again then, the first in record order, and the shares after it are not handed
// on; what `handOn` threw is thrown again once the runs going on have ended.
void runSharesInOrder(const std::vector<WorkShare>& shares, int threads,
                      const std::function<void(const WorkShare&, bool onCallingThread)>& run,
                      const std::function<void(const WorkShare&)>& handOn);

} // namespace tradorel
