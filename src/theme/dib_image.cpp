// dib_image: see dib_image.h. Every size read from the data is checked against the
// bytes really present before anything is copied.
#include "theme/dib_image.h"

#include <algorithm>
#include <cstdlib>

namespace postvane {

namespace {

// The sizes of the BMP file header and of the plain info header, which toBmpFile always writes.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCompressionRgb = 0;
constexpr std::uint32_t kCompressionBitFields = 3;

// Reads `count` bytes at `at` as little-endian, so bytes 0x36 0x0C give 0x0C36. Callers make sure
// the range is present.
std::uint32_t readLe(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// Appends the low `count` bytes of `value`, lowest first.
void writeLe(std::vector<std::uint8_t>& out, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

bool isSupportedDepth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Gives the bytes in one row, rounded up to a multiple of 4. Width 10 at 4 bits is (40 + 31) / 32
// * 4 = 8, and width 3 at 24 bits is (72 + 31) / 32 * 4 = 12. The 64-bit product keeps wide rows
// from overflowing int.
int strideOf(int width, int bits) {
    return static_cast<int>((static_cast<std::int64_t>(width) * bits + 31) / 32 * 4);
}

// BI_BITFIELDS is taken only when its masks describe the plain layout anyway.
bool hasStandardMasks(std::span<const std::uint8_t> bytes, std::size_t at, int bits) {
    // The three masks take 12 bytes, and too few bytes counts as no match.
    if (at + 12 > bytes.size()) return false;
    const std::uint32_t red = readLe(bytes, at, 4);
    const std::uint32_t green = readLe(bytes, at + 4, 4);
    const std::uint32_t blue = readLe(bytes, at + 8, 4);
    // Only the exact 5-5-5 and 8-8-8 layouts pass, so 24 bits and the palette depths are refused
    // with BI_BITFIELDS.
    if (bits == 16) return red == 0x7C00 && green == 0x03E0 && blue == 0x001F;
    if (bits == 32) return red == 0xFF0000 && green == 0xFF00 && blue == 0xFF;
    return false;
}

} // namespace

// Widens each 5-bit field by repeating its top bits in the low three. 31 becomes 248 | 7 = 255 and
// 16 becomes 128 | 4 = 132, so 0 and 31 map to 0 and 255.
Rgb unpack555(std::uint32_t value) {
    const auto widen = [](std::uint32_t field) {
        return static_cast<std::uint8_t>(field << 3 | field >> 2);
    };
    return {widen(value >> 10 & 31), widen(value >> 5 & 31), widen(value & 31)};
}

// Keeps the top 5 bits of each component. 255 packs to 31 and unpacks to 255 again, and 132 packs
// to 16 and unpacks to 132.
std::uint32_t pack555(Rgb colour) {
    return static_cast<std::uint32_t>(colour.red >> 3) << 10 |
           static_cast<std::uint32_t>(colour.green >> 3) << 5 | colour.blue >> 3;
}

std::optional<DibImage> DibImage::blank(int width, int height, int bitsPerPixel,
                                        std::vector<Rgb> palette) {
    if (width <= 0 || height <= 0 || width > kMaximumSide || height > kMaximumSide ||
        !isSupportedDepth(bitsPerPixel))
        return std::nullopt;
    // A palette may be shorter than the depth allows (8 bits allow up to 256 entries) but not
    // longer.
    if (bitsPerPixel <= 8 && palette.size() > (std::size_t{1} << bitsPerPixel))
        return std::nullopt;
    DibImage image;
    image.m_width = width;
    image.m_height = height;
    image.m_bitsPerPixel = bitsPerPixel;
    image.m_stride = strideOf(width, bitsPerPixel);
    // Direct-colour depths keep no palette, whatever was passed.
    if (bitsPerPixel <= 8) image.m_palette = std::move(palette);
    // The zeroed rows give every pixel value 0: the first table entry (black when the table is
    // empty), or black.
    image.m_rows.assign(static_cast<std::size_t>(image.m_stride) * height, 0);
    return image;
}

// The info header and colour table of a DIB; the rows are read by the caller.
struct DibImage::Parsed {
    DibImage image;
    // Set when the stored height was negative, which means the first stored row is the top one.
    bool topDown = false;
    std::size_t rowsOffset = 0; // behind the colour table, within the DIB
};

std::optional<DibImage::Parsed> DibImage::parseHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kInfoHeaderSize) return std::nullopt;
    // The first four bytes give the header size, and only the 40, 52, 56, 108 and 124 byte forms
    // are taken.
    const std::size_t headerSize = readLe(bytes, 0, 4);
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124)
        return std::nullopt;
    if (headerSize > bytes.size()) return std::nullopt;
    const auto width = static_cast<std::int32_t>(readLe(bytes, 4, 4));
    const auto signedHeight = static_cast<std::int32_t>(readLe(bytes, 8, 4));
    const int planes = static_cast<int>(readLe(bytes, 12, 2));
    const int bits = static_cast<int>(readLe(bytes, 14, 2));
    const std::uint32_t compression = readLe(bytes, 16, 4);
    const std::uint32_t coloursUsed = readLe(bytes, 32, 4);
    // The magnitude is the row count. It is taken in 64 bits so that the most negative 32-bit
    // height cannot overflow.
    const std::int64_t height = std::llabs(static_cast<std::int64_t>(signedHeight));
    if (planes != 1 || width <= 0 || width > kMaximumSide || height == 0 ||
        height > kMaximumSide || !isSupportedDepth(bits))
        return std::nullopt;

    std::size_t at = headerSize;
    if (compression == kCompressionBitFields) {
        // A 40-byte header keeps its three masks after it, larger ones inside it.
        if (!hasStandardMasks(bytes, 40, bits)) return std::nullopt;
        // Only after a 40-byte header do the masks sit between the header and the colour table.
        if (headerSize == 40) at += 12;
    } else if (compression != kCompressionRgb) {
        return std::nullopt;
    }

    // A count of 0 means a full table at palette depths. At deeper depths any count given is
    // skipped over as a table, but its entries are not kept.
    std::size_t paletteCount = coloursUsed;
    if (bits <= 8) {
        const std::size_t full = std::size_t{1} << bits;
        if (paletteCount == 0) paletteCount = full;
        if (paletteCount > full) return std::nullopt;
    }
    // Dividing the remaining bytes by 4 keeps 4 * paletteCount from overflowing. An 8-bit image
    // with 256 entries needs 1024 bytes after `at`.
    if (at > bytes.size() || paletteCount > (bytes.size() - at) / 4) return std::nullopt;

    // The rows lie somewhere inside these bytes: a size claimed beyond them is refused
    // before anything is allocated for it.
    const std::size_t rowBytes = static_cast<std::size_t>(strideOf(width, bits)) *
                                 static_cast<std::size_t>(height);
    // Example: a 100 x 100 8-bit image has stride 100 and so needs 10000 row bytes; a shorter
    // input is refused here.
    if (rowBytes > bytes.size()) return std::nullopt;

    // blank applies the depth rules again and allocates the zeroed rows that readRows later fills.
    auto image = blank(width, static_cast<int>(height), bits);
    if (!image) return std::nullopt;
    if (bits <= 8) {
        image->m_palette.reserve(paletteCount);
        for (std::size_t i = 0; i < paletteCount; ++i) {
            const std::size_t entry = at + 4 * i;
            // Colour-table entries are stored as blue, green, red, then one unused byte.
            image->m_palette.push_back({bytes[entry + 2], bytes[entry + 1], bytes[entry]});
        }
    }
    // rowsOffset is where the rows begin when they follow the colour table directly, as in a bare
    // DIB.
    return Parsed{std::move(*image), signedHeight < 0, at + 4 * paletteCount};
}

bool DibImage::readRows(std::span<const std::uint8_t> bytes, std::size_t offset, bool topDown) {
    const std::size_t rowBytes = static_cast<std::size_t>(m_stride) * m_height;
    // The subtraction form checks that all rows fit after `offset` without computing offset +
    // rowBytes, which could overflow.
    if (offset > bytes.size() || bytes.size() - offset < rowBytes) return false;
    for (int row = 0; row < m_height; ++row) {
        // Stored row 0 is the bottom row unless topDown, so bottom-up data is flipped here to keep
        // m_rows top first. With 3 rows, row 0 comes from stored row 2.
        const int stored = topDown ? row : m_height - 1 - row;
        const auto* source = bytes.data() + offset + static_cast<std::size_t>(stored) * m_stride;
        std::copy(source, source + m_stride,
                  m_rows.begin() + static_cast<std::ptrdiff_t>(row) * m_stride);
    }
    return true;
}

std::optional<DibImage> DibImage::fromBmpFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return std::nullopt;
    // The DIB starts right after the 14-byte file header, so the offsets it reports are relative
    // to that point.
    auto parsed = parseHeader(bytes.subspan(kFileHeaderSize));
    if (!parsed) return std::nullopt;
    const std::size_t bitsOffset = readLe(bytes, 10, 4);
    // The file header's pixel offset counts from the start of the file. The rows may begin after
    // the colour table ends, but never inside the headers or the table.
    if (bitsOffset < kFileHeaderSize + parsed->rowsOffset) return std::nullopt;
    if (!parsed->image.readRows(bytes, bitsOffset, parsed->topDown)) return std::nullopt;
    return std::move(parsed->image);
}

std::optional<DibImage> DibImage::fromDib(std::span<const std::uint8_t> bytes) {
    auto parsed = parseHeader(bytes);
    // A bare DIB has no pixel offset, so its rows are taken to follow the colour table directly.
    if (!parsed || !parsed->image.readRows(bytes, parsed->rowsOffset, parsed->topDown))
        return std::nullopt;
    return std::move(parsed->image);
}

// Always writes a 40-byte BI_RGB header, whatever header or masks the source had. The colour table
// follows the header directly and the rows follow the table.
std::vector<std::uint8_t> DibImage::toBmpFile(RowOrder order) const {
    const std::size_t paletteBytes = 4 * m_palette.size();
    const std::size_t rowBytes = static_cast<std::size_t>(m_stride) * m_height;
    const std::size_t offset = kFileHeaderSize + kInfoHeaderSize + paletteBytes;
    std::vector<std::uint8_t> out;
    out.reserve(offset + rowBytes);
    out.push_back('B');
    out.push_back('M');
    // This is the whole file size; the next four bytes are the two reserved fields, written as 0.
    writeLe(out, static_cast<std::uint32_t>(offset + rowBytes), 4);
    writeLe(out, 0, 4);
    writeLe(out, static_cast<std::uint32_t>(offset), 4);
    writeLe(out, kInfoHeaderSize, 4);
    writeLe(out, static_cast<std::uint32_t>(m_width), 4);
    // A negative height tells readers that the first stored row is the top one.
    const std::int32_t height = order == RowOrder::TopDown ? -m_height : m_height;
    writeLe(out, static_cast<std::uint32_t>(height), 4);
    writeLe(out, 1, 2);
    writeLe(out, static_cast<std::uint32_t>(m_bitsPerPixel), 2);
    writeLe(out, kCompressionRgb, 4);
    writeLe(out, static_cast<std::uint32_t>(rowBytes), 4);
    writeLe(out, 2835, 4); // 72 dots per inch
    writeLe(out, 2835, 4);
    // Colours used is the table length, which is 0 for direct colour; the following 0 counts every
    // colour as important.
    writeLe(out, static_cast<std::uint32_t>(m_palette.size()), 4);
    writeLe(out, 0, 4);
    for (const Rgb& colour : m_palette) {
        out.push_back(colour.blue);
        out.push_back(colour.green);
        out.push_back(colour.red);
        out.push_back(0);
    }
    for (int row = 0; row < m_height; ++row) {
        // Rows are written in the order the header announced: top first for TopDown, otherwise
        // bottom first.
        const int source = order == RowOrder::TopDown ? row : m_height - 1 - row;
        const auto begin = m_rows.begin() + static_cast<std::ptrdiff_t>(source) * m_stride;
        out.insert(out.end(), begin, begin + m_stride);
    }
    return out;
}

// Does no bounds check, so x and y must lie inside the image.
std::uint32_t DibImage::pixelValue(int x, int y) const {
    const std::uint8_t* row = m_rows.data() + static_cast<std::size_t>(y) * m_stride;
    switch (m_bitsPerPixel) {
    // 1-bit pixels are packed most significant bit first, so x = 5 reads bit 2 of byte 0. At 4
    // bits an even x is the high nibble.
    case 1: return row[x / 8] >> (7 - x % 8) & 1;
    case 4: return row[x / 2] >> (x % 2 == 0 ? 4 : 0) & 15;
    case 8: return row[x];
    // Multi-byte values are little-endian, so a 24-bit pixel stored as blue, green, red reads as
    // 0xRRGGBB.
    case 16: return static_cast<std::uint32_t>(row[2 * x] | row[2 * x + 1] << 8);
    case 24:
        return static_cast<std::uint32_t>(row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16);
    default:
        // At 32 bits the fourth byte becomes the top byte of the value.
        return static_cast<std::uint32_t>(row[4 * x]) | static_cast<std::uint32_t>(row[4 * x + 1]) << 8 |
               static_cast<std::uint32_t>(row[4 * x + 2]) << 16 |
               static_cast<std::uint32_t>(row[4 * x + 3]) << 24;
    }
}

// Like pixelValue, this needs coordinates inside the image. It changes only the bits of pixel x
// and keeps its neighbours in the same byte.
void DibImage::setPixelValue(int x, int y, std::uint32_t value) {
    std::uint8_t* row = m_rows.data() + static_cast<std::size_t>(y) * m_stride;
    const auto byte = [](std::uint32_t v) { return static_cast<std::uint8_t>(v); };
    switch (m_bitsPerPixel) {
    case 1: {
        const int shift = 7 - x % 8;
        // The pixel's bit is cleared and then the low bit of value is ORed in; x = 9 touches bit 6
        // of byte 1.
        row[x / 8] = byte((row[x / 8] & ~(1u << shift)) | (value & 1) << shift);
        break;
    }
    case 4: {
        const int shift = x % 2 == 0 ? 4 : 0;
        row[x / 2] = byte((row[x / 2] & ~(15u << shift)) | (value & 15) << shift);
        break;
    }
    case 8: row[x] = byte(value); break;
    case 16:
        row[2 * x] = byte(value);
        row[2 * x + 1] = byte(value >> 8);
        break;
    // Covers 24 and 32 bits by writing 3 or 4 little-endian bytes at 3x or 4x, so a 24-bit write
    // drops the top byte of value.
    default:
        for (int i = 0; i < m_bitsPerPixel / 8; ++i)
            row[m_bitsPerPixel / 8 * x + i] = byte(value >> (8 * i));
        break;
    }
}

Rgb DibImage::colourAt(int x, int y) const {
    const std::uint32_t value = pixelValue(x, y);
    // An index past a short table reads as black instead of reading out of range.
    if (hasPalette()) return value < m_palette.size() ? m_palette[value] : Rgb{};
    if (m_bitsPerPixel == 16) return unpack555(value);
    // Red is in bits 16 to 23, and a 32-bit pixel's fourth byte is ignored.
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

std::optional<DibImage> DibImage::copyRect(int x, int y, int width, int height) const {
    // The test is written as x > m_width - width so that no sum can overflow. For an 8-wide image
    // and width 4, x may go up to 4.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x > m_width - width ||
        y > m_height - height)
        return std::nullopt;
    // The part keeps the whole colour table, so copied palette indices keep their colours.
    auto part = blank(width, height, m_bitsPerPixel, m_palette);
    if (!part) return std::nullopt;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            part->setPixelValue(column, row, pixelValue(x + column, y + row));
    return part;
}

} // namespace postvane
