// main_window_states: the main window's part that keeps texts, enabled states, the
// status bar and the control hints up to date.
#include "window/main_window.h"

#include "data/account_table.h"
#include "data/busy_flag.h"
#include "data/command_rules.h"
#include "lang/program_text.h"
#include "pages/address_page.h"
#include "pages/config_page.h"
#include "pages/message_page.h"
#include "theme/themed_menu.h"
#include "ui/context_help.h"
#include "ui/gui_text.h"
#include "window/account_list.h"
#include "window/status_bar.h"
#include "window/window_texts.h"

#include <QAction>
#include <QTabWidget>

namespace postvane {

// Renews every text in the current language: tab titles, the three pages, toolbar labels and
// tooltips, and menu titles and items. It then repaints the account list, renews the status bar's
// hint and applies the column widths.
void MainWindow::applyTexts() {
    // The loop below reads this array from 0 to kLastPage, so it needs kLastPage + 1 keys, one per
    // tab.
    const char* const tabKeys[] = {"UI_TAB1", "UI_TAB2", "UI_TAB3"};
    for (int page = 0; page <= kLastPage; ++page)
        m_tabs->setTabText(page, toQString(ProgramText(tabKeys[page])));
    m_configPage->applyTexts();
    m_addressPage->applyTexts();
    m_messagePage->applyTexts();
    m_messagePage->reloadView(); // the rows hold texts too: "Unsent", "None", "bytes"
    for (const auto& [id, action] : m_toolbarActions) {
        // One text serves as both the action's label and its tooltip; toolbarTip cuts it to 127
        // characters and gives "" for an id it has no entry for.
        const QString tip = toQString(toolbarTip(id));
        action->setText(tip);
        action->setToolTip(tip);
    }
    const auto titles = menuTitles();
    // The menus are matched to menuTitles() by position, so m_menus must follow its order and hold
    // at most its four entries.
    for (std::size_t i = 0; i < std::size(m_menus); ++i) {
        m_menus[i]->setTitle(toQString(titles[i]));
        // setTitle changes only the bar's title; the items inside the menu are left to
        // refreshTexts.
        m_menus[i]->refreshTexts();
    }
    m_accountList->viewport()->update();
    // Only a status text that is the default hint is renewed; a text set by other code stays as it
    // is.
    m_statusBar->refreshHint();
    applyColumnWidths();
}

// Turns the situation into one enabled state per command and applies it to that command's menu
// item, toolbar button and message context-menu item, each only where one exists. After that, the
// list and the three pages' editing follow a single editable flag.
void MainWindow::updateCommandStates() {
    const Account* account = currentAccount();
    // An account whose name is empty counts the same as no account.
    const CommandSituation situation{account != nullptr && !account->Name.empty(),
                                     m_mailoutRunning};
    for (const CommandState& state : commandStates(situation)) {
        if (QAction* item = commandAction(state.id))
            item->setEnabled(state.enabled);
        if (QAction* button = toolbarAction(state.id))
            button->setEnabled(state.enabled);
        if (QAction* item = m_messageMenu->action(state.id))
            item->setEnabled(state.enabled);
    }
    // The account list and all three pages are enabled or disabled together from this one
    // decision.
    const bool editable = controlsEditable(situation);
    m_accountList->setEnabled(editable);
    m_addressPage->setEditingEnabled(editable);
    m_messagePage->setEditingEnabled(editable);
    m_configPage->setEditingEnabled(editable);
}

void MainWindow::setStatusText(const QString& text) {
    m_statusBar->setText(text);
}

void MainWindow::setStatusParts(int parts) {
    m_statusBar->setParts(parts);
}

void MainWindow::setStatusProgress(int percent) {
    m_statusBar->setProgress(percent);
}

QString MainWindow::statusText() const {
    return m_statusBar->text();
}

int MainWindow::statusParts() const {
    return m_statusBar->parts();
}

int MainWindow::statusProgress() const {
    return m_statusBar->progress();
}

// Each change of the flag recomputes the command states at once, so menus and toolbar match the
// new state straight away.
void MainWindow::setMailoutRunning(bool running) {
    m_mailoutRunning = running;
    updateCommandStates();
}

void MainWindow::showHint(int id) {
    if (isBusy())
        return; // a running worker owns the status bar
    // Ids below kAccountList other than 1 and 2 give the default hint through controlHint.
    setStatusText(toQString(controlHint(id)));
}

void MainWindow::showControlHelp(int id) {
    showContextHelp(this, controlHint(id));
}

// A right-click on the widget opens this control's help instead of a context menu; each widget
// keeps its own id because the lambda captures it by value.
void MainWindow::watchForHelp(QWidget* widget, int id) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    // With this window as the context object, the connection ends when the window is destroyed.
    connect(widget, &QWidget::customContextMenuRequested, this,
            [this, id](const QPoint&) { showControlHelp(id); });
}

} // namespace postvane
