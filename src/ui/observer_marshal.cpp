/*
 * Runs work on the GUI thread: directly when already on it or when there is no application object,
 * otherwise through the application's task queue.
 */
#include "ui/observer_marshal.h"

#include "ui/gui_task_queue.h"

#include <QCoreApplication>
#include <QThread>

namespace postvane {

bool isGuiThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application == nullptr || QThread::currentThread() == application->thread();
}

void runOnGuiThread(const std::function<void()>& work) {
    if (isGuiThread()) {
        work();
        return;
    }
    applicationTaskQueue().run(work);
}

} // namespace postvane
