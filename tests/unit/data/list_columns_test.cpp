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
        std::array<int, 4> columns;
    } cases[] = {
        {{0, 0, 0}, {365, 75, 40, 120}},
        {{60, 30, 100}, {365, 75, 40, 120}},
        {{80, 64, 150}, {306, 80, 64, 150}},
        {{400, 40, 120}, {40, 400, 40, 120}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(messageColumnWidths(600, each.needed), each.columns);
}

} // namespace
} // namespace postvane
