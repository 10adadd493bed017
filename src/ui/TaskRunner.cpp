/*
 * Runs a task on its own thread and queues its closing steps to the window thread, which must be
 * serving events for the runner to become idle again.
 */
#include "ui/TaskRunner.h"

#include <QCoreApplication>

namespace tradorel::ui {

TaskRunner::TaskRunner(TaskFlags& flags, QObject* parent) : QObject(parent), flags_(flags) {}

TaskRunner::~TaskRunner() {
    waitForIdle();
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool TaskRunner::start(std::function<void()> task) {
    if (busy()) {
        return false;
    }
    release();
    flags_.taskBusy = 1;
    thread_ = std::thread([this, task = std::move(task)] {
        task();
        // Set before the call is queued, because release() joins the thread only when it sees this
        // flag.
        flags_.taskFinished = 1;
        QMetaObject::invokeMethod(
            this,
            [this] {
                release();
                emit taskEnded();
                flags_.taskBusy = 0;
            },
            Qt::QueuedConnection);
    });
    return true;
}

void TaskRunner::waitForIdle() {
    while (busy()) {
        // Serving events is what lets the queued closing steps run and clear taskBusy; merely
        // blocking here would never end.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void TaskRunner::release() {
    if (flags_.taskFinished != 0 && thread_.joinable()) {
        thread_.join();
        flags_.taskFinished = 0;
    }
}

} // namespace tradorel::ui
