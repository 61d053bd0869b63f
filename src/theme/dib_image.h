// dib_image: device-independent bitmaps (the pixel data of BMP files) read, changed
// and written without any GUI library.
//
// Supported: 1, 4 and 8 bits per pixel with a colour table, 16 bits in 5-5-5 fields,
// 24 and 32 bits; uncompressed (BI_RGB), or BI_BITFIELDS with exactly the standard
// 5-5-5 or 8-8-8 masks; bottom-up and top-down rows, each padded to whole 32-bit
// words. Anything else (other depths, compression, masks, header kinds) is refused.
//
//   DibImage::fromBmpFile(bytes)   a whole BMP file ("BM" file header + DIB); nullopt
//                                  when the data is bad, truncated or unsupported
//   DibImage::fromDib(bytes)       a DIB without file header (info header, colour
//                                  table, rows), as a bitmap resource stores it
//   DibImage::blank(w, h, bits, palette)  all pixels 0; nullopt for a bad size/depth
//   toBmpFile(order)               the image as a BMP file, rows bottom-up or top-down
//   pixelValue / setPixelValue     raw value of a pixel: palette index, 5-5-5 word,
//                                  or 0xRRGGBB (32 bits: 0xXXRRGGBB, X the 4th byte)
//   colourAt(x, y)                 the pixel's colour (palette looked up; an index
//                                  past the table reads as black)
//   copyRect(x, y, w, h)           a part with the same depth and colour table;
//                                  nullopt when it does not lie inside the image
// Coordinates count from the top-left pixel whatever the stored row order.
// Plain value type; no shared state.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace postvane {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class RowOrder { BottomUp, TopDown };

class DibImage {
public:
    static std::optional<DibImage> fromBmpFile(std::span<const std::uint8_t> bytes);
    static std::optional<DibImage> fromDib(std::span<const std::uint8_t> bytes);
    static std::optional<DibImage> blank(int width, int height, int bitsPerPixel,
                                         std::vector<Rgb> palette = {});

    std::vector<std::uint8_t> toBmpFile(RowOrder order = RowOrder::BottomUp) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int bitsPerPixel() const { return m_bitsPerPixel; }
    bool hasPalette() const { return m_bitsPerPixel <= 8; }
    int stride() const { return m_stride; }

    const std::vector<Rgb>& palette() const { return m_palette; }
    std::vector<Rgb>& palette() { return m_palette; }

    std::uint32_t pixelValue(int x, int y) const;
    void setPixelValue(int x, int y, std::uint32_t value);
    Rgb colourAt(int x, int y) const;

    std::optional<DibImage> copyRect(int x, int y, int width, int height) const;

    // The largest side accepted when reading, so sizes never overflow.
    static constexpr int kMaximumSide = 32768;

private:
    struct Parsed;
    DibImage() = default;
    static std::optional<Parsed> parseHeader(std::span<const std::uint8_t> dib);
    bool readRows(std::span<const std::uint8_t> bytes, std::size_t offset, bool topDown);

    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    int m_stride = 0;
    std::vector<Rgb> m_palette;
    std::vector<std::uint8_t> m_rows; // top row first
};

// 5-5-5 fields <-> 8-bit components (a 5-bit field f reads as f << 3 | f >> 2).
Rgb unpack555(std::uint32_t value);
std::uint32_t pack555(Rgb colour);

} // namespace postvane
