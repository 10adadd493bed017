/*
 * Keeps the latest text of each status field under a mutex and shows it from a timer. Posts
 * between two ticks overwrite each other, so only the last reaches show_.
 */
#include "ui/StatusCoalescer.h"

#include "ui/QtText.h"

namespace tradorel::ui {

StatusCoalescer::StatusCoalescer(Show show, std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent), show_(std::move(show)) {
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, &StatusCoalescer::flush);
    timer_.start();
}

void StatusCoalescer::post(int field, std::string_view text) {
    if (field < 0 || field >= kFieldCount) {
        return;
    }
    const std::lock_guard lock(mutex_);
    auto& slot = pending_[static_cast<std::size_t>(field)];
    if (slot) {
        slot->assign(text); // between two flushes the one buffer is reused
    } else {
        slot.emplace(text);
    }
}

void StatusCoalescer::flush() {
    std::array<std::optional<std::string>, kFieldCount> texts;
    {
        const std::lock_guard lock(mutex_);
        // The swap leaves every slot empty. show_ then runs without the lock, so senders need not
        // wait for the display and show_ may itself post.
        texts.swap(pending_);
    }
    for (int field = 0; field < kFieldCount; ++field) {
        if (const auto& text = texts[static_cast<std::size_t>(field)]) {
            show_(field, fromUtf8(*text));
        }
    }
}

} // namespace tradorel::ui
