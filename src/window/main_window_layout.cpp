// main_window_layout: the main window's part that places the account list, the tab
// control and the pages, and sizes the list columns, after every size change.
#include "window/main_window.h"

#include "pages/address_page.h"
#include "pages/config_page.h"
#include "pages/message_page.h"
#include "window/account_list.h"

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace postvane {

void MainWindow::layoutControls() {
    const int width = m_central->width();
    const int height = m_central->height();
    m_accountList->setGeometry(10, 5, 175, height - 20);
    if (m_tabs->geometry() != QRect(195, 5, width - 205, height - 20)) {
        m_tabs->setGeometry(195, 5, width - 205, height - 20); // lays the pages out again
        return;
    }
    const QRect firstTab = m_tabs->tabBar()->tabRect(0).translated(m_tabs->tabBar()->pos());
    const int left = firstTab.left();
    const int bottom = firstTab.bottom() + 1;
    const QRect page(left + 200, bottom + 35, width - left - 220, height - bottom - 60);
    for (QWidget* each : m_pages)
        each->setGeometry(page);
    applyColumnWidths();
}

void MainWindow::applyColumnWidths() {
    m_addressPage->applyColumnWidths();
    m_messagePage->applyColumnWidths();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == m_central)
            layoutControls();
        else if (watched == m_addressPage->listView()->viewport() ||
                 watched == m_messagePage->listView()->viewport())
            applyColumnWidths();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace postvane
