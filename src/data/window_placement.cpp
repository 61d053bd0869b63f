#include "data/window_placement.h"

namespace postvane {

std::optional<WindowPlacement> parsePlacement(std::string_view) {
    return std::nullopt;
}
std::string formatPlacement(const WindowPlacement&) {
    return {};
}
WindowPlacement choosePlacement(const std::optional<std::string>&, std::string_view,
                                const ScreenRect& screen) {
    return {{screen.left + 50, screen.top + 50, screen.right - 50, screen.bottom - 50}, 9};
}
bool saveWindowPlacement(const std::string&, std::string_view, WindowPlacement, bool) {
    return false;
}
std::optional<WindowPlacement> restoreWindowPlacement(const std::string&, std::string_view,
                                                      std::string_view, const ScreenRect&) {
    return std::nullopt;
}

} // namespace postvane
