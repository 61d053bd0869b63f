// main_window_layout: the main window's part that places the account list, the split
// bar, the tab control and the pages, and sizes the list columns, after every size
// change; and the toolbar buttons' hints in the status bar.
#include "window/main_window.h"

#include "pages/address_page.h"
#include "pages/config_page.h"
#include "pages/message_page.h"
#include "window/account_list.h"
#include "window/split_bar.h"

#include <QAction>
#include <QEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace postvane {

// Places the main window's controls by hand. On each resize of the central widget, layoutControls
// puts the account list, a 10-pixel split bar and the tab control side by side, then fits the
// three pages under the tab row and lets the pages size their list columns. Dragging the split bar
// stores the new list width and lays everything out again. The event filter also shows toolbar
// hints in the status bar.
int accountListWidthFor(int wanted, int areaWidth) {
    // Example: an area of 500 gives widest = min(250, 200) = 200, so a wanted 175 stays 175 and a
    // wanted 400 becomes 200. An area of 300 gives widest 0, and the max keeps the upper bound at
    // 80, so clamp's bounds stay ordered.
    const int widest = std::min(areaWidth / 2, areaWidth - kMinimumPagesWidth);
    return std::clamp(wanted, kMinimumAccountListWidth, std::max(kMinimumAccountListWidth, widest));
}

void MainWindow::layoutControls() {
    const int width = m_central->width();
    const int height = m_central->height();
    const int listWidth = accountListWidthFor(m_accountListWidth, width);
    m_accountList->setGeometry(10, 5, listWidth, height - 20);
    m_splitBar->setGeometry(10 + listWidth, 5, 10, height - 20);
    const QRect tabs(20 + listWidth, 5, width - listWidth - 30, height - 20);
    // The pages are sized from the tab bar's first tab, so they are placed only on a pass where
    // the tab control already stands in place. A pass that moves it returns early.
    if (m_tabs->geometry() != tabs) {
        m_tabs->setGeometry(tabs); // lays the pages out again
        return;
    }
    // The tab rect is moved into the tab control's coordinates. The page then starts 5 pixels
    // right of the first tab and 35 pixels below the tab row.
    const QRect firstTab = m_tabs->tabBar()->tabRect(0).translated(m_tabs->tabBar()->pos());
    const int left = firstTab.left();
    const int bottom = firstTab.bottom() + 1;
    const QRect page(tabs.x() + left + 5, bottom + 35, tabs.width() - left - 15,
                     height - bottom - 60);
    for (QWidget* each : m_pages)
        each->setGeometry(page);
    applyColumnWidths();
}

void MainWindow::moveSplitBar(int x) {
    // x is the split bar's new left edge and the list starts at 10, so x - 10 is the wanted width,
    // clamped the same way as in layout.
    m_accountListWidth = accountListWidthFor(x - 10, m_central->width());
    layoutControls();
}

void MainWindow::applyColumnWidths() {
    m_addressPage->applyColumnWidths();
    m_messagePage->applyColumnWidths();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        // A toolbar button's action carries its command id in its data. Entering the button shows
        // that command's hint, and leaving it shows hint 0.
        if (auto* button = qobject_cast<QToolButton*>(watched);
            button != nullptr && button->defaultAction() != nullptr &&
            button->parentWidget() == m_toolbar)
            showHint(event->type() == QEvent::Enter ? button->defaultAction()->data().toInt() : 0);
    }
    if (event->type() == QEvent::Resize) {
        // The list viewports are watched too, so the columns are refitted when only a list changes
        // size.
        if (watched == m_central)
            layoutControls();
        else if (watched == m_addressPage->listView()->viewport() ||
                 watched == m_messagePage->listView()->viewport())
            applyColumnWidths();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace postvane
