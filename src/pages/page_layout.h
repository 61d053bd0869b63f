// page_layout: the layout shared by the Addresses and Messages pages - a list view
// over the page, a row of buttons at the bottom right and a count label at the
// bottom left (all in pixels, for a page of width w and height h):
//
//   list view      0, 0, w, h - 30
//   buttons        side by side, 5 apart, ending at the right edge: each
//                  h - 25 high 25, 100 wide or wider when its caption needs it
//                  in the current language
//   label          0, h - 25, up to 10 pixels left of the first button
//
// When the buttons do not fit the page at those widths, each takes only what its
// caption needs; when they still do not fit, they wrap onto rows above one
// another (30 pixels apart, the last button on the bottom row). When the label's
// text does not fit beside the buttons, it takes a line of its own above them
// (25 high) and the list ends 5 pixels above it. No caption is ever cut.
//
//   layoutListPage(size, list, buttons, label)   places the controls
//   neededTitleWidth(list, column)    what the column's title needs to show
//                                     uncut beside the sort arrow
//   neededColumnWidth(list, column)   that, or what the texts of its first rows
//                                     need to show uncut when more
#pragma once

#include <QSize>

#include <initializer_list>

class QTableView;
class QWidget;

namespace postvane {

void layoutListPage(QSize page, QWidget* list, std::initializer_list<QWidget*> buttons,
                    QWidget* label);
int neededTitleWidth(const QTableView& list, int column);
int neededColumnWidth(const QTableView& list, int column);

} // namespace postvane
