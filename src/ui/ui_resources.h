// ui_resources: the images compiled into the GUI library.
//
//   programBitmap(name)     a bitmap of the program by resource name ("#100", the about
//                           box logo, or "100"); a null pixmap when there is none
//   programIconPixmap(name, size)
//                           an icon of the program by resource name ("postvane"),
//                           scaled to size x size; a null pixmap when there is none
//   programIcon()           the application icon in every size it comes in
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace postvane {

QPixmap programBitmap(const QString& name);
QPixmap programIconPixmap(const QString& name, int size);
QIcon programIcon();

} // namespace postvane
