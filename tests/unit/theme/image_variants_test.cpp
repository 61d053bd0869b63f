// The four menu forms of a picture, checked pixel by pixel on every depth.
#include "theme/image_variants.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace postvane;

namespace {

const Rgb kMagenta{255, 0, 255};
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 128, 0};
const Rgb kColumn{232, 232, 232};
const VariantColours kColours{kColumn, {189, 236, 207}, {128, 128, 128}};

// A colour as a picture of the given depth can hold it.
Rgb stored(int bits, Rgb colour) {
    return bits == 16 ? unpack555(pack555(colour)) : colour;
}

Rgb grey(Rgb colour) {
    const std::uint8_t level = std::max({colour.red, colour.green, colour.blue});
    return {level, level, level};
}

std::uint32_t valueOf(const DibImage& image, Rgb colour) {
    if (image.hasPalette()) {
        const auto& palette = image.palette();
        return static_cast<std::uint32_t>(std::find(palette.begin(), palette.end(), colour) - palette.begin());
    }
    if (image.bitsPerPixel() == 16) return pack555(colour);
    const std::uint32_t rgb = static_cast<std::uint32_t>(colour.red) << 16 | colour.green << 8 | colour.blue;
    return image.bitsPerPixel() == 32 ? rgb | 0xFF000000u : rgb; // a set fourth byte
}

// A magenta picture with a red pixel at (5, 5) and, where the depth has room for a
// third colour, a green one in the bottom-right corner (its shadow falls outside).
DibImage testPicture(int bits) {
    std::vector<Rgb> palette;
    if (bits == 1) palette = {kMagenta, kRed};
    if (bits == 4 || bits == 8) palette = {kMagenta, kRed, kGreen};
    auto image = DibImage::blank(16, 16, bits, palette);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) image->setPixelValue(x, y, valueOf(*image, kMagenta));
    image->setPixelValue(5, 5, valueOf(*image, kRed));
    if (bits != 1) image->setPixelValue(15, 15, valueOf(*image, kGreen));
    return *image;
}

struct DepthCase {
    int bits;
    Rgb shadow; // the shadow as the depth shows it
};

const DepthCase kDepths[] = {
    // A full two-colour table has no room for the shadow: the nearest entry, the
    // selection colour, stands in for it.
    {1, {189, 236, 207}},
    {4, {128, 128, 128}},
    {8, {128, 128, 128}},
    {16, {132, 132, 132}},
    {24, {128, 128, 128}},
    {32, {128, 128, 128}},
};

void expectSameShape(const DibImage& result, const DibImage& source) {
    EXPECT_EQ(result.width(), source.width());
    EXPECT_EQ(result.height(), source.height());
    EXPECT_EQ(result.bitsPerPixel(), source.bitsPerPixel());
}

} // namespace

TEST(ImageVariants, PictureCountRoundsHalvesToEven) {
    const std::pair<int, int> cases[] = {{0, 0},  {-16, 0}, {8, 0},  {9, 1},  {16, 1}, {24, 2},
                                         {40, 2}, {56, 4},  {64, 4}, {72, 4}, {88, 6}, {144, 9}};
    for (const auto& [width, count] : cases) EXPECT_EQ(menuPictureCount(width), count) << width;
}

TEST(ImageVariants, EveryDepthGivesTheFourForms) {
    for (const DepthCase& depth : kDepths) {
        SCOPED_TRACE(testing::Message() << depth.bits << " bits");
        const int bits = depth.bits;
        const DibImage source = testPicture(bits);
        const PictureVariants forms = makeVariants(source, kColours);
        for (const DibImage* form : {&forms.normal, &forms.highlighted, &forms.disabled,
                                     &forms.disabledHighlighted})
            expectSameShape(*form, source);
        const Rgb column = stored(bits, kColumn);
        const Rgb selection = stored(bits, kColours.selection);
        const Rgb green = stored(bits, kGreen);

        // Normal: the key colour becomes the column colour, the picture stays.
        EXPECT_EQ(forms.normal.colourAt(0, 0), column);
        EXPECT_EQ(forms.normal.colourAt(15, 0), column);
        EXPECT_EQ(forms.normal.colourAt(5, 5), kRed);
        if (bits != 1) {
            EXPECT_EQ(forms.normal.colourAt(15, 15), green);
        }

        // Highlighted: on the selection colour with the shadow 2 right and 2 down;
        // nothing falls into the top two rows or the left two columns.
        EXPECT_EQ(forms.highlighted.colourAt(0, 0), selection);
        EXPECT_EQ(forms.highlighted.colourAt(1, 15), selection);
        EXPECT_EQ(forms.highlighted.colourAt(15, 1), selection);
        EXPECT_EQ(forms.highlighted.colourAt(5, 5), kRed);
        EXPECT_EQ(forms.highlighted.colourAt(7, 7), depth.shadow);
        EXPECT_EQ(forms.highlighted.colourAt(6, 6), selection);
        EXPECT_EQ(forms.highlighted.colourAt(3, 3), selection);
        if (bits != 1) {
            EXPECT_EQ(forms.highlighted.colourAt(15, 15), green);
        }

        // Disabled: grey by the largest component, so red turns white.
        EXPECT_EQ(forms.disabled.colourAt(5, 5), (Rgb{255, 255, 255}));
        EXPECT_EQ(forms.disabled.colourAt(0, 0), stored(bits, grey(column)));
        if (bits != 1) {
            EXPECT_EQ(forms.disabled.colourAt(15, 15), stored(bits, grey(green)));
        }

        // Disabled-highlighted: grey, and no shadow.
        EXPECT_EQ(forms.disabledHighlighted.colourAt(5, 5), (Rgb{255, 255, 255}));
        EXPECT_EQ(forms.disabledHighlighted.colourAt(7, 7), stored(bits, grey(selection)));
        EXPECT_EQ(forms.disabledHighlighted.colourAt(0, 0), stored(bits, grey(selection)));
    }
}

TEST(ImageVariants, PaletteFormsChangeTheTableNotThePixels) {
    for (const int bits : {1, 4, 8}) {
        const DibImage source = testPicture(bits);
        const PictureVariants forms = makeVariants(source, kColours);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(forms.normal.pixelValue(x, y), source.pixelValue(x, y));
                ASSERT_EQ(forms.disabled.pixelValue(x, y), source.pixelValue(x, y));
            }
        EXPECT_EQ(forms.normal.palette()[0], kColumn);
        EXPECT_EQ(forms.normal.palette()[1], kRed);
    }
}

TEST(ImageVariants, ChangedThirtyTwoBitPixelsLoseTheirFourthByte) {
    const DibImage source = testPicture(32);
    const PictureVariants forms = makeVariants(source, kColours);
    EXPECT_EQ(forms.normal.pixelValue(0, 0) >> 24, 0u);  // replaced
    EXPECT_EQ(forms.normal.pixelValue(5, 5) >> 24, 0xFFu); // left alone
    EXPECT_EQ(forms.disabled.pixelValue(5, 5) >> 24, 0u);
    EXPECT_EQ(forms.highlighted.pixelValue(7, 7) >> 24, 0u);
}

TEST(ImageVariants, ShadowIsClippedAtTheSquare) {
    auto picture = DibImage::blank(16, 16, 24);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) picture->setPixelValue(x, y, 0xFFFFFF);
    picture->setPixelValue(14, 3, 0x0000FF);
    picture->setPixelValue(3, 14, 0x0000FF);
    const DibImage shadowed = withDropShadow(*picture, {128, 128, 128});
    int shadowPixels = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) shadowPixels += shadowed.colourAt(x, y) == Rgb{128, 128, 128};
    EXPECT_EQ(shadowPixels, 0);
    EXPECT_EQ(shadowed.colourAt(14, 3), (Rgb{0, 0, 255}));
    EXPECT_EQ(shadowed.colourAt(15, 5), (Rgb{255, 255, 255}));
}

TEST(ImageVariants, StripPicturesOutsideTheStripHaveNoForms) {
    auto strip = DibImage::blank(56, 16, 24);
    const auto variants = makeStripVariants(*strip, kColours);
    ASSERT_EQ(variants.size(), 4u);
    EXPECT_TRUE(variants[0] && variants[1] && variants[2]);
    EXPECT_FALSE(variants[3]);

    auto flat = DibImage::blank(32, 8, 8, {kMagenta});
    const auto none = makeStripVariants(*flat, kColours);
    ASSERT_EQ(none.size(), 2u);
    EXPECT_FALSE(none[0] || none[1]);
}
