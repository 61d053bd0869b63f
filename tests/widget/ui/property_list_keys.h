// property_list_keys: moving about a property list with the keyboard in tests.
//
//   openEditorByKeys(list, item)      Home, Down to the row, Enter
//   chooseByKeys(list, item, text)    the same, then the entry picked in the drop-down
//                                     (Enter there accepts the edit)
#pragma once

#include "proplist/property_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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

// Opens row `item`, a choice list, and picks the entry `text` in its drop-down.
inline void chooseByKeys(PropertyList* list, int item, const QString& text) {
    openEditorByKeys(list, item);
    QComboBox* combo = list->editors().choiceEditor();
    const int wanted = combo->findText(text);
    QVERIFY2(wanted >= 0, qPrintable(text));
    // The list drops down as the editor opens: pick the entry in it.
    QAbstractItemView* view = combo->view();
    QVERIFY(view->isVisible());
    QTest::keyClick(view, Qt::Key_Home);
    for (int step = 0; step < combo->count() && view->currentIndex().row() < wanted; ++step)
        QTest::keyClick(view, Qt::Key_Down);
    // Enter in the open list takes the entry and ends the edit at once.
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(!view->isVisible());
    QCOMPARE(list->editedItem(), 0);
}

} // namespace postvane::test
