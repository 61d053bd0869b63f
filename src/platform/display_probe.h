// display_probe: whether a window system can be reached, asked before any GUI
// library tries to reach it (the GUI library ends the process when it cannot).
//
//   DisplayKind               what the environment asks for: None (no platform
//                             and no display named), Drawing (QT_QPA_PLATFORM
//                             names a platform that draws without a window
//                             system: offscreen, minimal, vnc, linuxfb, eglfs ...),
//                             WindowSystem (an X11 or Wayland display)
//   requestedDisplay()        that kind for the process environment
//   displayName()             the display the environment names, for messages:
//                             WAYLAND_DISPLAY or DISPLAY as set ("" when neither is)
//   windowSystemReachable()   true when the display named can be reached now: an
//                             X11 connection to DISPLAY is opened (and closed) with
//                             libxcb - exactly the check the GUI library makes - or,
//                             for Wayland, its socket accepts a connection. An X11
//                             display is tried only when DISPLAY is set, Wayland only
//                             when WAYLAND_DISPLAY is; QT_QPA_PLATFORM "xcb" or
//                             "wayland..." limits the test to that one.
// Any thread; nothing is kept between calls.
#pragma once

#include <string>

namespace postvane {

enum class DisplayKind { None, Drawing, WindowSystem };

DisplayKind requestedDisplay();
std::string displayName();
bool windowSystemReachable();

} // namespace postvane
