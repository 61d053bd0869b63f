// window_test_support: what the tests of the window's long commands share on top
// of window_fixture.h - a data folder with its log file, an account that is ready
// to send, the window over it, and the dialogs a command shows answered (queued
// before the command runs).
#pragma once

#include "../ui/modal_helper.h"
#include "window_fixture.h"

#include "mail/log_file.h"
#include "support/scratch_folder.h"
#include "ui/event_hooks.h"
#include "ui/send_errors_dialog.h"
#include "window/account_list.h"
#include "window/main_window.h"

#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>
#include <string>

namespace window_test {

// A data folder of its own holding `accounts` (1..N) and the log file.
class CommandData {
public:
    explicit CommandData(const std::vector<Account>& accounts) {
        installWaitHooks();
        setDataFolder(m_folder.path());
        ProgramSettings& settings = programSettings();
        settings.logFile = logFile();
        settings.ignoreErrors = 1;
        settings.maxPerConnect = 0;
        settings.computer = "client.test";
        SetLogFile(logFile());
        writeAccounts(accounts);
    }
    ~CommandData() {
        resetLogFile();
        resetAccountTable();
        CurrentAccount = 0;
    }
    std::string file(const char* name) const { return m_folder.file(name); }
    std::string logFile() const { return file("postvane.log"); }

private:
    test_support::ScratchFolder m_folder;
};

// The window over the accounts file, showing account 1.
inline std::unique_ptr<MainWindow> openWindowOnAccountOne() {
    auto window = std::make_unique<MainWindow>();
    window->loadAccounts();
    window->accountList()->selectAccount(1);
    CurrentAccount = 1;
    window->showAccount();
    window->show();
    settle();
    return window;
}

inline Account readyAccount(const std::string& server, const std::string& addresses) {
    Account record = account("Newsletter", "", "ann@example.org", "Ann Example", addresses);
    record.Server = server;
    std::string body;
    for (int line = 0; line < 30; ++line)
        body += "Dear reader, the spring issue of our letter is here.\r\n";
    record.Messages.push_back(message("Spring news", body, ""));
    record.SelectedMessage = 0;
    return record;
}

// The next "Send Errors" dialog: its list is kept, then Close is pressed.
inline void closeNextErrorsDialog(QString& errors, bool& logButtonEnabled) {
    postvane::test::whenModalAppears<SendErrorsDialog>(
        [&errors, &logButtonEnabled](SendErrorsDialog* dialog) {
            errors = dialog->errorBox()->toPlainText();
            logButtonEnabled = dialog->viewLogButton()->isEnabled();
            QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        });
}

// The next file dialog gets `path` and is accepted.
inline void chooseFile(const std::string& path) {
    postvane::test::whenModalAppears<QFileDialog>([path](QFileDialog* dialog) {
        dialog->selectFile(QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog keeps accept() protected
    });
}

} // namespace window_test
