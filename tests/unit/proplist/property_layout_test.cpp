// Geometry of the property list without a window: part rectangles for every
// style combination that matters, row hit testing and the section bar buttons.
#include "proplist/property_layout.h"
#include "proplist/property_model.h"

#include <gtest/gtest.h>

#include <string>

namespace postvane {
namespace {

// Rectangles are left, top, right, bottom; an image size of 0 x 0 means no image is set.
struct PartCase {
    const char* name;
    std::uint8_t style;
    int imageWidth;
    int imageHeight;
    int part;
    PropertyRect expected; // empty: the part is not present
};

class PartRectangles : public testing::TestWithParam<PartCase> {};

TEST_P(PartRectangles, LieWhereTheStyleSays) {
    const PartCase& c = GetParam();
    PropertyModel model(c.style);
    PropertyLayout layout;
    layout.setClientSize(400, 300);
    layout.setImageBoxImage(c.imageWidth, c.imageHeight);
    EXPECT_EQ(layout.part(model, c.part), c.expected) << c.name;
}

// The style bits combine, so each case names its combination with these letters.
constexpr std::uint8_t L = PRPS_LIST, S = PRPS_STATUS, B = PRPS_SECTIONBAR, I = PRPS_IMAGEBOX;

// The status part takes the bottom 75 of 300, so its top is 225. With a list, the section bar is
// 100 wide. A 120 x 50 image puts the box at 250..300, so the bar ends at 250, is 120 wide, and
// the grid starts at 120.
INSTANTIATE_TEST_SUITE_P(
    Styles, PartRectangles,
    testing::Values(
        PartCase{"L: the grid fills the client", L, 0, 0, kPartGrid, {0, 0, 400, 300}},
        PartCase{"L+S: status takes the bottom 75", L | S, 0, 0, kPartStatus, {0, 225, 400, 300}},
        PartCase{"L+S: the grid above it", L | S, 0, 0, kPartGrid, {0, 0, 400, 225}},
        PartCase{"S alone: status fills the client", S, 0, 0, kPartStatus, {0, 0, 400, 300}},
        PartCase{"B alone: the bar takes the width", B, 0, 0, kPartSectionBar, {0, 0, 400, 300}},
        PartCase{"B+L: bar 100 wide", B | L, 0, 0, kPartSectionBar, {0, 0, 100, 300}},
        PartCase{"B+L: grid right of it", B | L, 0, 0, kPartGrid, {100, 0, 400, 300}},
        PartCase{"I without image: no box", B | L | I, 0, 0, kPartImageBox, {}},
        PartCase{
            "I: box at the bottom left", B | L | I, 120, 50, kPartImageBox, {0, 250, 120, 300}},
        PartCase{"I: the bar ends above the box and is as wide",
                 B | L | I,
                 120,
                 50,
                 kPartSectionBar,
                 {0, 0, 120, 250}},
        PartCase{"I: the grid right of the wider box",
                 B | L | I,
                 120,
                 50,
                 kPartGrid,
                 {120, 0, 400, 300}},
        PartCase{"L: no scroll bar when empty", L, 0, 0, kPartScrollBar, {}},
        PartCase{"no L: no grid", S, 0, 0, kPartGrid, {}},
        PartCase{"unknown part", L, 0, 0, 6, {}}));

// The item holds a pointer into label, so the caller keeps the string alive across the insert.
PropertyItem textItem(std::string& label) {
    PropertyItem item;
    item.mask = PRPF_TYPE | PRPF_LABEL;
    item.type = PRP_TEXT;
    item.label = label.data();
    return item;
}

// Ten default rows of 20 make 200 pixels. Once metric 1 caps the grid at 150, they overflow. The
// scroll bar then takes the right 16 pixels, and the maximum is 200 - 150 = 50. Positions clamp to
// 0..50, and bringing row 10 (180..200) into view scrolls to 50.
TEST(PropertyLayout, MaximumGridHeightAndScrollBar) {
    PropertyModel model(L);
    PropertyLayout layout;
    layout.setClientSize(400, 300);
    layout.setScrollBarWidth(16);
    std::string label = "row";
    const PropertyItem item = textItem(label);
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(model.insertItem(0, &item), 0);
    EXPECT_TRUE(layout.part(model, kPartScrollBar).isEmpty()); // 200 pixels fit
    model.setMetric(1, 150);
    EXPECT_EQ(layout.part(model, kPartGrid), (PropertyRect{0, 0, 384, 150}));
    EXPECT_EQ(layout.part(model, kPartScrollBar), (PropertyRect{384, 0, 400, 150}));
    EXPECT_EQ(layout.scrollMaximum(model), 50);
    layout.setScrollPosition(model, 999);
    EXPECT_EQ(layout.scrollPosition(), 50);
    layout.setScrollPosition(model, -5);
    EXPECT_EQ(layout.scrollPosition(), 0);
    layout.bringRowIntoView(model, 10);
    EXPECT_EQ(layout.scrollPosition(), 50);
    layout.bringRowIntoView(model, 1);
    EXPECT_EQ(layout.scrollPosition(), 0);
}

// Inserting at 0 appends, so row 1 spans 0..20 and the 50-high row 2 spans 20..70. y = 70 lies
// past the last row, and x = 10 is in the label zone but not the value zone. Row 3 does not exist,
// so its rectangle is empty.
TEST(PropertyLayout, HitTestingZonesAndTallRows) {
    PropertyModel model(L);
    PropertyLayout layout;
    layout.setClientSize(400, 300);
    std::string label = "row";
    PropertyItem item = textItem(label);
    model.insertItem(0, &item);
    item.mask |= PRPF_HEIGHT;
    item.height = 50;
    model.insertItem(0, &item);
    EXPECT_EQ(layout.hitTestRow(model, 10, 10, HitZone::Row), 1);
    EXPECT_EQ(layout.hitTestRow(model, 10, 69, HitZone::Row), 2);
    EXPECT_EQ(layout.hitTestRow(model, 10, 70, HitZone::Row), 0);
    EXPECT_EQ(layout.hitTestRow(model, 10, 30, HitZone::Label), 2);
    EXPECT_EQ(layout.hitTestRow(model, 10, 30, HitZone::Value), 0);
    EXPECT_EQ(layout.hitTestRow(model, 200, 30, HitZone::Value), 2);
    EXPECT_EQ(layout.hitTestRow(model, -1, 30, HitZone::Row), 0);
    EXPECT_EQ(layout.rowRect(model, 2), (PropertyRect{0, 20, 400, 70}));
    EXPECT_EQ(layout.rowRect(model, 3), PropertyRect{});
}

TEST(PropertyLayout, SectionButtonsSkipHiddenSectionsAndScroll) {
    PropertyModel model(B | L);
    PropertyLayout layout;
    layout.setClientSize(400, 200);
    for (const char* name : {"One", "Two", "Hidden", "Four"}) {
        PropertySection section;
        section.name = name;
        section.hidden = std::string(name) == "Hidden" ? 1 : 0;
        // Sections also append, so the hidden one is section 3 and Four is section 4.
        ASSERT_NE(model.insertSection(0, &section), 0);
    }
    // Buttons keep their model index, so the third button refers to section 4, not 3.
    const std::vector<SectionButton> buttons = layout.sectionButtons(model);
    ASSERT_EQ(buttons.size(), 3u);
    // Buttons are 60 high, 76 apart, starting at 16, so the second top is 16 + 76 = 92.
    EXPECT_EQ(buttons[0].rect, (PropertyRect{16, 16, 84, 76}));
    EXPECT_EQ(buttons[1].rect.top, 92);
    EXPECT_EQ(buttons[2].section, 4);
    // Content of 16 + 3 * 76 = 244 in a 200-high bar gives a maximum offset of 44.
    EXPECT_EQ(layout.sectionBarMaximum(model), 16 + 3 * 76 - 200);
    layout.showSectionButton(model, 4);
    EXPECT_EQ(layout.sectionBarOffset(), layout.sectionBarMaximum(model));
    layout.showSectionButton(model, 1);
    EXPECT_EQ(layout.sectionBarOffset(), 0);
}

} // namespace
} // namespace postvane
