// property_painter: draws a property list - image box, section bar, grid and
// status area - from a snapshot of its state. It reads, never changes; the
// geometry comes from PropertyLayout, so painting and the mouse agree.
//
//   paintPropertyList(painter, snapshot, area)
//       draws the parts that meet `area` (client coordinates) in the order image
//       box, section bar, grid, status area, each clipped to its rectangle. The
//       caller gives the painter an off-screen image of the client size; colours
//       that are not set fall back to the palette (button face, window, highlight,
//       highlight text, grey text ...) as each part says.
//   statusCutText(snapshot)
//       the text the status area cuts, whole, for its tooltip: the description
//       when it ends in "...", the title when it is shortened, both (a line
//       each) when both are; "" when everything fits
//   toQRect(rect)         a PropertyRect as QRect
#pragma once

#include "proplist/property_layout.h"
#include "proplist/property_model.h"
#include "proplist/property_types.h"
#include "proplist/qt_values.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>

#include <cstdint>
#include <functional>
#include <string>

class QPainter;

namespace postvane {

struct PaintSnapshot {
    const PropertyModel* model = nullptr;
    const PropertyLayout* layout = nullptr;
    QPalette palette;
    QFont font;
    bool focused = false; // the control or one of its editors has the focus
    bool enabled = true;
    int hoverSection = 0;   // section under the mouse, 0 = none
    int editedItem = 0;     // item being edited, 0 = none
    bool buttonOnly = true; // the value stays visible beside the edit button
    int autoScroll = 0;     // section bar auto-scroll: -1 up, 1 down, 0 none
    PropertyImage imageBox;
    std::uint32_t imageLists[3] = {0, 0, 0}; // items, sections, image box
    int dpi = 96;
    std::function<std::string(int item)> displayText; // code-page text of a value
};

void paintPropertyList(QPainter& painter, const PaintSnapshot& snapshot, const QRect& area);
QString statusCutText(const PaintSnapshot& snapshot);
QRect toQRect(const PropertyRect& rect);

} // namespace postvane
