// main_window_accounts: the main window's part that shows, chooses, stores, deletes
// and loads accounts.
#include "window/main_window.h"

#include "data/account_config.h"
#include "data/account_state.h"
#include "data/account_table.h"
#include "data/field_store.h"
#include "lang/program_text.h"
#include "mail/log_file.h"
#include "pages/address_page.h"
#include "pages/config_page.h"
#include "pages/message_page.h"
#include "platform/message_box.h"
#include "window/account_list.h"

namespace postvane {

// Keeps the account list, the three pages and CurrentAccount in step. Every switch of account goes
// through storePage first, so edits on the configuration page reach the account table before
// another account is shown. showAccount then reloads each page from CurrentAccount and recomputes
// the enabled states. Deleting and loading both end through showAccount.
void MainWindow::storePage() {
    // m_storing keeps a call made while a store is under way from storing a second time.
    if (m_storing || m_mailoutRunning)
        return; // a running mailout borrows the account; its page takes no edits
    m_storing = true;
    const WriteBackOutcome outcome = m_configPage->writeBack();
    // When writeBack created an account, CurrentAccount names it, so the list gains that entry and
    // selects it.
    if (outcome.created) {
        m_accountList->addAccount(CurrentAccount);
        m_accountList->selectAccount(CurrentAccount);
        // The table grew: the views take the moved lists from their new place.
        m_addressPage->reloadView();
        m_messagePage->reloadView();
    } else if (outcome.nameChanged) {
        // Field-store data follows the account name, so a rename moves it from the previous name
        // to the new one. Entry 0 is left out.
        if (const auto fields = m_addressPage->fieldStore(); fields && CurrentAccount != 0)
            fields->renameAccount(outcome.previousName,
                                  AccountTable[std::size_t(CurrentAccount)].Name.view());
        m_accountList->viewport()->update();
    }
    updateCommandStates();
    m_storing = false;
}

void MainWindow::showAccount() {
    clampCurrentAccount();
    m_addressPage->reloadView();
    m_messagePage->reloadView();
    m_configPage->showAccount();
    m_accountList->viewport()->update();
    updateCommandStates();
}

void MainWindow::refillAccountList() {
    m_accountList->refill();
}

void MainWindow::chooseAccount(int index) {
    // The page is stored even for an out-of-range index, so edits are kept before the early
    // return.
    storePage();
    if (index < 0 || index >= int(AccountTable.size()))
        return;
    CurrentAccount = index;
    m_accountList->selectAccount(index);
    showAccount();
}

void MainWindow::deleteAccount() {
    // Entry 0 is never deleted, and no account is deleted while a mailout runs.
    if (CurrentAccount == 0 || m_mailoutRunning)
        return;
    const std::string question = replacePlaceholder(
        ProgramText("MSG_DELACC"), "account", AccountTable[std::size_t(CurrentAccount)].Name.str());
    if (showMessageBox(question, MessageButtons::OkCancel, MessageIcon::Question) !=
        MessageAnswer::Ok)
        return;
    const int index = CurrentAccount;
    // The name is read for the field store before clearAccount clears the entry.
    if (const auto fields = addressPage()->fieldStore())
        fields->removeAccount(AccountTable[std::size_t(index)].Name.view());
    clearAccount(AccountTable[std::size_t(index)], FreeMessages::Yes);
    m_accountList->removeAccount(index);
    // After a delete, entry 0 is the account shown.
    CurrentAccount = 0;
    m_accountList->selectAccount(0);
    showAccount();
}

void MainWindow::loadAccounts() {
    // loadAccountState gets a callback that refills the list, with kLastPage passed as the last
    // tab, and returns the tab to select.
    const int tab = loadAccountState([this] { refillAccountList(); }, kLastPage, WriteLog);
    refillAccountList(); // also after a rejected file, which leaves entry 0 alone
    selectTab(tab);
    showAccount();
    // An empty text makes part 0 show the default tip.
    setStatusText(QString());
}

} // namespace postvane
