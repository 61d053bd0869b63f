/*
 * Works out, before the GUI library starts, what kind of display the environment asks for and
 * whether it answers. requestedPlatform reads QT_QPA_PLATFORM, requestedDisplay sorts the result
 * into a DisplayKind from the variables alone, and windowSystemReachable really connects, to X11
 * through libxcb or to the Wayland socket, closing each connection at once. Each call reads the
 * environment again.
 */
#include "platform/display_probe.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace postvane {
namespace {

// An unset variable and an empty one both give "", so callers only test empty().
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The platform QT_QPA_PLATFORM asks for first: the name before any ";" or ":".
std::string requestedPlatform() {
    std::string platform = environment("QT_QPA_PLATFORM");
    // Only the first choice counts: "wayland;xcb" gives "wayland", and "vnc:size=800x600" then
    // gives "vnc".
    platform = platform.substr(0, platform.find(';'));
    return platform.substr(0, platform.find(':'));
}

bool drawsWithoutWindowSystem(std::string_view platform) {
    static constexpr std::string_view kDrawingAlone[] = {
        "offscreen", "minimal", "minimalegl", "vnc", "linuxfb", "eglfs", "vkkhrdisplay"};
    for (const std::string_view name : kDrawingAlone)
        if (platform == name)
            return true;
    return false;
}

// Without DISPLAY there is nothing for xcb_connect(nullptr) to reach. The connection is freed
// whether or not it reports an error.
bool x11Reachable() {
    if (environment("DISPLAY").empty())
        return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = connection != nullptr && xcb_connection_has_error(connection) == 0;
    if (connection != nullptr)
        xcb_disconnect(connection);
    return reachable;
}

bool waylandReachable() {
    const std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty())
        return false;
    std::string path = name;
    // A relative name is looked up under XDG_RUNTIME_DIR, e.g. "wayland-0" becomes
    // "<runtime>/wayland-0"; an absolute name is used as it stands.
    if (path.front() != '/') {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return false;
        path = runtime + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The ">=" keeps one byte of sun_path for the terminating zero that address{} already holds.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool reachable =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return reachable;
}

} // namespace

DisplayKind requestedDisplay() {
    if (drawsWithoutWindowSystem(requestedPlatform()))
        return DisplayKind::Drawing;
    // Only checks that a display is named; whether it answers is left to windowSystemReachable.
    if (!environment("WAYLAND_DISPLAY").empty() || !environment("DISPLAY").empty())
        return DisplayKind::WindowSystem;
    return DisplayKind::None;
}

std::string displayName() {
    const std::string wayland = environment("WAYLAND_DISPLAY");
    return wayland.empty() ? environment("DISPLAY") : wayland;
}

bool windowSystemReachable() {
    const std::string platform = requestedPlatform();
    if (platform == "xcb")
        return x11Reachable();
    if (platform.starts_with("wayland"))
        return waylandReachable();
    // With no platform or another one, either display will do; each probe returns false at once
    // when its variable is unset.
    return x11Reachable() || waylandReachable();
}

} // namespace postvane
