#pragma once

#include <functional>
#include <string_view>

namespace tradorel {

// Where long work reports its progress texts: field 0 names the file, field 1 counts.
// Texts are UTF-8, ready to show. May be empty. A sink is called for every step; it decides what to
// show.
using StatusSink = std::function<void(int field, std::string_view text)>;

// What the user must read once the work is done (a damaged dictionary file, for one), sent
// after the progress texts, with "\r" line breaks. The window shows it in field 1, where it
// stays; the command line prints it on standard error.
inline constexpr int kNoticeField = 2;

// A sink that shows the notices only (the command line's): long work makes no progress text for
// it, which spares building one text per record.
struct NoticeSink {
    std::function<void(std::string_view text)> show;
    void operator()(int field, std::string_view text) const {
        if (field == kNoticeField && show) {
            show(text);
        }
    }
};

// True when `sink` shows progress texts: set, and not a NoticeSink.
inline bool wantsProgress(const StatusSink& sink) {
    return sink && sink.target<NoticeSink>() == nullptr;
}

inline void report(const StatusSink& sink, int field, std::string_view text) {
    if (sink) {
        sink(field, text);
    }
}

} // namespace tradorel
