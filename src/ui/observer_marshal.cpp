#include "ui/observer_marshal.h"

#include <QCoreApplication>
#include <QMetaObject>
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
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&work] { work(); }, Qt::BlockingQueuedConnection);
}

} // namespace postvane
