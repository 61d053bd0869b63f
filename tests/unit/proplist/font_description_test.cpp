// Font sizes from damaged or edited texts: every size, however extreme, gives a
// height within the limit, and the arithmetic never overflows (run under UBSan).
#include "proplist/font_description.h"
#include "proplist/property_model.h"
#include "proplist/property_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace postvane {
namespace {

TEST(FontSize, ExtremeSizesGiveHeightsWithinTheLimit) {
    struct Case {
        const char* text;
        int dpi;
        int height;
        const char* written;
    };
    // Positive sizes give negative heights and negative sizes give positive ones: 12 at 96 dpi is
    // 12 * 96 / 72 = 16, stored as -16. The clamped height written at 96 dpi comes back as size
    // 1500, and at INT_MAX dpi as 0.
    const Case cases[] = {
        {"Arial, 12", 96, -16, "Arial, 12"},
        {"Arial, -12", 96, 16, "Arial, 12"},
        {"Arial, 0", 96, 0, "Arial, 0"},
        {"Arial, 1610612736", 96, -kMaximumFontHeight, "Arial, 1500"},
        {"Arial, -1610612736", 96, kMaximumFontHeight, "Arial, 1500"},
        {"Arial, 2147483647", 96, -kMaximumFontHeight, "Arial, 1500"},
        {"Arial, -2147483648", 96, kMaximumFontHeight, "Arial, 1500"},
        {"Arial, 99999999999999", 96, -kMaximumFontHeight, "Arial, 1500"},
        {"Arial, 2147483647", INT_MAX, -kMaximumFontHeight, "Arial, 0"},
        {"Arial, -2147483648", INT_MAX, kMaximumFontHeight, "Arial, 0"},
        {"Arial, 12", 0, -16, "Arial, 12"}, // no dpi: 96
    };
    for (const Case& c : cases) {
        const auto font = readFontDescription(c.text, c.dpi);
        ASSERT_TRUE(font) << c.text;
        EXPECT_EQ(font->height, c.height) << c.text << " at " << c.dpi;
        // Only the INT_MAX cases are written at their own dpi; the rest, including dpi 0, which
        // reads as 96, are written at 96.
        EXPECT_EQ(writeFontDescription(*font, c.dpi == INT_MAX ? INT_MAX : 96), c.written)
            << c.text;
    }
}

TEST(FontSize, StoredHeightsOfAnyIntAreWrittenWithinTheLimit) {
    for (const int height : {INT_MIN, INT_MIN + 1, -kMaximumFontHeight - 1, -1, 0, 1,
                             kMaximumFontHeight + 1, INT_MAX}) {
        FontDescription font;
        font.face = "Arial";
        font.height = height;
        // INT_MIN is included because its negation overflows; the magnitude must still land in
        // 0..kMaximumFontHeight.
        EXPECT_LE(fontHeightMagnitude(height), kMaximumFontHeight) << height;
        EXPECT_GE(fontHeightMagnitude(height), 0) << height;
        // Written sizes are never negative, so reading them back gives a height between
        // -kMaximumFontHeight and 0.
        const auto back = readFontDescription(writeFontDescription(font, 96), 96);
        ASSERT_TRUE(back) << height;
        EXPECT_LE(back->height, 0) << height;
        EXPECT_GE(back->height, -kMaximumFontHeight) << height;
    }
}

// mulDiv(a, b, c) is a * b / c rounded half away from zero in 64 bits, clamped to
// -INT_MAX..INT_MAX so the result can be negated, and -1 when c is zero. For example, 1610612736 *
// 96 / 72 = 2147483648, one past INT_MAX, gives INT_MAX, and INT_MAX * 72 / INT_MAX gives 72
// because the product never narrows.
TEST(FontSize, MulDivComputesInSixtyFourBitsAndStaysNegatable) {
    struct Case {
        int a, b, c, result;
    };
    const Case cases[] = {
        {12, 96, 72, 16},
        {-12, 96, 72, -16},
        {7, 1, 2, 4},   // halves round away from zero
        {-7, 1, 2, -4},
        {5, 5, 0, -1},
        {INT_MAX, INT_MAX, 1, INT_MAX},
        {INT_MIN, INT_MAX, 1, -INT_MAX},
        {INT_MIN, 1, 1, -INT_MAX},
        {INT_MIN, -1, 1, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN, -INT_MAX},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {1610612736, 96, 72, INT_MAX},
        {INT_MAX, 72, INT_MAX, 72},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.result) << c.a << " " << c.b << " " << c.c;
}

// A font item that fits its row to its font takes the font's height plus two:
// with any stored height the sum stays a sane row height.
TEST(RowHeights, FontRowsFitWithoutOverflowForAnyFontHeight) {
    // INT_MIN and INT_MAX would overflow the height-plus-two sum if it were done in int.
    for (const int height : {INT_MIN, -kMaximumFontHeight - 1, -20, 20, INT_MAX}) {
        PropertyModel model(PRPS_LIST);
        FontDescription font;
        font.face = "Arial";
        font.height = height;
        std::string label = "Font";
        PropertyItem item;
        item.mask = PRPF_TYPE | PRPF_LABEL | PRPF_PARAMS | PRPF_VALUE;
        item.type = PRP_FONT;
        item.label = label.data();
        item.typeData.font = &font;
        item.typeData.drawInFont = 1;
        item.typeData.fitRowHeight = 1;
        // Inserting at 0 into an empty model gives the new item index 1.
        ASSERT_EQ(model.insertItem(0, &item), 1) << height;
        const int rowHeight = model.itemHeight(*model.item(1));
        EXPECT_GE(rowHeight, 1) << height;
        EXPECT_LE(rowHeight, kMaximumRowHeight) << height;
        PropertyLayout layout;
        layout.setClientSize(400, 300);
        // The layout must take the same clamped height from the model as itemHeight reports.
        EXPECT_EQ(layout.rowRect(model, 1).height(), rowHeight) << height;
    }
}

} // namespace
} // namespace postvane
