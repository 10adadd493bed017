/*
 * Checks that a runner takes one task at a time, off the calling thread, and stays busy until its
 * end signal has been handled. The first task blocks on a promise, which keeps the runner busy
 * while a second start is refused; waitForIdle then brings the end signal.
 */
#include "ui/TaskRunner.h"

#include <QTest>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace tradorel::test {
namespace {

TEST(TaskRunner, RunsOneTaskAtATimeOffTheWindowThread) {
    ui::TaskFlags flags;
    ui::TaskRunner runner(flags);
    int ended = 0;
    bool busyWhenEnded = false;
    QObject::connect(&runner, &ui::TaskRunner::taskEnded, [&] {
        ++ended;
        busyWhenEnded = flags.taskBusy != 0;
    });

    std::promise<void> release;
    auto released = release.get_future().share();
    std::thread::id taskThread;
    ASSERT_TRUE(runner.start([&, released] {
        taskThread = std::this_thread::get_id();
        released.wait();
    }));
    EXPECT_TRUE(runner.busy());
    EXPECT_FALSE(runner.start([] { ADD_FAILURE() << "a second task ran"; }));

    release.set_value();
    runner.waitForIdle();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(busyWhenEnded) << "busy until the window has taken the results in";
    EXPECT_EQ(flags.taskBusy, 0);
    EXPECT_EQ(flags.taskFinished, 0) << "the finished thread was released";
    // taskThread is read after waitForIdle, once the task that wrote it has ended.
    EXPECT_NE(taskThread, std::this_thread::get_id());

    ASSERT_TRUE(runner.start([] {}));
    runner.waitForIdle();
    EXPECT_EQ(ended, 2);
}

} // namespace
} // namespace tradorel::test
