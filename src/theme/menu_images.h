// menu_images: the menu image strip turned into pixmaps of its four menu forms
// (normal, highlighted, disabled, disabled-highlighted; see image_variants.h).
//
//   MenuImages()                    no pictures (count 0): menus draw no image column
//   MenuImages::fromStrip(strip, colours)   the forms of every picture of the strip
//   MenuImages::fromBmpFile(path, colours)  the same from a BMP file or resource;
//                                   no pictures when it cannot be read
//   MenuImages::program()           the program's own strip, made once on first use
//                                   with the application palette's button colour as
//                                   the image-column colour
//   count()                         number of pictures
//   picture(number, state)          1-based; a null pixmap for a number out of range
//                                   or a picture that could not be read
//   menuImageColours()              the colours the program's menus use
//   toQImage(dib)                   a DIB as a 32-bit QImage
// GUI thread only.
#pragma once

#include "theme/image_variants.h"

#include <QImage>
#include <QPixmap>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace postvane {

enum class MenuImageState { Normal, Highlighted, Disabled, DisabledHighlighted };

class MenuImages {
public:
    MenuImages() = default;
    static MenuImages fromStrip(const DibImage& strip, const VariantColours& colours);
    static MenuImages fromBmpFile(const QString& path, const VariantColours& colours);
    static std::shared_ptr<const MenuImages> program();

    int count() const { return static_cast<int>(m_pictures.size()); }
    QPixmap picture(int number, MenuImageState state) const;

private:
    std::vector<std::array<QPixmap, 4>> m_pictures;
};

VariantColours menuImageColours();
QImage toQImage(const DibImage& image);

// Where the program's menu strip is kept among the resources.
inline constexpr const char* kMenuStripResource = ":/postvane/theme/menu_strip.bmp";

} // namespace postvane
