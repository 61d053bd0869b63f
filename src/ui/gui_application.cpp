#include "ui/gui_application.h"

#include "platform/display_probe.h"
#include "ui/event_hooks.h"
#include "ui/property_dialogs.h"
#include "ui/qt_message_box.h"
#include "ui/ui_resources.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <sys/syscall.h>
#include <unistd.h>

namespace postvane {
namespace {

QApplication* g_application = nullptr;
QPointer<QWidget> g_mainWindow;

bool onMainThread() {
    return static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
}

} // namespace

bool hasDisplay() {
    // Platforms that draw without a window system (tests, remote access) count
    // too. A window system is asked once whether it can be reached: the GUI
    // library would end the process on a display it cannot reach.
    switch (requestedDisplay()) {
    case DisplayKind::Drawing:
        return true;
    case DisplayKind::WindowSystem: {
        static const bool reachable = windowSystemReachable();
        return reachable;
    }
    case DisplayKind::None:
        break;
    }
    return false;
}

bool hasVisibleDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM").split(':').value(0);
    if (platform == "offscreen" || platform == "minimal")
        return false; // windows are drawn, but nobody sees or answers them
    return hasDisplay();
}

QApplication* ensureGuiApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return existing;
    if (QCoreApplication::instance() != nullptr || !hasDisplay() || !onMainThread())
        return nullptr;
    // Qt keeps a reference to argc and argv for the application's whole life.
    static int argc = 1;
    static char programName[] = "postvane";
    static char* argv[] = {programName, nullptr};
    g_application = new QApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PostVane"));
    QApplication::setWindowIcon(programIcon());
    return g_application;
}

int runEventLoop() {
    if (QCoreApplication::instance() == nullptr)
        return 0;
    return QApplication::exec();
}

void destroyGuiApplication() {
    delete g_application;
    g_application = nullptr;
}

void setMainWindow(QWidget* window) {
    g_mainWindow = window;
}

QWidget* mainWindow() {
    return g_mainWindow.data();
}

void installGuiHooks() {
    installQtMessageBoxHandler();
    installWaitHooks();
    installPropertyDialogs();
}

} // namespace postvane
