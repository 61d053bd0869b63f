// The bitmap reader: every depth and row order round-trips, hand-made files read
// as the format says, the program's own strip reads as Qt reads it, and bad files
// are refused without reading past their end.
#include "theme/dib_image.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

using namespace postvane;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The entries differ from each other (the green is 255 - i), so a reordered or truncated palette
// fails the comparison.
std::vector<Rgb> testPalette(int bits) {
    std::vector<Rgb> palette;
    const int count = bits == 1 ? 2 : bits == 4 ? 16 : 256;
    for (int i = 0; i < count; ++i)
        palette.push_back({static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i),
                           static_cast<std::uint8_t>(i * 3)});
    return palette;
}

// The value depends on x and y, so swapped rows or columns show. Below 32 bits it is masked to fit
// the pixel, and at 32 bits it is multiplied so the top byte varies too.
std::uint32_t patternValue(int bits, int x, int y) {
    const std::uint32_t value = static_cast<std::uint32_t>(x * 131 + y * 71 + x * y);
    if (bits < 32) return value & ((1u << bits) - 1);
    return value * 2654435761u;
}

// Only depths up to 8 get a palette.
DibImage patterned(int width, int height, int bits) {
    auto image = DibImage::blank(width, height, bits, bits <= 8 ? testPalette(bits) : std::vector<Rgb>{});
    EXPECT_TRUE(image.has_value());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image->setPixelValue(x, y, patternValue(bits, x, y));
    return *image;
}

// BMP header fields are little-endian, so the low byte goes first.
void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void put16(Bytes& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::optional<DibImage> read(const Bytes& bytes) {
    return DibImage::fromBmpFile(bytes);
}

} // namespace

// Widths 1, 3, 9 and 33 leave partial bytes and row padding at each depth. fromDib reads the same
// bytes past the 14-byte file header.
TEST(DibImage, EveryDepthAndRowOrderRoundTrips) {
    for (const int bits : {1, 4, 8, 16, 24, 32})
        for (const RowOrder order : {RowOrder::BottomUp, RowOrder::TopDown})
            for (const int width : {1, 3, 9, 16, 33}) {
                SCOPED_TRACE(testing::Message() << bits << " bits, width " << width);
                const DibImage image = patterned(width, 5, bits);
                const Bytes file = image.toBmpFile(order);
                for (const auto& back : {DibImage::fromBmpFile(file),
                                         DibImage::fromDib(std::span(file).subspan(14))}) {
                    ASSERT_TRUE(back.has_value());
                    EXPECT_EQ(back->bitsPerPixel(), bits);
                    EXPECT_EQ(back->width(), width);
                    EXPECT_EQ(back->height(), 5);
                    EXPECT_EQ(back->palette(), image.palette());
                    for (int y = 0; y < 5; ++y)
                        for (int x = 0; x < width; ++x)
                            ASSERT_EQ(back->pixelValue(x, y), patternValue(bits, x, y)) << x << "," << y;
                }
            }
}

// Offsets: 10 is the start of the rows, 14 the info header size, 18 the width, 22 the height, 26
// the planes and 28 the depth.
TEST(DibImage, HandMadeFilesReadAsTheFormatSays) {
    // 24 bits, 2 x 2, bottom-up: the first stored row is the bottom one; each row
    // of 6 bytes is padded to 8.
    Bytes file(14 + 40 + 16, 0);
    file[0] = 'B';
    file[1] = 'M';
    put32(file, 10, 54);
    put32(file, 14, 40);
    put32(file, 18, 2);
    put32(file, 22, 2);
    put16(file, 26, 1);
    put16(file, 28, 24);
    // Pixels are stored blue, green, red, so 0, 0, 255 is red. The 0xEE bytes are padding and must
    // be skipped.
    const std::uint8_t rows[] = {0, 0, 255, 0, 255, 0, 0xEE, 0xEE,   // bottom: red, green
                                 255, 0, 0, 255, 255, 255, 0xEE, 0xEE}; // top: blue, white
    std::memcpy(file.data() + 54, rows, sizeof rows);
    auto image = read(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->colourAt(0, 0), (Rgb{0, 0, 255}));
    EXPECT_EQ(image->colourAt(1, 0), (Rgb{255, 255, 255}));
    // y = 1 is the bottom row, the first one stored.
    EXPECT_EQ(image->colourAt(0, 1), (Rgb{255, 0, 0}));
    EXPECT_EQ(image->colourAt(1, 1), (Rgb{0, 255, 0}));

    // The same as top-down (negative height): the first stored row is the top one.
    put32(file, 22, static_cast<std::uint32_t>(-2));
    image = read(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->colourAt(0, 0), (Rgb{255, 0, 0}));

    // 1 bit, 9 x 1: pixels from the high bit down, the row padded to 4 bytes.
    Bytes mono(14 + 40 + 8 + 4, 0);
    mono[0] = 'B';
    mono[1] = 'M';
    put32(mono, 10, 62);
    put32(mono, 14, 40);
    put32(mono, 18, 9);
    put32(mono, 22, 1);
    put16(mono, 26, 1);
    put16(mono, 28, 1);
    mono[54 + 4] = 255; // entry 1 is white (B, G, R, 0)
    mono[55 + 4] = 255;
    mono[56 + 4] = 255;
    // Bits from the top: x = 0 is set, 1 to 6 are clear, and 7 is set. The second byte's top bit
    // is x = 8.
    mono[62] = 0b10000001;
    mono[63] = 0b10000000;
    image = read(mono);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->colourAt(0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(image->colourAt(1, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(image->colourAt(7, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(image->colourAt(8, 0), (Rgb{255, 255, 255}));

    // 16 bits: 5-5-5 fields, pure red is 0x7C00.
    auto wide = DibImage::blank(1, 1, 16);
    wide->setPixelValue(0, 0, 0x7C00);
    EXPECT_EQ(wide->colourAt(0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(pack555({255, 0, 0}), 0x7C00u);
}

// Qt's decoder is the reference, compared pixel by pixel over the whole strip.
TEST(DibImage, ProgramStripReadsAsQtReadsIt) {
    const char* path = POSTVANE_SOURCE_DIR "/res/images/menu_strip.bmp";
    std::ifstream in(path, std::ios::binary);
    const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto ours = read(file);
    const QImage theirs(QString::fromLatin1(path));
    ASSERT_TRUE(ours);
    ASSERT_FALSE(theirs.isNull());
    ASSERT_EQ(ours->width(), theirs.width());
    ASSERT_EQ(ours->height(), 16);
    EXPECT_GE(ours->width(), 9 * 16);
    for (int y = 0; y < ours->height(); ++y)
        for (int x = 0; x < ours->width(); ++x) {
            const QRgb pixel = theirs.pixel(x, y);
            ASSERT_EQ(ours->colourAt(x, y), (Rgb{static_cast<std::uint8_t>(qRed(pixel)),
                                                 static_cast<std::uint8_t>(qGreen(pixel)),
                                                 static_cast<std::uint8_t>(qBlue(pixel))}));
        }
    // Every picture marks its background with magenta in its top-left pixel.
    for (int picture = 0; picture < ours->width() / 16; ++picture)
        EXPECT_EQ(ours->colourAt(16 * picture, 0), (Rgb{255, 0, 255}));
}

// Every prefix from zero bytes up to one byte short must be refused, for both readers.
TEST(DibImage, EveryCutOfAFileIsRefused) {
    for (const int bits : {1, 8, 24}) {
        const Bytes file = patterned(5, 3, bits).toBmpFile();
        for (std::size_t length = 0; length < file.size(); ++length) {
            const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_FALSE(read(cut)) << bits << " bits cut to " << length;
            if (length >= 14) {
                EXPECT_FALSE(DibImage::fromDib(std::span(cut).subspan(14)));
            }
        }
    }
}

// Each case overwrites one field of a known-good 8-bit file. With only 16 palette entries, 200
// runs past the end, and 300 exceeds the 256 an 8-bit depth allows.
TEST(DibImage, BadHeadersAreRefused) {
    struct Case {
        const char* name;
        std::size_t at;
        int size;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"not BM", 0, 2, 0x4142},
        {"zero width", 18, 4, 0},
        {"negative width", 18, 4, static_cast<std::uint32_t>(-4)},
        {"huge width", 18, 4, 0x7FFFFFFF},
        {"zero height", 22, 4, 0},
        {"height past the data", 22, 4, 40},
        {"top-down height past the data", 22, 4, static_cast<std::uint32_t>(-40)},
        {"smallest height", 22, 4, 0x80000000},
        {"two planes", 26, 2, 2},
        {"depth 2", 28, 2, 2},
        {"depth 64", 28, 2, 64},
        {"depth 0", 28, 2, 0},
        {"run-length compression", 30, 4, 1},
        {"unknown compression", 30, 4, 99},
        {"bit fields with odd masks", 30, 4, 3},
        {"palette larger than the depth allows", 46, 4, 300},
        {"palette past the end", 46, 4, 200},
        {"unknown header size", 14, 4, 12},
        {"header larger than the file", 14, 4, 124},
        {"rows start past the end", 10, 4, 0x10000},
        {"rows start inside the header", 10, 4, 20},
    };
    // An 8-bit picture with 16 colours and one 4 x 2 picture.
    auto image = DibImage::blank(4, 2, 8, std::vector<Rgb>(16, Rgb{1, 2, 3}));
    const Bytes good = image->toBmpFile();
    // The good file is read first so that each refusal comes from the one changed field.
    ASSERT_TRUE(read(good));
    for (const Case& test : cases) {
        Bytes bad = good;
        if (test.size == 4) put32(bad, test.at, test.value); else put16(bad, test.at, test.value);
        EXPECT_FALSE(read(bad)) << test.name;
        // The data offset at 10 lies in the file header, so the last two cases test fromBmpFile
        // only.
        if (test.at >= 14) { // the file header is not part of a DIB
            EXPECT_FALSE(DibImage::fromDib(std::span(bad).subspan(14))) << test.name;
        }
    }
}

// A 1 x 1 file claiming kMaximumSide on both sides has far too few bytes. One past kMaximumSide is
// refused even with a height of 1.
TEST(DibImage, AHugeSizeInATinyFileIsRefused) {
    Bytes file = DibImage::blank(1, 1, 32)->toBmpFile();
    put32(file, 18, DibImage::kMaximumSide);
    put32(file, 22, DibImage::kMaximumSide);
    EXPECT_FALSE(read(file));
    put32(file, 18, DibImage::kMaximumSide + 1);
    put32(file, 22, 1);
    EXPECT_FALSE(read(file));
}

// This builds a compression-3 file: the 54 header bytes, three 4-byte masks at 54..65, then the
// original rows. The data offset is moved to 66.
TEST(DibImage, StandardBitFieldsAreAccepted) {
    for (const auto& [bits, red, green, blue] :
         {std::tuple{16, 0x7C00u, 0x03E0u, 0x001Fu}, std::tuple{32, 0xFF0000u, 0xFF00u, 0xFFu}}) {
        const Bytes plain = patterned(3, 2, bits).toBmpFile();
        Bytes file(plain.begin(), plain.begin() + 54);
        put32(file, 30, 3);
        file.resize(66);
        put32(file, 54, red);
        put32(file, 58, green);
        put32(file, 62, blue);
        file.insert(file.end(), plain.begin() + 54, plain.end());
        put32(file, 10, 66);
        const auto image = read(file);
        ASSERT_TRUE(image) << bits;
        EXPECT_EQ(image->pixelValue(2, 1), patternValue(bits, 2, 1));
        // Changing only the green mask to 5-6-5 must make the reader refuse the file.
        put32(file, 58, 0x07E0); // 5-6-5 is another layout
        EXPECT_FALSE(read(file)) << bits;
    }
}

// The image is 20 x 16, so a 16-wide rectangle fits at x = 4 but not at 5. At y = 1, 16 rows
// overrun the height.
TEST(DibImage, CopyRectStaysInside) {
    const DibImage image = patterned(20, 16, 4);
    EXPECT_TRUE(image.copyRect(4, 0, 16, 16));
    EXPECT_FALSE(image.copyRect(5, 0, 16, 16));
    EXPECT_FALSE(image.copyRect(0, 1, 16, 16));
    EXPECT_FALSE(image.copyRect(-1, 0, 4, 4));
    // Part pixel (0, 0) is source (3, 2), and part (4, 3) is source (3 + 4, 2 + 3) = (7, 5).
    const auto part = image.copyRect(3, 2, 5, 4);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->pixelValue(0, 0), patternValue(4, 3, 2));
    EXPECT_EQ(part->pixelValue(4, 3), patternValue(4, 7, 5));
    EXPECT_EQ(part->palette(), image.palette());
}
