#pragma once

#include "format/Notice.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace tradorel {

// What long work is doing when it reports a step.
enum class Phase : std::uint8_t {
    File,               // the file loaded or saved; `subject` is its name, `i` of `n` when it
                        // is one of several (n 0 otherwise)
    Reading,            // splitting the plugin; `subject` is the tag of the record read
    Converting,         // record i of n converted at load
    ConvertingSettings, // game setting at record i of n converted
    Linking,            // record i of n carried through the renamed cells
    Saving,             // record i of n written
    ScriptsToRecompile, // the save left i scripts to recompile, told in `notices`
    Reviewing,          // line i of n written to the review page
    Notice,             // what the user must read once the work is done: `notices`
};

// One step of long work, as data: the window and the command line make the text they show from
// it (statusText() in catalogue/StatusTexts). `subject` and `notices` are only valid during the
// call.
struct ProgressStep {
    Phase phase = Phase::Notice;
    std::int32_t i = 0;
    std::int32_t n = 0;
    std::string_view subject;
    std::span<const Notice> notices; // for Phase::Notice, told together; the scripts of
                                     // Phase::ScriptsToRecompile
};

// Where long work reports its steps. May be empty. A sink is called for every step; it decides
// what to show.
using StatusSink = std::function<void(const ProgressStep& step)>;

// A sink that takes the notices only (the command line's): long work reports no progress step
// to it, which spares one call per record.
struct NoticeSink {
    std::function<void(std::span<const Notice> notices)> show;
    void operator()(const ProgressStep& step) const {
        if (step.phase == Phase::Notice && show) {
            show(step.notices);
        }
    }
};

// True when `sink` shows progress steps: set, and not a NoticeSink.
inline bool wantsProgress(const StatusSink& sink) {
    return sink && sink.target<NoticeSink>() == nullptr;
}

inline void report(const StatusSink& sink, const ProgressStep& step) {
    if (sink) {
        sink(step);
    }
}

// Tells `notices` together, in one step; nothing when there are none.
inline void reportNotices(const StatusSink& sink, std::span<const Notice> notices) {
    if (!notices.empty()) {
        report(sink, ProgressStep{Phase::Notice, 0, 0, {}, notices});
    }
}

} // namespace tradorel
