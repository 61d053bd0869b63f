// image_variants: the four menu forms of each 16 x 16 picture of a menu image strip,
// made on the picture's own depth. No GUI library.
//
// The key colour of a picture is the colour of its top-left pixel; it marks the
// background. On palette pictures colours are changed in the colour table (every
// entry of the colour in question), on 16-bit pictures in 5-5-5 fields, on 24- and
// 32-bit pictures in the three colour bytes, and a changed 32-bit pixel gets 0 in
// its fourth byte. Every result has the size and depth of its source.
//
//   menuPictureCount(stripWidth)  strip width / 16 rounded to the nearest whole
//                                 number, halves to the even one (40 -> 2, 56 -> 4)
//   replaceColour(image, from, to)   every pixel of colour `from` gets colour `to`
//   greyed(image)                 every pixel becomes grey m = max(R, G, B)
//   withDropShadow(image, shadow) every non-key pixel casts a `shadow` pixel 2 right
//                                 and 2 down (dropped outside the picture), the
//                                 picture drawn again on top, the rest key colour;
//                                 a palette picture shows the shadow with an entry of
//                                 its colour, else a new entry while the table has
//                                 room, else the nearest entry
//   makeVariants(picture, colours)   normal (key -> column), highlighted (normal's
//                                 key -> selection, then the drop shadow), disabled
//                                 (normal greyed), disabled-highlighted (highlighted
//                                 before its shadow, greyed)
//   makeStripVariants(strip, colours)  one entry per picture; a picture that does
//                                 not lie wholly inside the strip has no variants
#pragma once

#include "theme/dib_image.h"

#include <optional>
#include <vector>

namespace postvane {

constexpr int kMenuPictureSide = 16;

struct VariantColours {
    Rgb column;                   // the image column (normal background)
    Rgb selection{189, 236, 207}; // the selection bar (highlighted background)
    Rgb shadow{128, 128, 128};
};

struct PictureVariants {
    DibImage normal;
    DibImage highlighted;
    DibImage disabled;
    DibImage disabledHighlighted;
};

int menuPictureCount(int stripWidth);

Rgb keyColour(const DibImage& image);
void replaceColour(DibImage& image, Rgb from, Rgb to);
void greyed(DibImage& image);
DibImage withDropShadow(const DibImage& image, Rgb shadow);

PictureVariants makeVariants(const DibImage& picture, const VariantColours& colours);
std::vector<std::optional<PictureVariants>> makeStripVariants(const DibImage& strip,
                                                              const VariantColours& colours);

} // namespace postvane
