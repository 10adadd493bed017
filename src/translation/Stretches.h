#pragma once

// A walk over many records split into stretches walked at once, one per core: the calling
// thread walks the first, another thread each further one. Each stretch has a dictionary set of
// its own, sharing its files with the caller's, and fills an output of its own; joined in
// stretch order, the outputs and the damage met are what one walk in record order makes.

#include "dictionary/DictionarySet.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tradorel {

struct Stretch {
    std::size_t index;  // from 0, in record order
    std::int32_t first; // its first record
    std::int32_t last;  // and its last
};

// As many stretches as the machine has cores, two at most: a third gains nothing measurable.
int stretchCountForThisMachine();

// Records first..last (none when last < first) in `count` stretches at most, each with about as
// much of the walk's work, `weightOf(record)` telling how much a record makes; fewer stretches
// when the work cannot be shared.
std::vector<Stretch> stretchesOf(std::int32_t first, std::int32_t last, int count,
                                 const std::function<std::int64_t(std::int32_t)>& weightOf);

// Walks each stretch with `walk(stretch)` at once, the first on the calling thread (as are those
// the system gives no thread for, after it). Returns when every walk has ended; what one of them
// threw is thrown again then.
void walkStretches(const std::vector<Stretch>& stretches,
                   const std::function<void(const Stretch&)>& walk);

// Runs `second` on another thread while the calling thread runs `first` (both on the calling
// thread when no thread can be had). Returns when both have ended; what one of them threw is
// thrown again then, `first`'s before `second`'s.
void runAtOnce(const std::function<void()>& first, const std::function<void()>& second);

// Walks `pieces` (stretches in record order) on the calling thread and, when `threads` is more
// than one, one thread more, each piece as a thread comes free, and hands each piece on to
// `then(piece)` on the calling thread, in order, as soon as it is walked: the calling thread
// walks a piece itself only while the one it hands on next is still being walked, so that its
// work on a piece (the save writes it) runs while the other thread walks the next ones.
// `walk(piece, onCallingThread)`. Returns once every piece is walked and handed on; what a walk
// threw is thrown again then, the first in record order, and the pieces after it are not handed
// on; what `then` threw is thrown again once the walks running have ended.
void walkPiecesInOrder(const std::vector<Stretch>& pieces, int threads,
                       const std::function<void(const Stretch&, bool onCallingThread)>& walk,
                       const std::function<void(const Stretch&)>& then);

// Walks each stretch with `walk(stretch, dictionaries)` at once, the first with `dictionaries`
// on the calling thread, then notes the damage of the others in `dictionaries`, in order.
// Returns when every walk has ended; what one of them threw is thrown again then.
void walkStretches(const std::vector<Stretch>& stretches, DictionarySet& dictionaries,
                   const std::function<void(const Stretch&, DictionarySet&)>& walk);

} // namespace tradorel
