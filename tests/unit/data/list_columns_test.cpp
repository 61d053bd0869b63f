// The column widths of the address and message lists.
#include "data/list_columns.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

TEST(ListColumns, AddressesTakeHalfTheList) {
    EXPECT_EQ(addressColumnWidth(500), 250);
    EXPECT_EQ(addressColumnWidth(501), 250);
    EXPECT_EQ(addressColumnWidth(0), 0);
    EXPECT_EQ(addressColumnWidth(-4), 0);
}

TEST(ListColumns, TheAddressColumnWidensToItsTitle) {
    const struct {
        int list;
        int title;
        int width;
    } cases[] = {
        {500, 120, 250}, // half the list is enough
        {255, 160, 160}, // a narrow list: the title's width
        {150, 160, 150}, // never beyond the list
        {0, 160, 0},
        {-4, 160, 0},
    };
    for (const auto& each : cases)
        EXPECT_EQ(addressColumnWidth(each.list, each.title), each.width) << each.list;
}

TEST(ListColumns, TheSubjectTakesWhatTheFixedColumnsLeaveButNeverTooLittle) {
    const struct {
        int width;
        std::array<int, 5> columns;
    } cases[] = {
        {600, {235, 75, 40, 120, 130}},
        {405, {40, 75, 40, 120, 130}},
        {100, {40, 75, 40, 120, 130}},
        {0, {40, 75, 40, 120, 130}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(messageColumnWidths(each.width), each.columns) << each.width;
}

TEST(ListColumns, FixedColumnsWidenToTheirTextsAndNeverShrink) {
    const struct {
        std::array<int, 3> needed;
        std::array<int, 5> columns;
    } cases[] = {
        {{0, 0, 0}, {235, 75, 40, 120, 130}},
        {{60, 30, 100}, {235, 75, 40, 120, 130}},
        {{80, 64, 150}, {176, 80, 64, 150, 130}},
        {{400, 40, 120}, {40, 400, 40, 120, 130}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(messageColumnWidths(600, each.needed), each.columns);
}

TEST(ListColumns, TheSubjectNeverShrinksBelowItsTitle) {
    const struct {
        int width;
        int title;
        int subject;
    } cases[] = {
        {600, 90, 235}, // the rest is enough
        {405, 30, 40},  // a short title: the fixed minimum
        {405, 90, 90},  // a narrow list: the title's width, the list scrolls
        {0, 90, 90},
    };
    for (const auto& each : cases) {
        const std::array<int, 5> columns = messageColumnWidths(each.width, {0, 0, 0}, each.title);
        EXPECT_EQ(columns[0], each.subject) << each.width << " " << each.title;
        EXPECT_EQ(columns[1], 75);
        EXPECT_EQ(columns[4], 130);
    }
}

} // namespace
} // namespace postvane
