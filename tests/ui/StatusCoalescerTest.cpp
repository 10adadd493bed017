/*
 * Checks that texts posted by field number reach a display callback merged, the latest text of a
 * field once per delivery. The first test sets a one-hour interval, so delivery happens at its own
 * flush calls; the second leaves flush alone and waits for a 10 ms timer.
 */
#include "ui/StatusCoalescer.h"

#include <QTest>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace tradorel::test {
namespace {

using namespace std::chrono_literals;

struct Shown {
    int field;
    QString text;
    bool operator==(const Shown&) const = default;
};

TEST(StatusCoalescer, ShowsOnlyTheLatestTextOfEachFieldAtEachTick) {
    std::vector<Shown> shown;
    ui::StatusCoalescer status(
        [&](int field, const QString& text) {
            shown.push_back({field, text});
        },
        1h);
    std::thread task([&] {
        status.post(0, "Fichier : a.esp");
        for (int i = 0; i <= 100000; ++i) {
            status.post(1, "Conversion Bloc : " + std::to_string(i) + " / 100000");
        }
        status.post(2, "ignored");
        status.post(-1, "ignored");
    });
    // With the task joined, its posts all precede the flush, so the count expected for field 1 is
    // exactly the last one, 100000.
    task.join();
    status.flush();
    EXPECT_EQ(shown, (std::vector<Shown>{{0, "Fichier : a.esp"},
                                         {1, "Conversion Bloc : 100000 / 100000"}}));

    shown.clear();
    status.flush();
    EXPECT_TRUE(shown.empty()) << "nothing new, nothing repainted";
    status.post(1, "Sauvegarde Bloc : 0 / 3");
    status.flush();
    EXPECT_EQ(shown, (std::vector<Shown>{{1, "Sauvegarde Bloc : 0 / 3"}}));
}

TEST(StatusCoalescer, ItsTimerShowsPendingTextsByItself) {
    std::vector<Shown> shown;
    ui::StatusCoalescer status(
        [&](int field, const QString& text) {
            shown.push_back({field, text});
        },
        10ms);
    status.post(1, "Lecture bloc : CELL");
    // qWaitFor keeps the event loop running while it polls.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.empty(); }, 2000));
    EXPECT_EQ(shown.at(0), (Shown{1, "Lecture bloc : CELL"}));
}

} // namespace
} // namespace tradorel::test
