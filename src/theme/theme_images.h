// theme_images: the program's own pictures for the main window.
//
//   toolbarStrip()        the toolbar strip: 192 x 48 pixels with alpha, four 48 x 48
//                         pictures (send, delete, options, help); null when missing
//   accountIcon(id)       the account list icons 200 (new account), 201 (selected
//                         account) and 202 (other account), 16 x 16 with a 32 x 32
//                         form for high-DPI screens; null for any other id
// GUI thread only.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace postvane {

QPixmap toolbarStrip();
QIcon accountIcon(int id);

} // namespace postvane
