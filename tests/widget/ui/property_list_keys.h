// property_list_keys: moving about a property list with the keyboard in tests.
#pragma once

#include "proplist/property_list.h"

#include <QApplication>
#include <QTest>

namespace postvane::test {

// Goes to row `item` with Home and Down and opens its editor with Enter.
inline void openEditorByKeys(PropertyList* list, int item) {
    // The offscreen platform leaves no window active once a drop-down closed.
    QApplication::setActiveWindow(list->window());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int row = 1; row < item; ++row)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->selection(), item);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(list->editedItem(), item);
}

} // namespace postvane::test
