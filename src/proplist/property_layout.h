// property_layout: where the parts of a property list lie, which listed row sits
// under a point, and the two scroll positions (grid and section bar). No Qt; the
// painter, the mouse and the messages all use this one geometry.
//
// Parts (client coordinates, right and bottom excluded):
//   0 client      always (0, 0, W, H)
//   3 section bar style B: from the left edge, the section bar width wide (at least
//                 the image-box width with style I; the whole width without L and S),
//                 down to the image box
//   5 image box   style I with an image: bottom left, image height tall
//   2 status area style S: right of parts 3 and 5; the bottom status-height pixels
//                 with style L, else the full height
//   1 grid        style L: right of parts 3 and 5, from the top to the status area
//                 (no lower than the maximum grid height when one is set), left of
//                 the scroll bar
//   4 scroll bar  style L when the listed rows are taller than the grid
//
//   part(model, which)        the rectangle; empty when the part is not present
//   scrollPosition()          grid scroll position in pixels, 0..scrollMaximum()
//   setScrollPosition(model, position)   clamped into range
//   bringRowIntoView(model, row)         scrolls the least distance that shows it
//   rowRect(model, row)       the row's rectangle in the grid (may lie outside it)
//   hitTestRow(model, x, y, zone)        the 1-based row under the point, or 0
//   sectionButtons(model)     the buttons of the sections that are not hidden
//   sectionBarMaximum(model)  16 + 76 x buttons - bar height, at least 0
#pragma once

#include "proplist/property_model.h"
#include "proplist/property_types.h"

#include <vector>

namespace postvane {

enum : int {
    kPartClient = 0,
    kPartGrid = 1,
    kPartStatus = 2,
    kPartSectionBar = 3,
    kPartScrollBar = 4,
    kPartImageBox = 5,
};

enum class HitZone { Row, Label, Value };

struct SectionButton {
    int section = 0; // 1-based section index
    PropertyRect rect;
};

class PropertyLayout {
public:
    static constexpr int kButtonTop = 16;
    static constexpr int kButtonHeight = 60;
    static constexpr int kButtonPitch = 76;
    static constexpr int kButtonInset = 16;
    static constexpr int kArrowHeight = 20;

    void setClientSize(int width, int height);
    int clientWidth() const { return m_width; }
    int clientHeight() const { return m_height; }
    void setScrollBarWidth(int width) { m_scrollBarWidth = width; }
    void setImageBoxImage(int width, int height);

    PropertyRect part(const PropertyModel& model, int which) const;
    int totalRowsHeight(const PropertyModel& model) const;
    int scrollMaximum(const PropertyModel& model) const;
    int scrollPosition() const { return m_scrollPosition; }
    void setScrollPosition(const PropertyModel& model, long long position);
    void bringRowIntoView(const PropertyModel& model, int row);
    // Offset of a row's top from the top of the first row (unscrolled).
    int rowOffset(const PropertyModel& model, int row) const;
    PropertyRect rowRect(const PropertyModel& model, int row) const;
    int hitTestRow(const PropertyModel& model, int x, int y, HitZone zone) const;

    std::vector<SectionButton> sectionButtons(const PropertyModel& model) const;
    int sectionBarMaximum(const PropertyModel& model) const;
    int sectionBarOffset() const { return m_sectionOffset; }
    void setSectionBarOffset(const PropertyModel& model, long long offset);
    // Scrolls the bar so that the section's button is wholly visible.
    void showSectionButton(const PropertyModel& model, int section);

private:
    PropertyRect sectionBarRect(const PropertyModel& model) const;
    PropertyRect imageBoxRect(const PropertyModel& model) const;
    PropertyRect statusRect(const PropertyModel& model) const;
    PropertyRect gridRectWithoutScrollBar(const PropertyModel& model) const;
    int leftOfContent(const PropertyModel& model) const;

    int m_width = 0;
    int m_height = 0;
    int m_scrollBarWidth = 16;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    int m_scrollPosition = 0;
    int m_sectionOffset = 0;
};

} // namespace postvane
