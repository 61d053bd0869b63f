// qt_values: the control's plain values as Qt values - a FontDescription as a
// QFont and back, a 0x00BBGGRR colour as a QColor and back.
//
//   toQFont(font)                   face, pixel height (|height|), bold above 400,
//                                   italic, underline, strikeout
//   fromQFont(font, dpi, charSet)   the description of a chosen QFont: the height is
//                                   -(points x dpi / 72) rounded; the character set
//                                   (which QFont does not carry) is taken as given
//   colorFromRef(color) / colorRefOf(color)   0x00BBGGRR <-> QColor (alpha ignored)
//   qtText(text) / utf8Text(text)   UTF-8 <-> QString
//   qtPath(path) / pathText(path)   a file path in the system's bytes <-> QString
#pragma once

#include "proplist/property_types.h"

#include <QColor>
#include <QFont>

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace postvane {

QFont toQFont(const FontDescription& font);
FontDescription fromQFont(const QFont& font, int dpi, std::uint8_t charSet);
QColor colorFromRef(std::uint32_t color);
std::uint32_t colorRefOf(const QColor& color);
QString qtText(std::string_view text);
std::string utf8Text(const QString& text);
QString qtPath(std::string_view path);
std::string pathText(const QString& path);

} // namespace postvane
