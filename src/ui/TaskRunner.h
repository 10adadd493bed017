#pragma once

#include "ui/TaskFlags.h"

#include <QObject>
#include <functional>
#include <thread>

namespace tradorel::ui {

// Runs the background tasks (load, save, save as, the review page) one at a time on a task
// thread of their own.
//
// The flags follow the program's protocol: `taskBusy` is set when a task starts; the task's
// last step sets `taskFinished`; the window thread then releases the thread, lets the window
// take the task's results in (taskEnded) and only then clears `taskBusy`, so that nothing on
// the window thread reads the lists between the end of the task and the refreshed display.
class TaskRunner : public QObject {
    Q_OBJECT

  public:
    explicit TaskRunner(TaskFlags& flags, QObject* parent = nullptr);
    // Waits for a running task, serving the window's events meanwhile.
    ~TaskRunner() override;

    // Window thread. Starts `task` on a new task thread; false, and nothing started, while a
    // task runs.
    bool start(std::function<void()> task);

    bool busy() const { return flags_.taskBusy.load() != 0; }

    // Window thread: serves events until no task runs.
    void waitForIdle();

  signals:
    // On the window thread, once the task has ended and before `taskBusy` is cleared.
    void taskEnded();

  private:
    void release();

    TaskFlags& flags_;
    std::thread thread_;
};

} // namespace tradorel::ui
