// Whether a display can be reached, decided before the GUI library is asked
// (it ends the process on a display it cannot reach).
#include "platform/display_probe.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace postvane {
namespace {

// Sets the display variables for one test and puts the old values back.
class DisplayEnvironment {
public:
    // Records, for each name in kNames, whether it was set apart from its value, so a variable
    // that was set to an empty value comes back set rather than removed; then unsets it so every
    // test starts with none of the four.
    DisplayEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(value != nullptr, value != nullptr ? value : "");
            ::unsetenv(name);
        }
    }
    // Walks kNames by index because m_saved was filled in that same order, one pair per name; the
    // two must stay the same length.
    ~DisplayEnvironment() {
        for (std::size_t index = 0; index < std::size(kNames); ++index) {
            if (m_saved[index].first)
                ::setenv(kNames[index], m_saved[index].second.c_str(), 1);
            else
                ::unsetenv(kNames[index]);
        }
    }
    // A copy would restore the variables a second time when it ended, possibly over values a later
    // test had set.
    DisplayEnvironment(const DisplayEnvironment&) = delete;
    DisplayEnvironment& operator=(const DisplayEnvironment&) = delete;

private:
    // XDG_RUNTIME_DIR is saved with the display variables because the Wayland test points it at a
    // scratch folder.
    static constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                             "XDG_RUNTIME_DIR"};
    std::vector<std::pair<bool, std::string>> m_saved;
};

// Each case sets the platform and the display name; for example "offscreen" gives Drawing whatever
// DISPLAY holds, while "xcb" with no display gives None.
TEST(DisplayProbe, WhatTheEnvironmentAsksFor) {
    const struct {
        const char* platform;
        const char* display;
        DisplayKind expected;
    } cases[] = {
        {"", "", DisplayKind::None},
        {"offscreen", "", DisplayKind::Drawing},
        {"minimal:enable_fonts", ":987", DisplayKind::Drawing},
        {"", ":987", DisplayKind::WindowSystem},
        {"xcb", "", DisplayKind::None},
    };
    // A fresh environment per case, so nothing from the previous case leaks in.
    for (const auto& c : cases) {
        DisplayEnvironment environment;
        ::setenv("QT_QPA_PLATFORM", c.platform, 1);
        ::setenv("DISPLAY", c.display, 1);
        EXPECT_EQ(requestedDisplay(), c.expected) << c.platform << " " << c.display;
    }
}

// A stale forwarded DISPLAY: the display is named but nothing answers there.
TEST(DisplayProbe, ADisplayNobodyServesCannotBeReached) {
    DisplayEnvironment environment;
    for (const char* platform : {"", "xcb"}) {
        ::setenv("QT_QPA_PLATFORM", platform, 1);
        ::setenv("DISPLAY", ":987", 1);
        // ":987" names a display that no server answers, so the probe must say no before the GUI
        // library could end the process; the name is still reported.
        EXPECT_FALSE(windowSystemReachable()) << platform;
        EXPECT_EQ(displayName(), ":987");
    }
}

TEST(DisplayProbe, AWaylandSocketThatAcceptsCanBeReached) {
    DisplayEnvironment environment;
    test_support::ScratchFolder runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    ::setenv("WAYLAND_DISPLAY", "wayland-test", 1);
    EXPECT_FALSE(windowSystemReachable()) << "no socket yet";

    // A bound socket refuses connections until listen is called, so both steps are needed before
    // the probe can connect.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = runtime.file("wayland-test");
    // The address was zero-filled, so copying only the path leaves the terminating NUL; the check
    // keeps room for it.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.data(), path.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    // The probe's connection waits in the backlog of one; nothing accepts it.
    EXPECT_TRUE(windowSystemReachable());
    EXPECT_EQ(displayName(), "wayland-test");
    ::close(listener);
}

} // namespace
} // namespace postvane
