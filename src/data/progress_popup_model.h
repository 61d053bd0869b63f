// progress_popup_model: the window-free logic of the busy and progress popup -
// its style flags, the owner conditions, the layout of its parts and the state of
// its bar. The popup widget only turns these into child widgets and paint calls.
//
//   ownerAllows(style, hasOwner)   false when a flag's condition on the owner fails:
//                                  Child or NotifyOwner need an owner; Child with Modal
//                                  is refused
//   completeStyle(style, title, text, buttonText, iconLoaded)
//                                  adds Caption (a title without list mode), Label (a text),
//                                  CancelButton (a button text), Icon and Label (an icon)
//   layoutPopup(style, width, height)
//                                  the rectangles of the cancel button, icon, text part
//                                  (label or list) and bar in a client area of that size;
//                                  a part the style does not have is empty
//   ProgressBarState               position and maximum of the bar:
//     ProgressBarState(maximum)      a maximum below 1 is 100, the position 0
//     update(position, maximum)      a positive maximum replaces the stored one, the
//                                    position is kept within 0..maximum; true when
//                                    anything changed (so the bar must be repainted)
//     barText(style)                 "33%" (Percent), "1 / 3" (PositionText, wins), or ""
//     filledWidth(barWidth)          the part of the bar width that position/maximum fills
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace postvane {

namespace PopupStyle {
inline constexpr std::uint32_t Modal = 0x1;
inline constexpr std::uint32_t ToolWindow = 0x2;
inline constexpr std::uint32_t Child = 0x4;
inline constexpr std::uint32_t Percent = 0x8;
inline constexpr std::uint32_t PositionText = 0x10;
inline constexpr std::uint32_t DisableOwner = 0x20;
inline constexpr std::uint32_t HideOwner = 0x40;
inline constexpr std::uint32_t OwnColour = 0x80;
inline constexpr std::uint32_t NotifyOwner = 0x100;
inline constexpr std::uint32_t ProcessEvents = 0x200;
inline constexpr std::uint32_t ListMode = 0x400;
inline constexpr std::uint32_t Resizable = 0x800;
inline constexpr std::uint32_t NoBar = 0x1000;
inline constexpr std::uint32_t CancelButton = 0x2000;
inline constexpr std::uint32_t Caption = 0x4000;
inline constexpr std::uint32_t Label = 0x8000;
inline constexpr std::uint32_t Icon = 0x10000;
} // namespace PopupStyle

// The message the cancel button sends to its owner first under NotifyOwner.
inline constexpr int kPopupCancelMessage = 1824;
// The popup's size when the caller gives no rectangle (centred in the work area).
inline constexpr int kDefaultPopupWidth = 380;
inline constexpr int kDefaultPopupHeight = 100;

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width; }   // one past the last column
    int bottom() const { return y + height; } // one past the last row
    bool operator==(const PixelRect&) const = default;
};

struct PopupLayout {
    PixelRect button;
    PixelRect icon;
    PixelRect text;
    PixelRect bar;
};

bool ownerAllows(std::uint32_t style, bool hasOwner);
std::uint32_t completeStyle(std::uint32_t style, std::string_view title, std::string_view text,
                            std::string_view buttonText, bool iconLoaded);
PopupLayout layoutPopup(std::uint32_t style, int width, int height);

class ProgressBarState {
public:
    explicit ProgressBarState(std::int64_t maximum = 100);
    bool update(std::int64_t position, std::int64_t maximum);
    std::string barText(std::uint32_t style) const;
    int filledWidth(int barWidth) const;
    std::int64_t position() const { return m_position; }
    std::int64_t maximum() const { return m_maximum; }

private:
    std::int64_t m_position = 0;
    std::int64_t m_maximum = 100;
};

} // namespace postvane
