// split_bar: see split_bar.h.
#include "window/split_bar.h"

#include <QMouseEvent>

namespace postvane {

SplitBar::SplitBar(QWidget* parent) : QWidget(parent) {
    setObjectName("accountSplitBar");
    setCursor(Qt::SplitHCursor);
}

void SplitBar::mousePressEvent(QMouseEvent* event) {
    // Only a left press starts a drag; the stored offset is the press's x inside the bar, so the
    // bar keeps that point under the cursor.
    if (event->button() == Qt::LeftButton)
        m_grabOffset = int(event->position().x());
    event->accept();
}

void SplitBar::mouseMoveEvent(QMouseEvent* event) {
    // A move without the left button held ends the drag, so no stale offset outlives a release.
    if (m_grabOffset < 0 || (event->buttons() & Qt::LeftButton) == 0) {
        m_grabOffset = -1;
        return;
    }
    // Gives the new left edge in parent coordinates: a grab 3 pixels into the bar with the cursor
    // at parent x 200 gives 197.
    const int x = int(mapToParent(event->position()).x()) - m_grabOffset;
    emit dragged(x);
    event->accept();
}

} // namespace postvane
