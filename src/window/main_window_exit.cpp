// main_window_exit: the main window's part that ends the program - the Exit command
// and the close requests that go through it.
#include "window/main_window.h"

#include "data/account_config.h"
#include "data/account_state.h"
#include "data/account_table.h"
#include "data/busy_flag.h"
#include "data/command_rules.h"
#include "data/settings.h"
#include "data/settings_access.h"
#include "lang/program_text.h"
#include "platform/message_box.h"
#include "window/account_list.h"
#include "window/window_commands.h"
#include "window/window_geometry.h"

#include <QCloseEvent>
#include <QTimer>

namespace postvane {

bool MainWindow::askToGoOn(const char* key) {
    return showMessageBox(ProgramText(key), MessageButtons::OkCancel, MessageIcon::Question) ==
           MessageAnswer::Ok;
}

bool MainWindow::stopRunningWork() {
    // Saving while the mailout still reads the account would race with it: the
    // mailout is stopped after its current message and the save waits for it.
    if (m_mailoutRunning)
        stopMailoutCommand(*this);
    waitForWorker(ProgramText("MSG_STOPPING"));
    return true;
}

bool MainWindow::keepUnsavedEntry() {
    if (CurrentAccount != 0) {
        storePage();
        CurrentAccount = 0;
        m_accountList->selectAccount(0);
        showAccount();
    }
    selectTab(kLastPage);
    return askToGoOn("MSG_UNSAVED");
}

WindowPlacement MainWindow::currentPlacement() const {
    return placementOf(*this);
}

bool MainWindow::saveEverything() {
    if (saveAllData(selectedTab(), currentPlacement())) {
        // The split bar's place is a preference: failing to keep it loses nothing else.
        (void)writeSetting(settingsFilePath(), kPositionSection, kAccountListWidthKey,
                           std::to_string(m_accountListWidth));
        return true;
    }
    const std::string text =
        replacePlaceholder(ProgramText("ERR_SAVE"), "file", accountsFilePath());
    showMessageBox(text, MessageButtons::Ok, MessageIcon::Information);
    return false;
}

bool MainWindow::exitProgram() {
    if (!planExit({m_exiting, m_ended, false, false}).start)
        return false; // an Exit is already under way
    m_exiting = true;
    storePage();
    const ExitPlan plan =
        planExit({false, false, isBusy(), holdsUserInput(AccountTable[0])});
    bool goOn = true;
    if (plan.askToStopWork)
        goOn = askToGoOn("MSG_BUSY") && stopRunningWork();
    if (goOn && plan.askAboutUnsaved)
        goOn = keepUnsavedEntry();
    if (goOn)
        goOn = saveEverything();
    if (!goOn) {
        m_exiting = false;
        return false;
    }
    hide();
    resetAccountTable();
    CurrentAccount = 0;
    m_ended = true;
    m_exiting = false;
    emit programEnded();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_ended) {
        event->accept();
        return;
    }
    // The close box and the window manager's close request go through Exit,
    // which may keep the window open.
    event->ignore();
    QTimer::singleShot(0, this, [this] { runCommand(kExit); });
}

} // namespace postvane
