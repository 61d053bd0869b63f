/*
 * Window-free logic of the progress popup: ownerAllows and completeStyle settle the style flags,
 * layoutPopup turns the final style and client size into four rectangles, and ProgressBarState
 * keeps the bar's position and maximum and derives its text and filled width from them.
 * layoutPopup reads Label, Icon and CancelButton, which completeStyle adds, so the completed style
 * is the one to lay out. None of these functions shares state with another.
 */
#include "data/progress_popup_model.h"

#include <algorithm>

namespace postvane {
namespace {

// Pixel sizes of the layout; kTextBelowSpace is how much of the space above the button row the
// text part leaves free below it.
constexpr int kMargin = 10;
constexpr int kTop = 8;
constexpr int kIconSize = 32;
constexpr int kIconShift = 40;
constexpr int kBarHeight = 20;
constexpr int kBarAboveBottom = 25;
constexpr int kTextBelowSpace = 36;
constexpr int kButtonSpace = 35;
constexpr int kBarShiftWithButton = 5;

// Keeps every later division by the maximum away from zero.
std::int64_t validMaximum(std::int64_t maximum) {
    return maximum < 1 ? 100 : maximum;
}

// position * scale / maximum without overflow for any 64-bit position.
std::int64_t scaled(std::int64_t position, std::int64_t scale, std::int64_t maximum) {
    // The 128-bit product cannot overflow, and because the position is clamped to 0..maximum, the
    // quotient stays within 0..scale.
    return static_cast<std::int64_t>(static_cast<__int128>(position) * scale / maximum);
}

} // namespace

bool ownerAllows(std::uint32_t style, bool hasOwner) {
    if ((style & (PopupStyle::Child | PopupStyle::NotifyOwner)) && !hasOwner)
        return false;
    return !((style & PopupStyle::Child) && (style & PopupStyle::Modal));
}

std::uint32_t completeStyle(std::uint32_t style, std::string_view title, std::string_view text,
                            std::string_view buttonText, bool iconLoaded) {
    // In list mode a title adds no Caption flag.
    if (!title.empty() && !(style & PopupStyle::ListMode))
        style |= PopupStyle::Caption;
    if (!text.empty())
        style |= PopupStyle::Label;
    if (!buttonText.empty())
        style |= PopupStyle::CancelButton;
    // An icon also sets Label, so the text part is laid out beside the icon.
    if (iconLoaded)
        style |= PopupStyle::Icon | PopupStyle::Label;
    return style;
}

// Example: 380x100 with a button: the button is at (290,70), space is 65, the text is 29 high, the
// icon is min(32,29)=29 high, and the bar's y is 65-25+5=45.
PopupLayout layoutPopup(std::uint32_t style, int width, int height) {
    PopupLayout layout;
    int space = height; // what is left above the button row
    int barShift = 0;
    if (style & PopupStyle::CancelButton) {
        layout.button = {width - 90, height - 30, 80, 25};
        space -= kButtonSpace;
        barShift = kBarShiftWithButton;
    }
    int textLeft = kMargin;
    int textWidth = width - 2 * kMargin;
    if (style & PopupStyle::Icon) {
        layout.icon = {kMargin, kTop, kIconSize, std::min(kIconSize, space - kTextBelowSpace)};
        textLeft += kIconShift;
        textWidth -= kIconShift;
    }
    if (style & (PopupStyle::Label | PopupStyle::ListMode))
        layout.text = {textLeft, kTop, textWidth, space - kTextBelowSpace};
    if (!(style & PopupStyle::NoBar))
        layout.bar = {kMargin, space - kBarAboveBottom + barShift, width - 2 * kMargin, kBarHeight};
    return layout;
}

ProgressBarState::ProgressBarState(std::int64_t maximum) : m_maximum(validMaximum(maximum)) {}

// Example: maximum 10 at position 8, then update(12, 5) gives maximum 5 and position 5 and returns
// true; a maximum of 0 or less keeps the old one.
bool ProgressBarState::update(std::int64_t position, std::int64_t maximum) {
    const std::int64_t oldPosition = m_position;
    const std::int64_t oldMaximum = m_maximum;
    if (maximum > 0)
        m_maximum = maximum;
    // A shrinking maximum clips the stored position too, so the bar never overflows.
    m_position = std::clamp<std::int64_t>(position, 0, m_maximum);
    return m_position != oldPosition || m_maximum != oldMaximum;
}

std::string ProgressBarState::barText(std::uint32_t style) const {
    // PositionText is tested first, so it wins when both flags are set.
    if (style & PopupStyle::PositionText)
        return std::to_string(m_position) + " / " + std::to_string(m_maximum);
    if (style & PopupStyle::Percent)
        return std::to_string(scaled(m_position, 100, m_maximum)) + "%";
    return {};
}

// Integer division truncates: position 1 of 3 on a 301-pixel bar fills 100.
int ProgressBarState::filledWidth(int barWidth) const {
    if (barWidth <= 0)
        return 0;
    return static_cast<int>(scaled(m_position, barWidth, m_maximum));
}

} // namespace postvane
