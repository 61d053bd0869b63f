// page_layout: the layout shared by the Addresses and Messages pages - a list view
// over the page, two buttons at the bottom right and a count label at the bottom
// left (all in pixels, for a page of width w and height h; b1 and b2 are the
// buttons' widths: 100, or wider when the caption needs it in the current
// language):
//
//   list view      0, 0, w, h - 30
//   first button   w - b2 - b1 - 5, h - 25, b1, 25
//   second button  w - b2, h - 25, b2, 25
//   label          0, h - 25, w - b2 - b1 - 10, 25
//
// When the label's text does not fit beside the buttons, it takes a line of its own
// above them (0, h - 50, w, 25) and the list ends 25 pixels higher.
//
//   layoutListPage(size, list, first, second, label)   places the four controls
//   neededColumnWidth(list, column)   what the column's title (with the sort
//                                     arrow) and the texts of its first rows need
//                                     to show uncut
#pragma once

#include <QSize>

class QTableView;
class QWidget;

namespace postvane {

void layoutListPage(QSize page, QWidget* list, QWidget* firstButton, QWidget* secondButton,
                    QWidget* label);
int neededColumnWidth(const QTableView& list, int column);

} // namespace postvane
