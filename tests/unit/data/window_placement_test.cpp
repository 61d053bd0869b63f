// Window placement: the stored text, the virtual-screen rule and the defaults.
#include "data/window_placement.h"

#include "data/settings_access.h"

#include "data_file_helpers.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

using testing::ScratchFolder;

// The virtual screen as left, top, right and bottom; right and bottom are exclusive, so a window
// starting at 1920, 1080 lies outside it.
const ScreenRect kScreen{0, 0, 1920, 1080};
// The fallback rectangle is kScreen pulled in by 50 on every side, so 1920 - 50 = 1870 and 1080 -
// 50 = 1030.
const ScreenRect kShrunk{50, 50, 1870, 1030};

// Stored text is four or five integers separated by spaces. A missing fifth value, the show state,
// reads as 0. Too few values, letters, trailing characters or a number too large to hold make the
// whole text unusable.
TEST(WindowPlacementText, ParsesAndFormats) {
    EXPECT_EQ(parsePlacement("10 20 300 400 3"), (WindowPlacement{{10, 20, 300, 400}, 3}));
    EXPECT_EQ(parsePlacement("-1920 0 -100 500 1"), (WindowPlacement{{-1920, 0, -100, 500}, 1}));
    EXPECT_EQ(parsePlacement("0 0 350 200"), (WindowPlacement{{0, 0, 350, 200}, 0}));
    EXPECT_EQ(parsePlacement("1 2 3"), std::nullopt);
    EXPECT_EQ(parsePlacement(""), std::nullopt);
    EXPECT_EQ(parsePlacement("a b c d e"), std::nullopt);
    EXPECT_EQ(parsePlacement("1 2 3 4x 1"), std::nullopt);
    EXPECT_EQ(parsePlacement("99999999999 0 1 1 1"), std::nullopt);
    EXPECT_EQ(formatPlacement({{-5, 6, 700, 800}, 3}), "-5 6 700 800 3");
}

struct ChoiceCase {
    const char* name;
    std::optional<std::string> stored;
    const char* defaultText;
    WindowPlacement expected;
};

// A stored rectangle is kept with its show state when any part of it overlaps the screen, as both
// partly-inside cases show. A zero-sized, unparsable, missing or fully outside one is replaced by
// the default text if that parses, otherwise by kShrunk with kShowRestore.
TEST(WindowPlacementRule, KeepsVisibleWindowsAndReplacesLostOnes) {
    const ChoiceCase cases[] = {
        {"inside", "100 100 800 600 1", "", {{100, 100, 800, 600}, 1}},
        {"maximized", "100 100 800 600 3", "", {{100, 100, 800, 600}, 3}},
        {"top-left inside only", "1800 900 2500 1500 1", "", {{1800, 900, 2500, 1500}, 1}},
        {"bottom-right inside only", "-500 -500 100 100 1", "", {{-500, -500, 100, 100}, 1}},
        {"entirely outside", "3000 100 3800 600 1", "", {kShrunk, kShowRestore}},
        {"outside, default given", "3000 100 3800 600 1", "0 0 350 200", {{0, 0, 350, 200}, 0}},
        {"missing, default given", std::nullopt, "0 0 350 200", {{0, 0, 350, 200}, 0}},
        {"missing, no default", std::nullopt, "", {kShrunk, kShowRestore}},
        {"garbage", "garbage", "", {kShrunk, kShowRestore}},
        {"empty rectangle", "100 100 100 100 1", "", {kShrunk, kShowRestore}},
        {"right edge is outside", "1920 1080 2000 1200 1", "", {kShrunk, kShowRestore}},
    };
    for (const ChoiceCase& c : cases)
        EXPECT_EQ(choosePlacement(c.stored, c.defaultText, kScreen), c.expected) << c.name;
}

// With a monitor to the left, the virtual screen starts at -1280, so the fallback inset gives
// -1280 + 50 = -1230 while the other edges match kScreen's.
TEST(WindowPlacementRule, MultiMonitorVirtualScreenWithNegativeOrigin) {
    const ScreenRect screen{-1280, 0, 1920, 1080};
    EXPECT_EQ(choosePlacement(std::string("-1200 100 -300 700 1"), "", screen),
              (WindowPlacement{{-1200, 100, -300, 700}, 1}));
    EXPECT_EQ(choosePlacement(std::nullopt, "", screen),
              (WindowPlacement{{-1230, 50, 1870, 1030}, kShowRestore}));
}

// Placements are stored under the Position section with the given key. The last argument decides
// whether the show state is written, so false stores 0 in place of 1.
TEST(WindowPlacementStore, SavesIntoPositionAndRestores) {
    ScratchFolder folder;
    const std::string ini = folder.file("postvane.ini");
    ASSERT_TRUE(saveWindowPlacement(ini, "MainWindow", {{10, 20, 500, 400}, 3}, true));
    ASSERT_TRUE(saveWindowPlacement(ini, "MessagePos", {{30, 40, 380, 240}, 1}, false));
    EXPECT_EQ(readSetting(ini, "Position", "MainWindow"), "10 20 500 400 3");
    EXPECT_EQ(readSetting(ini, "Position", "MessagePos"), "30 40 380 240 0");
    EXPECT_EQ(restoreWindowPlacement(ini, "MainWindow", "", kScreen),
              (WindowPlacement{{10, 20, 500, 400}, 3}));
    EXPECT_EQ(restoreWindowPlacement(ini, "Unknown", "0 0 350 200", kScreen),
              (WindowPlacement{{0, 0, 350, 200}, 0}));
    // An empty file path or key gives no placement at all and makes saving fail, rather than
    // falling back to a default.
    EXPECT_EQ(restoreWindowPlacement("", "MainWindow", "", kScreen), std::nullopt);
    EXPECT_EQ(restoreWindowPlacement(ini, "", "", kScreen), std::nullopt);
    EXPECT_FALSE(saveWindowPlacement("", "MainWindow", {}, true));
    EXPECT_FALSE(saveWindowPlacement(ini, "", {}, true));
}

} // namespace
} // namespace postvane
