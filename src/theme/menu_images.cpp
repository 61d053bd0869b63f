// menu_images: see menu_images.h.
#include "theme/menu_images.h"

#include "theme/theme_resources.h"

#include <QApplication>
#include <QFile>
#include <QPalette>

namespace postvane {

namespace {

// Each QColor channel (0..255) is narrowed to a byte and alpha is dropped, so only the opaque RGB
// reaches the variant maker.
Rgb toRgb(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

QPixmap toPixmap(const DibImage& image) {
    return QPixmap::fromImage(toQImage(image));
}

} // namespace

// Copies pixel by pixel: each scanLine row is written as QRgb words, and qRgb sets alpha to 255,
// so the result is always opaque. A 0 x 0 DIB gives an empty image.
QImage toQImage(const DibImage& image) {
    QImage result(image.width(), image.height(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const Rgb colour = image.colourAt(x, y);
            line[x] = qRgb(colour.red, colour.green, colour.blue);
        }
    }
    return result;
}

VariantColours menuImageColours() {
    VariantColours colours;
    // Only the image-column colour is set; the other VariantColours fields keep their defaults.
    colours.column = toRgb(QApplication::palette().color(QPalette::Active, QPalette::Button));
    return colours;
}

MenuImages MenuImages::fromStrip(const DibImage& strip, const VariantColours& colours) {
    MenuImages images;
    for (const auto& variants : makeStripVariants(strip, colours)) {
        std::array<QPixmap, 4> forms;
        // A picture whose variants could not be made still takes its slot, with four null pixmaps,
        // so later pictures keep their numbers.
        if (variants) {
            // The order must follow MenuImageState, because picture() indexes this array by the
            // enum's value.
            forms = {toPixmap(variants->normal), toPixmap(variants->highlighted),
                     toPixmap(variants->disabled), toPixmap(variants->disabledHighlighted)};
        }
        images.m_pictures.push_back(forms);
    }
    return images;
}

MenuImages MenuImages::fromBmpFile(const QString& path, const VariantColours& colours) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    const auto strip = DibImage::fromBmpFile(std::span(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
    // An unreadable file and an unparsable strip both give the empty set (count 0).
    return strip ? fromStrip(*strip, colours) : MenuImages();
}

std::shared_ptr<const MenuImages> MenuImages::program() {
    // Built once by the static's initialiser. Resources are registered first so the ":/" path can
    // be opened. Later palette changes leave this set as it is.
    static const std::shared_ptr<const MenuImages> images = [] {
        registerThemeResources();
        return std::make_shared<const MenuImages>(
            fromBmpFile(QString::fromLatin1(kMenuStripResource), menuImageColours()));
    }();
    return images;
}

QPixmap MenuImages::picture(int number, MenuImageState state) const {
    // Example: with 20 pictures, numbers 1..20 are valid; 0 (an item text with no picture) and 21
    // give a null pixmap.
    if (number < 1 || number > count()) return {};
    return m_pictures[static_cast<std::size_t>(number - 1)][static_cast<std::size_t>(state)];
}

} // namespace postvane
