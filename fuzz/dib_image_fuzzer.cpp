// A bitmap (BMP file, or a DIB as a bitmap resource holds it). Invariant: a bitmap
// that is read, written and read again has the same size, depth and pixels.
#include "fuzz_check.h"

#include "theme/dib_image.h"

using namespace postvane;

namespace {

void checkRoundTrip(const DibImage& image, RowOrder order) {
    const auto again = DibImage::fromBmpFile(image.toBmpFile(order));
    FUZZ_CHECK(again.has_value(), "a written bitmap reads back");
    FUZZ_CHECK(again->width() == image.width() && again->height() == image.height()
                   && again->bitsPerPixel() == image.bitsPerPixel(),
               "a written bitmap keeps its size and depth");
    // Big images are compared on their corners and edges only, to keep runs fast.
    const bool whole = std::int64_t(image.width()) * image.height() <= 4096;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!whole && x > 1 && y > 1 && x < image.width() - 2 && y < image.height() - 2)
                continue;
            FUZZ_CHECK(again->pixelValue(x, y) == image.pixelValue(x, y),
                       "a written bitmap keeps its pixels");
            FUZZ_CHECK(again->colourAt(x, y) == image.colourAt(x, y),
                       "a written bitmap keeps its colours");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    for (const auto& image : {DibImage::fromBmpFile(bytes), DibImage::fromDib(bytes)}) {
        if (!image)
            continue;
        FUZZ_CHECK(image->width() > 0 && image->height() > 0, "an image has pixels");
        checkRoundTrip(*image, RowOrder::BottomUp);
        checkRoundTrip(*image, RowOrder::TopDown);
        (void)image->copyRect(0, 0, (image->width() + 1) / 2, (image->height() + 1) / 2);
    }
    return 0;
}
