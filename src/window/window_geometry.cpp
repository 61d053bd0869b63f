// window_geometry: see window_geometry.h.
#include "window/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace postvane {

ScreenRect virtualScreen() {
    QRect bounds;
    // Unites every screen's geometry; with no screens the default QRect stays, which gives 0, 0,
    // 0, 0.
    for (const QScreen* screen : QGuiApplication::screens())
        bounds = bounds.united(screen->geometry());
    // Right and bottom are exclusive edges: a 1920-wide screen at x 0 gives right 1920, not
    // QRect::right()'s 1919.
    return {bounds.left(), bounds.top(), bounds.left() + bounds.width(),
            bounds.top() + bounds.height()};
}

WindowPlacement placementOf(const QWidget& window) {
    // A valid normalGeometry gives the rectangle a maximized or minimized window returns to;
    // otherwise the current geometry is used.
    const QRect normal = window.normalGeometry().isValid() ? window.normalGeometry()
                                                           : window.geometry();
    WindowPlacement placement;
    placement.normal = {normal.left(), normal.top(), normal.left() + normal.width(),
                        normal.top() + normal.height()};
    // The checks run in this order, so a hidden window gives 0 whatever its state, and a window
    // that reports both maximized and minimized gives kShowMaximized.
    if (!window.isVisible())
        placement.showCommand = 0;
    else if (window.isMaximized())
        placement.showCommand = kShowMaximized;
    else if (window.isMinimized())
        placement.showCommand = kShowMinimized;
    else
        placement.showCommand = kShowNormal;
    return placement;
}

void applyPlacementRectangle(QWidget& window, const WindowPlacement& placement) {
    const ScreenRect& rect = placement.normal;
    // Width and height come from the edges and are raised to the minimum size, never lowered.
    const QSize size = QSize(rect.right - rect.left, rect.bottom - rect.top)
                           .expandedTo(window.minimumSize());
    window.setGeometry(QRect(QPoint(rect.left, rect.top), size));
}

} // namespace postvane
