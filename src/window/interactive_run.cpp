// interactive_run: see interactive_run.h.
#include "window/interactive_run.h"

#include "data/startup_data.h"
#include "ui/gui_application.h"
#include "window/main_window.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <memory>

namespace postvane {

bool runInteractive() {
    // A window nobody can see (offscreen platforms) could never be closed.
    if (!hasVisibleDisplay())
        return false;
    QApplication* application = ensureGuiApplication();
    if (application == nullptr)
        return false;
    // Popups and message boxes come and go before and after the main window;
    // only the Exit command ends the run.
    QApplication::setQuitOnLastWindowClosed(false);
    QPointer<MainWindow> window;
    InstanceClaim claim = claimInstanceAtStartup([&window](InstanceRequest request) {
        if (window.isNull())
            return;
        if (request == InstanceRequest::Activate)
            window->bringToFront();
        else
            window->runCommand(kExit);
    });
    if (claim.outcome == ClaimOutcome::HandedOver)
        return true;
    std::unique_ptr<QSocketNotifier> requests;
    if (claim.listener) {
        requests = std::make_unique<QSocketNotifier>(claim.listener->fileDescriptor(),
                                                     QSocketNotifier::Read);
        QObject::connect(requests.get(), &QSocketNotifier::activated,
                         [&claim] { claim.listener->processPendingRequests(); });
    }
    auto mainWindowObject = std::make_unique<MainWindow>();
    window = mainWindowObject.get();
    setMainWindow(window);
    QObject::connect(window, &MainWindow::programEnded, application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window->loadAccounts();
    window->showAsPlaced();
    runEventLoop();
    requests.reset();
    setMainWindow(nullptr);
    mainWindowObject.reset();
    return true;
}

} // namespace postvane
