// page_layout: see page_layout.h.
#include "pages/page_layout.h"

#include <QWidget>

namespace postvane {

void layoutListPage(QSize page, QWidget* list, QWidget* firstButton, QWidget* secondButton,
                    QWidget* label) {
    const int w = page.width();
    const int h = page.height();
    list->setGeometry(0, 0, w, h - 30);
    firstButton->setGeometry(w - 205, h - 25, 100, 25);
    secondButton->setGeometry(w - 100, h - 25, 100, 25);
    label->setGeometry(0, h - 25, w - 210, 25);
}

} // namespace postvane
