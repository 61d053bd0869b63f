// main_window_dispatch: the main window's part that carries out commands 100 to
// 128 - from menus, toolbar, accelerators and the Enter key.
#include "window/main_window.h"

#include "data/command_rules.h"
#include "data/settings.h"
#include "mail/mailout_options.h"
#include "pages/address_page.h"
#include "pages/message_page.h"
#include "ui/command_gate_owner.h"
#include "ui/mailout_history_dialog.h"
#include "ui/options_dialog.h"
#include "window/account_list.h"
#include "window/window_commands.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace postvane {
namespace {

constexpr int kDeferredRetryInterval = 50; // milliseconds

} // namespace

// The one door of every command. Work behind a progress popup handles events
// inside itself; a command that would change or free the data that work reads
// waits at the gate until the work has ended.
void MainWindow::runCommand(int id) {
    if (waitsForNestedWork(id) && commandGate().isHeld()) {
        commandGate().defer(id);
        return;
    }
    switch (id) {
    case kAccountList:
        chooseAccount(m_accountList->selectedAccount());
        break;
    case kDeleteAccount:
        deleteAccount();
        break;
    case kAddressEdit:
        m_addressPage->addOrEditAddress();
        break;
    case kAddressDelete:
        m_addressPage->deleteAddresses();
        break;
    case kAddressPaste:
        m_addressPage->pasteAddresses();
        break;
    case kAddressImport:
        m_addressPage->importAddresses();
        break;
    case kAddressExport:
        m_addressPage->exportAddresses();
        break;
    case kAddressClear:
        m_addressPage->clearAddresses();
        break;
    case kMessageEdit:
        m_messagePage->editMessage();
        break;
    case kMessageAdd:
        m_messagePage->addMessage();
        break;
    case kMessageDelete:
        m_messagePage->deleteMessage();
        break;
    case kSendMailout:
        sendMailoutCommand(*this);
        break;
    case kTestMailout:
        sendTestMailoutCommand(*this);
        break;
    case kStopMailout:
        stopMailoutCommand(*this);
        break;
    case kOptions:
        if (runOptionsDialog(this))
            applyTexts();
        break;
    case kViewLog:
        viewLogCommand(*this);
        break;
    case kMailoutHistory:
        showMailoutHistory(this, mailoutOptions(programSettings()).recordPath);
        break;
    case kHelpContents:
        helpContentsCommand(*this);
        break;
    case kUpdate:
        if (updateCommand(*this))
            exitProgram();
        break;
    case kAbout:
        aboutCommand(*this);
        break;
    case kBackup:
        backupCommand(*this);
        break;
    case kRestore:
        restoreCommand(*this);
        break;
    case kExit:
        exitProgram();
        break;
    default:
        break;
    }
}

// Called from the main loop once the gate has been let go. A dialog that is
// still open (the report after an import, say) runs its own loop on top of the
// interrupted command: the waiting commands run once it has closed.
void MainWindow::runDeferredCommands() {
    if (commandGate().isHeld())
        return; // the next release calls again
    if (QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(kDeferredRetryInterval, this, &MainWindow::runDeferredCommands);
        return;
    }
    for (const int id : commandGate().takeDeferred())
        runCommand(id);
}

void MainWindow::watchCommandGate() {
    QPointer<MainWindow> self(this);
    commandGate().setOnReleased([self] {
        if (self != nullptr)
            QTimer::singleShot(0, self, &MainWindow::runDeferredCommands);
    });
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Enter, where no control took it, presses the page's add/edit button; a list
    // view decides for itself what Enter on a row does.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier &&
        qobject_cast<QAbstractItemView*>(focusWidget()) == nullptr) {
        if (selectedTab() == 0) {
            runCommand(kAddressEdit);
            return;
        }
        if (selectedTab() == 1) {
            runCommand(kMessageEdit);
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace postvane
