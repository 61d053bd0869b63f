// split_bar: the bar between the account list and the pages. Dragging it with the
// left mouse button asks for a new width of the list; the window decides what it
// allows and lays itself out again.
//
//   SplitBar(parent)     a bar with the horizontal-split cursor
//   dragged(x)           emitted while the bar is dragged: the x of the bar's new
//                        left edge in the parent's coordinates
// GUI thread only.
#pragma once

#include <QWidget>

namespace postvane {

class SplitBar : public QWidget {
    Q_OBJECT
public:
    explicit SplitBar(QWidget* parent);

signals:
    void dragged(int x);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_grabOffset = -1; // where in the bar the drag began; -1 when not dragging
};

} // namespace postvane
