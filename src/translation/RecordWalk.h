#pragma once

// The one walk over a plugin's records in file order. It owns how the records are walked: the
// order, the cutting into shares and their threads (WorkShares.h), the pages of a mapped file
// given back behind each share's walk and asked for ahead of it (RecordStore::passRecord), the
// dictionaries each share reads through, and the progress. What the walk does to a record is a
// rule's: the load's conversion, the text entries, the propagation, the save's game settings,
// topics and scripts. A rule is made for each share, visits the records of its share in order,
// changes them through the record access primitives and fills its own output; the caller joins
// the rules' outputs in record order, so the result is what one walk in record order makes, for
// any number of shares. Rules know nothing of threads or mappings.

#include "dictionary/DictionarySet.h"
#include "format/Progress.h"
#include "format/RecordStore.h"
#include "translation/WorkShares.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace tradorel {

// What a rule did with a record: read it, so that the walk asks for the pages after it ahead,
// or passed over it (landscape, say), so that the pages of the records it passes over are not
// brought in.
enum class RecordUse { Read, PassedOver };

// How many threads a walk shares its records between.
struct WalkThreads {
    int count = 1;          // at most
    bool wholeFile = false; // one share, on the calling thread, however the walk would be cut

    // As many as the machine has cores, two at most (threadCountForThisMachine).
    static WalkThreads ofThisMachine() { return {threadCountForThisMachine(), false}; }
    // One walk over the whole file in record order on the calling thread, for tests and
    // debugging: it makes what the shared walks make.
    static WalkThreads wholeFileOnly() { return {1, true}; }
};

// How a walk is cut and what it tells.
struct WalkPlan {
    WalkThreads threads = WalkThreads::ofThisMachine();
    // The work a record makes: the walk is cut into one share per thread, each with about as
    // much. Not asked for when the walk is not shared.
    std::function<std::int64_t(std::int32_t)> weightOf;
    // Instead, when more than 0: shares of about this many bytes of records (two at least, 64 at
    // most), for a walk whose shares are handed on in order as they are walked (walkInOrder).
    std::int64_t shareBytes = 0;
    // When given, for walk(): the first share's rule reads dictionaries through this set, each
    // other one through a set of its own that shares its files (each file read once, whichever
    // thread asks first); the damage the others met is noted in this one afterwards, in record
    // order, as one walk would meet it.
    DictionarySet* dictionaries = nullptr;
    // When given, a step of this phase (records walked so far, last record) is told to `status`
    // after each record, from the calling thread, and for walk() a last one once every share
    // ended.
    std::optional<Phase> progress;
    StatusSink status;
};

// What a rule is given of the share it visits.
struct ShareOfWalk {
    WorkShare records;           // its index from 0 in record order, its first and last records
    DictionarySet* dictionaries; // its own set (WalkPlan::dictionaries), or null
    const StatusSink& status;    // the plan's on the calling thread, none on another
};

// One walk over a store's records: made with its plan, it is cut into shares at once, and walked
// by one call of walk or walkInOrder.
class RecordWalk {
  public:
    RecordWalk(const RecordStore& store, WalkPlan plan);
    RecordWalk(const RecordWalk&) = delete;
    RecordWalk& operator=(const RecordWalk&) = delete;
    ~RecordWalk() = default;

    const std::vector<WorkShare>& shares() const { return shares_; }

    // Walks every share at once, each with a rule of its own made by `makeRule(share)` on the
    // thread that walks it, whose `visit(record)` is called for each record of the share in order
    // and returns its RecordUse. Returns the rules in record order once every share ended; what
    // one threw is thrown again then.
    template <typename MakeRule> auto walk(MakeRule&& makeRule) {
        using Rule = std::invoke_result_t<MakeRule&, const ShareOfWalk&>;
        std::vector<std::optional<Rule>> rules(shares_.size());
        runAtOnce([&](const ShareOfWalk& share) {
            visitRecords(share, rules[share.records.index].emplace(makeRule(share)));
        });
        return taken(rules);
    }

    // Walks the shares as threads come free and hands each one's rule on to `handOn(share,
    // rule)` on the calling thread, in record order, as soon as its share is walked: the save
    // writes a share there while the next ones are walked. Returns the rules in record order once
    // every share was handed on; what a rule threw is thrown again then, and the shares after it
    // are not handed on; what `handOn` threw is thrown again once the walks going on ended.
    template <typename MakeRule, typename HandOn>
    auto walkInOrder(MakeRule&& makeRule, HandOn&& handOn) {
        using Rule = std::invoke_result_t<MakeRule&, const ShareOfWalk&>;
        std::vector<std::optional<Rule>> rules(shares_.size());
        runInOrder(
            [&](const ShareOfWalk& share) {
                visitRecords(share, rules[share.records.index].emplace(makeRule(share)));
            },
            [&](const WorkShare& share) { handOn(share, *rules[share.index]); });
        return taken(rules);
    }

  private:
    using ShareWalk = std::function<void(const ShareOfWalk&)>;

    void runAtOnce(const ShareWalk& walkShare);
    void runInOrder(const ShareWalk& walkShare, const std::function<void(const WorkShare&)>& then);

    template <typename Rule> void visitRecords(const ShareOfWalk& share, Rule& rule) {
        RecordStore::WalkPosition position = store_.walkFrom(share.records.first);
        const bool tells = counts_ && share.status;
        for (std::int32_t record = share.records.first; record <= share.records.last; ++record) {
            const RecordUse use = rule.visit(record);
            store_.passRecord(record, position, use == RecordUse::Read);
            if (counts_) {
                const std::int32_t done = walked_.fetch_add(1, std::memory_order_relaxed);
                if (tells) {
                    share.status(ProgressStep{*plan_.progress, done, last_});
                }
            }
        }
    }

    template <typename Rule>
    static std::vector<Rule> taken(std::vector<std::optional<Rule>>& rules) {
        std::vector<Rule> out;
        out.reserve(rules.size());
        for (std::optional<Rule>& rule : rules) {
            out.push_back(std::move(*rule));
        }
        return out;
    }

    const RecordStore& store_;
    WalkPlan plan_;
    std::int32_t last_;
    bool counts_; // the progress is told
    std::atomic<std::int32_t> walked_ = 0;
    std::vector<WorkShare> shares_;
};

} // namespace tradorel
