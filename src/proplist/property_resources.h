// property_resources: the fonts, images and image lists that property list
// records refer to by handle. A handle is a number handed out here (never 0);
// records never carry pointers, so an unknown or stale number simply shows
// nothing. Process-wide tables, used from the GUI thread only; entries live for
// the whole run (the control never owns them).
//
//   registerFont(font) / fontOf(handle)              a QFont by handle (null: none)
//   registerImage(pixmap) / imageOf(handle)          a QPixmap by handle
//   registerImageList(list) / imageListOf(handle)    a list of pixmaps; items and
//                                                    sections use 1-based indexes
//   loadDefinitionImage(source, kindWord, &kind)     the image of a definition string:
//                                                    "IML": the source is an index
//                                                    (kind 3); "CUR" kind 2, "BMP" 0,
//                                                    other words icons (1). A file
//                                                    of that name is loaded when it
//                                                    exists, else the resource
//                                                    ":/<source>"; 0 when neither loads.
//                                                    Loaded images are cached by name.
#pragma once

#include <QFont>
#include <QList>
#include <QPixmap>

#include <cstdint>
#include <string_view>

namespace postvane {

std::uint32_t registerFont(const QFont& font);
const QFont* fontOf(std::uint32_t handle);
std::uint32_t registerImage(const QPixmap& pixmap);
const QPixmap* imageOf(std::uint32_t handle);
std::uint32_t registerImageList(const QList<QPixmap>& list);
const QList<QPixmap>* imageListOf(std::uint32_t handle);
std::uint32_t loadDefinitionImage(std::string_view source, std::string_view kindWord,
                                  std::uint8_t& kind);

} // namespace postvane
