// window_placement: saving and restoring a window's normal rectangle and show
// state in section "Position" of the settings file.
//
// Stored text: five decimal integers separated by single blanks - left, top,
// right, bottom of the normal (restored) rectangle in screen coordinates, and the
// show command (1 normal, 3 maximized, 9 restore; 0 when the window was hidden).
//
//   parsePlacement(text)        the placement, nullopt unless four integers come first
//                               (a missing show command reads as 0)
//   formatPlacement(placement)  the stored text
//   choosePlacement(stored, defaultText, virtualScreen)
//                               the rule applied when a window opens: the stored text
//                               (nullopt = key missing: the default text is taken) is
//                               used when its rectangle is not empty and its top-left
//                               or bottom-right corner lies inside the virtual screen
//                               (the bounding rectangle of all monitors). Otherwise the
//                               default text when it gives a rectangle, else the
//                               virtual screen shrunk by 50 pixels on every side,
//                               show command 9.
//   saveWindowPlacement(settingsFile, key, placement, visible)
//                               writes the placement (show command 0 when not
//                               visible); false when the path or key is empty or the
//                               write fails
//   restoreWindowPlacement(settingsFile, key, defaultText, virtualScreen)
//                               reads the key and applies choosePlacement; nullopt
//                               (nothing to apply) when the path or key is empty
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace postvane {

inline constexpr const char* kPositionSection = "Position";

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const ScreenRect&) const = default;
};

struct WindowPlacement {
    ScreenRect normal;
    int showCommand = 0;
    bool operator==(const WindowPlacement&) const = default;
};

inline constexpr int kShowNormal = 1;
inline constexpr int kShowMaximized = 3;
inline constexpr int kShowRestore = 9;

std::optional<WindowPlacement> parsePlacement(std::string_view text);
std::string formatPlacement(const WindowPlacement& placement);
WindowPlacement choosePlacement(const std::optional<std::string>& stored,
                                std::string_view defaultText, const ScreenRect& virtualScreen);
bool saveWindowPlacement(const std::string& settingsFile, std::string_view key,
                         WindowPlacement placement, bool visible);
std::optional<WindowPlacement> restoreWindowPlacement(const std::string& settingsFile,
                                                      std::string_view key,
                                                      std::string_view defaultText,
                                                      const ScreenRect& virtualScreen);

} // namespace postvane
