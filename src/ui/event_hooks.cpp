/*
 * Gives the core's waiting loop its GUI side: one round of event processing and a single wait
 * popup that the loop opens and closes. installWaitHooks hands the three functions to
 * setWaitHooks. The popup is held in a QPointer, which becomes null by itself if the widget is
 * deleted elsewhere.
 */
#include "ui/event_hooks.h"

#include "data/busy_flag.h"
#include "data/progress_popup_model.h"
#include "ui/busy_popup.h"
#include "ui/gui_application.h"
#include "ui/observer_marshal.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace postvane {
namespace {

QPointer<BusyPopup> g_waitPopup;

// Does nothing without an application or off the GUI thread, so a waiting loop on a worker thread
// never creates widgets.
void showWaitPopup(const std::string& text) {
    if (QCoreApplication::instance() == nullptr || !isGuiThread())
        return;
    closeBusyPopup(g_waitPopup); // one wait popup at a time
    BusyPopupRequest request;
    request.owner = mainWindow();
    request.title = "PostVane";
    request.text = text;
    // The owner is disabled only when a main window exists; with no owner the popup stands alone.
    request.style = PopupStyle::NoBar | (request.owner ? PopupStyle::DisableOwner : 0u);
    g_waitPopup = openBusyPopup(request);
}

void closeWaitPopup() {
    closeBusyPopup(g_waitPopup);
    g_waitPopup = nullptr;
}

} // namespace

void processPendingEventsOnce() {
    QAbstractEventDispatcher* dispatcher = QCoreApplication::instance() != nullptr && isGuiThread()
                                               ? QAbstractEventDispatcher::instance()
                                               : nullptr;
    // Posted events (a worker's blocking calls among them) are sent first; the
    // dispatcher then handles window-system events, timers and sockets.
    if (dispatcher != nullptr)
        QCoreApplication::sendPostedEvents();
    // processEvents returns false when it handled nothing, so the 1 ms sleep runs only on an idle
    // round or with no dispatcher.
    if (dispatcher == nullptr || !dispatcher->processEvents(QEventLoop::AllEvents))
        QThread::msleep(1);
}

void installWaitHooks() {
    WaitHooks hooks;
    hooks.processPendingEvents = processPendingEventsOnce;
    hooks.showPopup = showWaitPopup;
    hooks.closePopup = closeWaitPopup;
    setWaitHooks(std::move(hooks));
}

} // namespace postvane
