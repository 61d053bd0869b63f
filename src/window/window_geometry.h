// window_geometry: window placements (data/window_placement.h) applied to and
// read from Qt windows. A placement's rectangle is the window's normal geometry
// (its client area with the menu bar, in screen coordinates).
//
//   virtualScreen()                  the bounding rectangle of all screens
//   placementOf(window)              the normal rectangle and the show command
//                                    (3 maximized, 2 minimized, 1 normal; 0 when
//                                    the window is hidden)
//   applyPlacementRectangle(window, placement)
//                                    gives the window the placement's rectangle
//                                    (never below its minimum size)
// GUI thread only.
#pragma once

#include "data/window_placement.h"

class QWidget;

namespace postvane {

inline constexpr int kShowMinimized = 2;

ScreenRect virtualScreen();
WindowPlacement placementOf(const QWidget& window);
void applyPlacementRectangle(QWidget& window, const WindowPlacement& placement);

} // namespace postvane
