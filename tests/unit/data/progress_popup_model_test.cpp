/*
 * Tests the window-free model of a progress popup. It covers which style flags need an owner
 * window, and how a style is completed from the given title, text, button and icon. It also covers
 * where the text, icon, button and bar are placed for a client size, and the bar state that keeps
 * its position within its maximum and turns the two into bar text and filled width.
 */
#include "data/progress_popup_model.h"

#include <gtest/gtest.h>

#include <limits>

namespace postvane {
namespace {

using namespace PopupStyle;

// Child and NotifyOwner need an owner. Child together with Modal is refused even with one. Zero,
// Modal alone, and DisableOwner with HideOwner are allowed without an owner.
TEST(ProgressPopupModel, OwnerConditions) {
    const struct {
        std::uint32_t style;
        bool hasOwner;
        bool allowed;
    } cases[] = {
        {0, false, true},
        {Modal, false, true},
        {Child, true, true},
        {Child, false, false},
        {NotifyOwner, false, false},
        {NotifyOwner, true, true},
        {Child | Modal, true, false},
        {DisableOwner | HideOwner, false, true},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ownerAllows(test.style, test.hasOwner), test.allowed) << std::hex << test.style;
}

// A non-empty title adds Caption, text adds Label, and a button text adds CancelButton. An icon
// adds Icon together with Label. With ListMode set, a title adds no Caption. Flags the caller
// gives are kept.
TEST(ProgressPopupModel, StyleIsCompletedFromWhatTheCallerGives) {
    const struct {
        std::uint32_t style;
        const char* title;
        const char* text;
        const char* button;
        bool icon;
        std::uint32_t expected;
    } cases[] = {
        {0, "", "", "", false, 0},
        {0, "PostVane - Loading Data", "", "", false, Caption},
        {ListMode, "PostVane", "", "", false, ListMode},
        {0, "", "Loading...", "", false, Label},
        {0, "", "", "Cancel", false, CancelButton},
        {0, "", "", "", true, Icon | Label},
        {DisableOwner | ProcessEvents, "PostVane", "Loading address list", "", false,
         DisableOwner | ProcessEvents | Caption | Label},
    };
    for (const auto& test : cases)
        EXPECT_EQ(completeStyle(test.style, test.title, test.text, test.button, test.icon),
                  test.expected)
            << test.title << "/" << test.text;
}

// At 380 by 100 the text and bar keep 10 pixels on each side (width 360), and the bar is 20 high
// with its top at 75. With an icon and button, the 80 by 25 button sits at x 290, y 70, and the
// bar rises to 45. The text starts at 50, right of the 32-pixel icon, which here is only 29 high,
// like the text.
TEST(ProgressPopupModel, LayoutOfTheDefaultSize) {
    const PopupLayout plain = layoutPopup(Label, 380, 100);
    EXPECT_EQ(plain.text, (PixelRect{10, 8, 360, 64}));
    EXPECT_EQ(plain.bar, (PixelRect{10, 75, 360, 20}));
    EXPECT_TRUE(plain.button.isEmpty());
    EXPECT_TRUE(plain.icon.isEmpty());

    const PopupLayout full = layoutPopup(Label | Icon | CancelButton, 380, 100);
    EXPECT_EQ(full.button, (PixelRect{290, 70, 80, 25}));
    EXPECT_EQ(full.icon, (PixelRect{10, 8, 32, 29}));
    EXPECT_EQ(full.text, (PixelRect{50, 8, 320, 29}));
    EXPECT_EQ(full.bar, (PixelRect{10, 45, 360, 20}));
}

TEST(ProgressPopupModel, LayoutFollowsTheSizeAndFlags) {
    // At 600 by 300 with room to spare, the icon keeps its full 32 by 32.
    const PopupLayout large = layoutPopup(ListMode | Icon, 600, 300);
    EXPECT_EQ(large.icon, (PixelRect{10, 8, 32, 32}));
    EXPECT_EQ(large.text, (PixelRect{50, 8, 540, 264}));
    EXPECT_EQ(large.bar, (PixelRect{10, 275, 580, 20}));

    // NoBar removes the bar, but the text keeps the same 64-pixel height it has with a bar.
    const PopupLayout noBar = layoutPopup(Label | NoBar, 380, 100);
    EXPECT_TRUE(noBar.bar.isEmpty());
    EXPECT_EQ(noBar.text, (PixelRect{10, 8, 360, 64}));

    // Without Label there is no text rectangle, but the bar is still placed.
    const PopupLayout barOnly = layoutPopup(0, 380, 100);
    EXPECT_TRUE(barOnly.text.isEmpty());
    EXPECT_EQ(barOnly.bar, (PixelRect{10, 75, 360, 20}));
}

// A maximum of zero or below falls back to 100.
TEST(ProgressPopupModel, MaximumBelowOneIsAHundred) {
    EXPECT_EQ(ProgressBarState(0).maximum(), 100);
    EXPECT_EQ(ProgressBarState(-5).maximum(), 100);
    EXPECT_EQ(ProgressBarState(7).maximum(), 7);
}

// update(position, maximum) returns whether anything visible changed. A maximum of 0 or below
// leaves the maximum as it is, and the position is kept within 0 and the maximum. Traced: 9 is
// clipped to 3 (changed), 12 is clipped to 3 again (unchanged), and a new maximum of 4 pulls
// position 8 down to 4.
TEST(ProgressPopupModel, UpdateClipsAndReportsChanges) {
    ProgressBarState state(3);
    EXPECT_FALSE(state.update(0, 3)) << "nothing changed";
    EXPECT_TRUE(state.update(1, 0)) << "a maximum of 0 leaves the maximum";
    EXPECT_EQ(state.maximum(), 3);
    EXPECT_FALSE(state.update(1, 3));
    EXPECT_FALSE(state.update(1, -1));
    EXPECT_TRUE(state.update(9, 0)) << "beyond the maximum is clipped to it";
    EXPECT_EQ(state.position(), 3);
    EXPECT_FALSE(state.update(12, 0)) << "clipped again to the same value";
    EXPECT_TRUE(state.update(3, 10));
    EXPECT_EQ(state.maximum(), 10);
    EXPECT_TRUE(state.update(8, 4)) << "a smaller maximum clips the position";
    EXPECT_EQ(state.position(), 4);
    EXPECT_TRUE(state.update(-2, 0));
    EXPECT_EQ(state.position(), 0);
}

// The percentage is truncated, so 2 of 3 gives 66%, not 67%. PositionText wins over Percent, and
// no flag gives "". In the last case position times 100 would overflow a 64-bit integer, yet the
// expected text is 49%.
TEST(ProgressPopupModel, BarTexts) {
    const struct {
        std::int64_t position;
        std::int64_t maximum;
        std::uint32_t style;
        const char* expected;
    } cases[] = {
        {1, 3, Percent, "33%"},
        {2, 3, Percent, "66%"},
        {3, 3, Percent, "100%"},
        {0, 3, Percent, "0%"},
        {1, 3, PositionText, "1 / 3"},
        {1, 3, PositionText | Percent, "1 / 3"},
        {1, 3, 0, ""},
        {std::numeric_limits<std::int64_t>::max() / 2, std::numeric_limits<std::int64_t>::max(),
         Percent, "49%"},
    };
    for (const auto& test : cases) {
        ProgressBarState state(test.maximum);
        state.update(test.position, 0);
        EXPECT_EQ(state.barText(test.style), test.expected) << test.position << "/" << test.maximum;
    }
}

// The filled width is the position's share of the given width: 360 × 1 / 4 = 90. Since the
// position is clipped, 99 of 4 still fills only 360. A width of 0 fills 0, and an int64 maximum
// fills the bar exactly.
TEST(ProgressPopupModel, FilledWidthIsTheShareOfTheBar) {
    ProgressBarState state(4);
    EXPECT_EQ(state.filledWidth(360), 0);
    state.update(1, 0);
    EXPECT_EQ(state.filledWidth(360), 90);
    state.update(4, 0);
    EXPECT_EQ(state.filledWidth(360), 360);
    state.update(99, 0);
    EXPECT_EQ(state.filledWidth(360), 360);
    EXPECT_EQ(state.filledWidth(0), 0);
    ProgressBarState huge(std::numeric_limits<std::int64_t>::max());
    huge.update(std::numeric_limits<std::int64_t>::max(), 0);
    EXPECT_EQ(huge.filledWidth(360), 360);
}

} // namespace
} // namespace postvane
