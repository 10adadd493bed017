#include "WindowFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <iostream>

namespace tradorel::test {
namespace {

// The load runs on the task thread and its progress is coalesced, so the window thread keeps
// serving events: a timer ticking every 5 ms is never held up for long, the final refresh of
// the tabs included.
TEST_F(WindowTest, TheWindowKeepsServingEventsDuringALargeLoad) {
    constexpr int kRecords = 100000;
    constexpr int kMiscTab = 16;
    PluginBuilder plugin;
    for (int i = 0; i < kRecords; ++i) {
        plugin.object("MISC", "misc_" + std::to_string(i), "Object " + std::to_string(i));
    }
    const auto file = writePlugin(plugin, "large.esp");
    openWindow();

    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    qint64 longestAt = 0;
    int ticks = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (now - last > longest) {
            longest = now - last;
            longestAt = now;
        }
        last = now;
        ++ticks;
    });

    // The second load also replaces the first one's lines.
    prompter.nextFile(file);
    prompter.nextFile(file);
    clock.start();
    ticker.start();
    for (int load = 0; load < 2; ++load) {
        menus().load->trigger();
        window().tasks().waitForIdle();
        QCoreApplication::processEvents();
    }
    ticker.stop();
    const qint64 total = clock.elapsed();

    std::cout << "[ stall    ] two loads of " << kRecords << " records: " << total << " ms, "
              << ticks << " ticks, longest gap between ticks " << longest << " ms (ending at "
              << longestAt << " ms)\n";
    RecordProperty("longest_gap_ms", static_cast<int>(longest));
    RecordProperty("load_ms", static_cast<int>(total));
    EXPECT_EQ(window().panel().model(kMiscTab).rowCount(), kRecords);
    EXPECT_EQ(window().statusField(1).text(), ""); // the progress is over
    EXPECT_GT(ticks, 10);
    // The figure above is what to watch (the aim is under 100 ms); the bound only catches a
    // window thread that waits for the task, without failing on a busy machine.
    EXPECT_LT(longest, 1000);
}

} // namespace
} // namespace tradorel::test
