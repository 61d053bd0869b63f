/*
 * Places each part of the control from the client size, the model's style bits and sizes, and two
 * scroll offsets kept here. The section bar runs down the left, the image box sits under it at the
 * bottom, and the status area and grid share the space to their right, the status either filling
 * it or taking a strip below the grid. Rows are 1-based positions in the model's row list, placed
 * by summing item heights, and a scroll bar appears only when those heights exceed the grid. Both
 * offsets are clamped only when set through their setters.
 */
#include "proplist/property_layout.h"

#include <algorithm>
#include <climits>

namespace postvane {

namespace {

bool hasStyle(const PropertyModel& model, std::uint8_t bit) {
    return (model.style() & bit) != 0;
}

} // namespace

void PropertyLayout::setClientSize(int width, int height) {
    m_width = std::max(0, width);
    m_height = std::max(0, height);
}

void PropertyLayout::setImageBoxImage(int width, int height) {
    m_imageWidth = std::clamp(width, 0, kMaximumMetric);
    m_imageHeight = std::clamp(height, 0, kMaximumMetric);
}

// Width is at least the section bar's, so the box lines up under it: bar width 100, image 64x48
// and client height 300 give left 0, top 252, right 100, bottom 300.
PropertyRect PropertyLayout::imageBoxRect(const PropertyModel& model) const {
    if (!hasStyle(model, PRPS_IMAGEBOX) || m_imageWidth <= 0 || m_imageHeight <= 0)
        return {};
    return {0, m_height - m_imageHeight, std::max(model.sectionBarWidth(), m_imageWidth), m_height};
}

PropertyRect PropertyLayout::sectionBarRect(const PropertyModel& model) const {
    if (!hasStyle(model, PRPS_SECTIONBAR))
        return {};
    int right = model.sectionBarWidth();
    if (hasStyle(model, PRPS_IMAGEBOX))
        right = std::max(right, m_imageWidth);
    // With neither a list nor a status area there is nothing to its right, so the bar takes the
    // full width.
    if (!hasStyle(model, PRPS_LIST) && !hasStyle(model, PRPS_STATUS))
        right = m_width;
    const bool imageBox = hasStyle(model, PRPS_IMAGEBOX) && m_imageWidth > 0 && m_imageHeight > 0;
    return {0, 0, right, m_height - (imageBox ? m_imageHeight : 0)};
}

int PropertyLayout::leftOfContent(const PropertyModel& model) const {
    const PropertyRect bar = sectionBarRect(model);
    const PropertyRect box = imageBoxRect(model);
    return std::max(bar.isEmpty() ? 0 : bar.right, box.isEmpty() ? 0 : box.right);
}

PropertyRect PropertyLayout::statusRect(const PropertyModel& model) const {
    if (!hasStyle(model, PRPS_STATUS))
        return {};
    const int left = leftOfContent(model);
    // Without a list the status fills everything right of the bar; with one it is a statusHeight
    // strip at the bottom, absent when that height is not positive.
    if (!hasStyle(model, PRPS_LIST))
        return {left, 0, m_width, m_height};
    if (model.statusHeight() <= 0)
        return {};
    return {left, m_height - model.statusHeight(), m_width, m_height};
}

PropertyRect PropertyLayout::gridRectWithoutScrollBar(const PropertyModel& model) const {
    if (!hasStyle(model, PRPS_LIST))
        return {};
    const PropertyRect status = statusRect(model);
    int bottom = status.isEmpty() ? m_height : status.top;
    // maximumGridHeight caps the bottom as a y coordinate, which equals the height since the grid
    // starts at 0.
    if (model.maximumGridHeight() > 0)
        bottom = std::min(bottom, model.maximumGridHeight());
    return {leftOfContent(model), 0, m_width, bottom};
}

int PropertyLayout::totalRowsHeight(const PropertyModel& model) const {
    long long total = 0;
    for (int item : model.rows())
        total += model.itemHeight(*model.item(item));
    return static_cast<int>(std::min<long long>(total, INT32_MAX));
}

PropertyRect PropertyLayout::part(const PropertyModel& model, int which) const {
    switch (which) {
    case kPartClient:
        return {0, 0, m_width, m_height};
    case kPartSectionBar:
        return sectionBarRect(model);
    case kPartImageBox:
        return imageBoxRect(model);
    case kPartStatus:
        return statusRect(model);
    case kPartGrid:
    case kPartScrollBar: {
        PropertyRect grid = gridRectWithoutScrollBar(model);
        // The decision uses the grid before narrowing, and narrowing keeps the height, so both
        // parts agree: width 300, bar width 16 and 500 pixels of rows in a 400-high grid give a
        // bar from x 284 to 300 and a grid ending at 284.
        const bool scrolls = !grid.isEmpty() && totalRowsHeight(model) > grid.height();
        const PropertyRect bar{m_width - m_scrollBarWidth, 0, m_width, grid.bottom};
        if (which == kPartScrollBar)
            return scrolls ? bar : PropertyRect{};
        if (scrolls)
            grid.right = bar.left;
        return grid;
    }
    default:
        return {};
    }
}

int PropertyLayout::scrollMaximum(const PropertyModel& model) const {
    const PropertyRect grid = part(model, kPartGrid);
    // With those numbers the maximum is 500 - 400 = 100; a grid with no height allows scrolling
    // through all rows.
    return std::max(0, totalRowsHeight(model) - std::max(0, grid.height()));
}

void PropertyLayout::setScrollPosition(const PropertyModel& model, long long position) {
    m_scrollPosition = static_cast<int>(std::clamp<long long>(position, 0, scrollMaximum(model)));
}

int PropertyLayout::rowOffset(const PropertyModel& model, int row) const {
    long long offset = 0;
    const std::vector<int>& rows = model.rows();
    // Sums the rows before `row`, so row 1 has offset 0 and a row past the end sums every row; the
    // result is capped at INT32_MAX / 2.
    for (int i = 1; i < row && i <= static_cast<int>(rows.size()); ++i)
        offset += model.itemHeight(*model.item(rows[i - 1]));
    return static_cast<int>(std::min<long long>(offset, INT32_MAX / 2));
}

PropertyRect PropertyLayout::rowRect(const PropertyModel& model, int row) const {
    const int item = model.itemOfRow(row);
    if (item == 0)
        return {};
    const PropertyRect grid = part(model, kPartGrid);
    // The rect is not clipped to the grid; a row scrolled out of view lies above or below it.
    const int top = grid.top + rowOffset(model, row) - m_scrollPosition;
    return {grid.left, top, grid.right, top + model.itemHeight(*model.item(item))};
}

void PropertyLayout::bringRowIntoView(const PropertyModel& model, int row) {
    const int item = model.itemOfRow(row);
    if (item == 0)
        return;
    const int top = rowOffset(model, row);
    const int bottom = top + model.itemHeight(*model.item(item));
    const int gridHeight = std::max(0, part(model, kPartGrid).height());
    // Scrolls as little as needed: 20-pixel rows, row 30 (offset 580, bottom 600), a 400-high grid
    // and position 0 move to 200 when the maximum allows, lining the row's bottom up with the
    // grid's.
    if (top < m_scrollPosition)
        setScrollPosition(model, top);
    else if (bottom > m_scrollPosition + gridHeight)
        setScrollPosition(model, bottom - gridHeight);
}

int PropertyLayout::hitTestRow(const PropertyModel& model, int x, int y, HitZone zone) const {
    const PropertyRect grid = part(model, kPartGrid);
    if (!grid.contains(x, y))
        return 0;
    const int divider = grid.left + model.divider();
    if ((zone == HitZone::Label && x >= divider) || (zone == HitZone::Value && x < divider))
        return 0;
    // Walks from the scrolled top of the first row and stops once a row would start below the
    // grid; the divider is an offset from the grid's left edge, and Label or Value accepts only
    // its own side of it.
    int top = grid.top - m_scrollPosition;
    const std::vector<int>& rows = model.rows();
    for (std::size_t i = 0; i < rows.size() && top < grid.bottom; ++i) {
        const int bottom = top + model.itemHeight(*model.item(rows[i]));
        if (y >= top && y < bottom)
            return static_cast<int>(i) + 1;
        top = bottom;
    }
    return 0;
}

std::vector<SectionButton> PropertyLayout::sectionButtons(const PropertyModel& model) const {
    std::vector<SectionButton> buttons;
    const PropertyRect bar = sectionBarRect(model);
    if (bar.isEmpty())
        return buttons;
    // Hidden sections get no button and take no space; buttons are kButtonPitch apart from
    // kButtonTop, shifted up by the bar offset and not clipped to the bar.
    int top = bar.top + kButtonTop - m_sectionOffset;
    for (int section = 1; section <= model.sectionCount(); ++section) {
        if (model.section(section)->info.hidden != 0)
            continue;
        buttons.push_back(
            {section,
             {bar.left + kButtonInset, top, bar.right - kButtonInset, top + kButtonHeight}});
        top += kButtonPitch;
    }
    return buttons;
}

int PropertyLayout::sectionBarMaximum(const PropertyModel& model) const {
    const PropertyRect bar = sectionBarRect(model);
    int shown = 0;
    for (int section = 1; section <= model.sectionCount(); ++section)
        if (model.section(section)->info.hidden == 0)
            ++shown;
    // The space all shown buttons need beyond the bar's height, never below 0.
    return std::max(0, kButtonTop + kButtonPitch * shown - bar.height());
}

void PropertyLayout::setSectionBarOffset(const PropertyModel& model, long long offset) {
    m_sectionOffset = static_cast<int>(std::clamp<long long>(offset, 0, sectionBarMaximum(model)));
}

void PropertyLayout::showSectionButton(const PropertyModel& model, int section) {
    const int maximum = sectionBarMaximum(model);
    if (maximum <= 0)
        return;
    const PropertyRect bar = sectionBarRect(model);
    for (const SectionButton& button : sectionButtons(model)) {
        if (button.section != section)
            continue;
        // A button must clear a kArrowHeight margin at an end only while the bar can still scroll
        // toward that end; a button past it moves to sit kArrowHeight inside that edge, then the
        // offset is clamped. A section with no button changes nothing.
        const int topMargin = m_sectionOffset > 0 ? kArrowHeight : 0;
        const int bottomMargin = m_sectionOffset < maximum ? kArrowHeight : 0;
        if (button.rect.top < bar.top + topMargin)
            setSectionBarOffset(model,
                                m_sectionOffset - (bar.top + kArrowHeight - button.rect.top));
        else if (button.rect.bottom > bar.bottom - bottomMargin)
            setSectionBarOffset(model, m_sectionOffset +
                                           (button.rect.bottom - (bar.bottom - kArrowHeight)));
        return;
    }
}

} // namespace postvane
