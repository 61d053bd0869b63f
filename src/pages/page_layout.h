// page_layout: the layout shared by the Addresses and Messages pages - a list view
// over the page, two buttons at the bottom right and a count label at the bottom
// left (all in pixels, for a page of width w and height h):
//
//   list view      0, 0, w, h - 30
//   first button   w - 205, h - 25, 100, 25
//   second button  w - 100, h - 25, 100, 25
//   label          0, h - 25, w - 210, 25
//
//   layoutListPage(size, list, first, second, label)   places the four controls
#pragma once

#include <QSize>

class QWidget;

namespace postvane {

void layoutListPage(QSize page, QWidget* list, QWidget* firstButton, QWidget* secondButton,
                    QWidget* label);

} // namespace postvane
