/*
 * Converts the control's plain values to and from Qt types. It handles fonts, colours, UTF-8 texts
 * and file paths, so the rest of the control keeps no Qt types. Font height is kept as negative
 * pixels in a FontDescription. Colours keep red in the low byte.
 */
#include "proplist/qt_values.h"

#include "platform/codepage.h"
#include "proplist/font_description.h"

#include <QFile>
#include <QFontInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace postvane {

QFont toQFont(const FontDescription& description) {
    QFont font(qtText(description.face));
    // A height of 0 keeps QFont's default size. Escapement, orientation and charSet are not
    // carried over.
    if (description.height != 0)
        font.setPixelSize(fontHeightMagnitude(description.height));
    // Any weight above 400 is bold, so 600 is shown bold as well.
    font.setBold(description.weight > 400);
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    font.setStrikeOut(description.strikeOut);
    return font;
}

FontDescription fromQFont(const QFont& font, int dpi, std::uint8_t charSet) {
    FontDescription description;
    description.face = codepage::cut(utf8Text(font.family()),
                                     FontDescription::kMaximumFaceLength);
    // A font sized in pixels keeps that size as a negative height.
    if (font.pixelSize() > 0) {
        description.height = -fontHeightMagnitude(font.pixelSize());
    } else {
        const double points =
            font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
        // A point size is converted at the given dpi, or at 96 when dpi is not positive. For
        // example, 12 pt at 96 dpi gives 16 pixels and a height of -16.
        const double pixels = points * (dpi > 0 ? dpi : 96) / 72.0;
        description.height =
            -static_cast<int>(std::lround(std::clamp(pixels, 0.0, double(kMaximumFontHeight))));
    }
    description.weight = font.bold() ? 700 : 400;
    description.italic = font.italic();
    description.underline = font.underline();
    description.strikeOut = font.strikeOut();
    description.charSet = charSet;
    return description;
}

QColor colorFromRef(std::uint32_t color) {
    // The high byte is ignored, so a kColorNotSet value becomes black.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

std::uint32_t colorRefOf(const QColor& color) {
    // The result always has a zero high byte, so it is never kColorNotSet.
    return static_cast<std::uint32_t>(color.red()) |
           static_cast<std::uint32_t>(color.green()) << 8 |
           static_cast<std::uint32_t>(color.blue()) << 16;
}

QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string utf8Text(const QString& text) {
    return text.toStdString();
}

QString qtPath(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string pathText(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace postvane
