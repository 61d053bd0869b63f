// modal_helper: drives a modal dialog from inside its own event loop - the test
// queues an action, then calls the function that shows the dialog; the action runs
// on the dialog as soon as it is the active modal widget.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace postvane::test {

template <typename Dialog> void whenModalAppears(std::function<void(Dialog*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
}

} // namespace postvane::test
