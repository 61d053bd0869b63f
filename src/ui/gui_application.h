// gui_application: the Qt application object and the window that owns the
// program's message boxes and popups.
//
// Command mode never needs a display, so the QApplication is made only for the
// interactive run, or lazily for a message box when a display exists.
//
//   installGuiHooks()        plugs the GUI into the core: the Qt message box handler
//                            (which makes the application on demand, or answers on
//                            the console when there is no display) and the event
//                            processing and wait popup of the core's waiting loop, and
//                            the property list's folder and file choosers.
//                            Call once at start-up, in every mode.
//   hasDisplay()             windows can be shown: QT_QPA_PLATFORM names a platform
//                            that needs no window system (offscreen, minimal, vnc,
//                            linuxfb, eglfs), or the display WAYLAND_DISPLAY or DISPLAY
//                            names can be reached (platform/display_probe.h, asked
//                            once). A display that is set but unreachable counts as
//                            none: command mode still runs, boxes go to the console
//   hasVisibleDisplay()      a person can see and answer a window: hasDisplay() but
//                            not the offscreen or minimal platforms
//   ensureGuiApplication()   the application object, made on first use on the main
//                            thread when a display exists; nullptr otherwise
//   runEventLoop()           runs the application's event loop until it quits; 0
//                            when there is no application
//   destroyGuiApplication()  deletes the application object made here (at exit)
//   setMainWindow(window) / mainWindow()
//                            the main window once it exists (nullptr before and
//                            after); it owns message boxes and wait popups
#pragma once

class QApplication;
class QWidget;

namespace postvane {

void installGuiHooks();
bool hasDisplay();
bool hasVisibleDisplay();
QApplication* ensureGuiApplication();
int runEventLoop();
void destroyGuiApplication();
void setMainWindow(QWidget* window);
QWidget* mainWindow();

} // namespace postvane
