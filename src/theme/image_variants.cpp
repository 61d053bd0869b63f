// image_variants: see image_variants.h.
#include "theme/image_variants.h"

#include <algorithm>

namespace postvane {

namespace {

constexpr int kShadowOffset = 2;

// Gives the raw value for a direct-colour image: a 5-5-5 word at 16 bits, otherwise 0xRRGGBB,
// which leaves a 32-bit pixel's fourth byte 0.
std::uint32_t directValue(const DibImage& image, Rgb colour) {
    if (image.bitsPerPixel() == 16) return pack555(colour);
    return static_cast<std::uint32_t>(colour.red) << 16 |
           static_cast<std::uint32_t>(colour.green) << 8 | colour.blue;
}

// The result is at most 3 * 255 * 255 = 195075, well within int.
int squaredDistance(Rgb a, Rgb b) {
    const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

// The palette index that shows `colour`: an entry of that colour, else a new entry
// while the table has room for one, else the nearest entry.
std::uint32_t paletteIndexFor(DibImage& image, Rgb colour) {
    std::vector<Rgb>& palette = image.palette();
    std::size_t nearest = 0;
    // An exact match returns at once. Otherwise the first entry at the least distance is kept,
    // because a tie does not replace it.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (palette[i] == colour) return static_cast<std::uint32_t>(i);
        if (squaredDistance(palette[i], colour) < squaredDistance(palette[nearest], colour))
            nearest = i;
    }
    // A 4-bit table takes up to 16 entries. Once it is full the nearest entry is used and the
    // table is left unchanged.
    if (palette.size() < (std::size_t{1} << image.bitsPerPixel()) || palette.empty()) {
        palette.push_back(colour);
        return static_cast<std::uint32_t>(palette.size() - 1);
    }
    return static_cast<std::uint32_t>(nearest);
}

std::uint32_t valueFor(DibImage& image, Rgb colour) {
    return image.hasPalette() ? paletteIndexFor(image, colour) : directValue(image, colour);
}

// Takes the largest component, so (200, 50, 10) becomes (200, 200, 200).
Rgb grey(Rgb colour) {
    const std::uint8_t level = std::max({colour.red, colour.green, colour.blue});
    return {level, level, level};
}

} // namespace

int menuPictureCount(int stripWidth) {
    if (stripWidth <= 0) return 0;
    int count = stripWidth / kMenuPictureSide;
    const int rest = stripWidth % kMenuPictureSide;
    // Examples: 40 leaves 2 with a rest of 8, exactly half, and 2 is even, so the count stays 2.
    // 56 gives 3 with a rest of 8 and 3 is odd, so 4. 60 gives 3 with a rest of 12, so 4.
    if (rest > kMenuPictureSide / 2 || (rest == kMenuPictureSide / 2 && count % 2 == 1)) ++count;
    return count;
}

Rgb keyColour(const DibImage& image) {
    return image.colourAt(0, 0);
}

void replaceColour(DibImage& image, Rgb from, Rgb to) {
    // Table entries are changed, so every pixel whose entry has colour `from` changes, background
    // or not.
    if (image.hasPalette()) {
        for (Rgb& entry : image.palette())
            if (entry == from) entry = to;
        return;
    }
    const std::uint32_t value = directValue(image, to);
    // Pixels are compared by decoded colour, so at 16 bits `from` matches any pixel whose 5-5-5
    // value unpacks to it.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.colourAt(x, y) == from) image.setPixelValue(x, y, value);
}

void greyed(DibImage& image) {
    if (image.hasPalette()) {
        for (Rgb& entry : image.palette()) entry = grey(entry);
        return;
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelValue(x, y, directValue(image, grey(image.colourAt(x, y))));
}

DibImage withDropShadow(const DibImage& image, Rgb shadow) {
    DibImage result = image;
    const Rgb key = keyColour(image);
    // On a palette image the key is the top-left pixel's raw index, so the background stays on
    // that entry even when another entry has the same colour.
    const std::uint32_t keyValue = image.hasPalette() ? image.pixelValue(0, 0) : directValue(image, key);
    // This is computed on `result` before any pixel is written, so a new shadow entry goes only
    // into the result's table.
    const std::uint32_t shadowValue = valueFor(result, shadow);
    // Three passes: fill the result with the key, cast a shadow 2 right and 2 down from each
    // source pixel, then redraw the source's non-key pixels so the picture sits on top of its
    // shadow.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) result.setPixelValue(x, y, keyValue);
    for (int y = 0; y + kShadowOffset < image.height(); ++y)
        for (int x = 0; x + kShadowOffset < image.width(); ++x)
            if (image.colourAt(x, y) != key)
                result.setPixelValue(x + kShadowOffset, y + kShadowOffset, shadowValue);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.colourAt(x, y) != key) result.setPixelValue(x, y, image.pixelValue(x, y));
    return result;
}

PictureVariants makeVariants(const DibImage& picture, const VariantColours& colours) {
    DibImage normal = picture;
    // The picture's top-left colour becomes the column colour.
    replaceColour(normal, keyColour(picture), colours.column);
    DibImage highlighted = normal;
    // normal's top-left pixel now shows the column colour, so this turns the column background
    // into the selection colour.
    replaceColour(highlighted, keyColour(normal), colours.selection);
    DibImage disabled = normal;
    greyed(disabled);
    DibImage disabledHighlighted = highlighted;
    greyed(disabledHighlighted);
    // Only the highlighted form gets the shadow; disabledHighlighted above was greyed from the
    // highlighted picture before the shadow was added.
    DibImage shadowed = withDropShadow(highlighted, colours.shadow);
    return {std::move(normal), std::move(shadowed), std::move(disabled),
            std::move(disabledHighlighted)};
}

std::vector<std::optional<PictureVariants>> makeStripVariants(const DibImage& strip,
                                                              const VariantColours& colours) {
    std::vector<std::optional<PictureVariants>> variants;
    const int count = menuPictureCount(strip.width());
    for (int i = 0; i < count; ++i) {
        // This gives nullopt for a strip shorter than 16 rows, or for a last picture that the
        // rounding places past the right edge. A 56-wide strip counts 4 pictures, and the fourth,
        // at x = 48, would need 64 columns.
        const auto picture =
            strip.copyRect(kMenuPictureSide * i, 0, kMenuPictureSide, kMenuPictureSide);
        if (picture)
            variants.push_back(makeVariants(*picture, colours));
        else
            variants.push_back(std::nullopt);
    }
    return variants;
}

} // namespace postvane
