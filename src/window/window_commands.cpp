#include "window/window_commands.h"

#include "data/account_table.h"
#include "data/backup_file.h"
#include "data/busy_flag.h"
#include "data/field_store.h"
#include "data/settings.h"
#include "lang/program_text.h"
#include "mail/mailout_job.h"
#include "mail/mailout_options.h"
#include "mail/mailout_questions.h"
#include "mail/preflight_check.h"
#include "mail/mailout_text.h"
#include "pages/message_page.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/program_info.h"
#include "ui/about_box.h"
#include "ui/file_dialogs.h"
#include "ui/gui_path.h"
#include "ui/gui_text.h"
#include "ui/help_opener.h"
#include "ui/input_box.h"
#include "ui/shell_open.h"
#include "ui/update_wizard.h"
#include "window/mailout_window_display.h"
#include "window/main_window.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>


namespace postvane {
namespace {

constexpr int kMessagesTab = 1;
constexpr int kUpdateEndsProgram = 2;

// The observer of the mailout this window runs, while it runs (GUI thread only).
WindowMailoutObserver* g_runningMailout = nullptr;

// The boxes go through the program's message-box handler, owned by the main window.
void inform(const char* key) {
    showMessageBox(ProgramText(key), MessageButtons::Ok, MessageIcon::Information);
}

bool confirmed(const std::string& question) {
    return showMessageBox(question, MessageButtons::OkCancel, MessageIcon::Question) ==
           MessageAnswer::Ok;
}

// The end of every mailout that reached its recipients, in a box the user cannot
// miss (the status bar's text goes at the first hint): the counts, after the
// errors dialog when there were errors. A job that ended before has shown why.
void showMailoutResult(const MailoutResult& result) {
    if (result.summary.empty())
        return;
    MessageBoxRequest request;
    request.text = result.summary;
    request.caption = std::string(kProgramName) + " - " + ProgramText("DLG_MAILOUTDONE");
    request.icon = result.counts.failed > 0 || result.stopped ? MessageIcon::Warning
                                                              : MessageIcon::Information;
    showMessageBox(request);
}

// The mailout of CurrentAccount with the window as its display. The window keeps
// handling events while the job runs (RunMailout waits in the event loop). When
// its errors dialog chose "Retry failed", a new run goes to the failed ones only.
void runWindowMailout(MainWindow& window,
                      MailoutOptions::Start start = MailoutOptions::Start::Resume) {
    MainWindowMailoutDisplay display(window);
    std::optional<std::string> destinations;
    MailoutResult result;
    do {
        WindowMailoutObserver observer(display);
        g_runningMailout = &observer;
        result = MailoutResult{};
        RunMailout(observer, start, std::move(destinations), &result);
        g_runningMailout = nullptr;
        destinations = display.takeRetryDestinations();
        start = MailoutOptions::Start::Fresh;
    } while (destinations);
    window.updateCommandStates();
    showMailoutResult(result);
}

std::string backupFilter() {
    return ProgramText("UI_BAKFILES") + " (*.pvb)|*.pvb";
}

std::optional<std::string> chosenPath(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    return path;
}

DataFilePaths dataFilePaths() {
    return DataFilePaths{settingsFilePath(), accountsFilePath(),
                         dataFolderPath() + "/" + kFieldStoreFileName};
}

void report(int result, const char* success, const char* failure) {
    if (result == kBackupCancelled || result == kBackupSaveFailed)
        return; // the failed save has told the user already
    inform(result == kBackupDone ? success : failure);
}

} // namespace

void sendMailoutCommand(MainWindow& window) {
    if (isBusy())
        return;
    window.storePage();
    Account* shown = currentAccount();
    if (shown == nullptr)
        return;
    Account& account = *shown;
    if (account.SelectedMessage < 0) {
        inform("ERR_SENDMSG3");
        window.selectTab(kMessagesTab);
        return;
    }
    const int message = window.messagePage()->messageIndexForRow(account.SelectedMessage);
    // The pre-flight check: its errors stop here, its counts and warnings go with
    // the question.
    const PreflightReport check =
        preflightAccount(account, message, mailoutOptions(programSettings()).fieldsPath);
    if (!check.ok()) {
        showMessageBox(check.text(), MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    const std::optional<JobSummary> interrupted =
        interruptedMailout(account, message, mailoutOptions(programSettings()).recordPath);
    if (!interrupted) {
        if (confirmed(check.text() + "\r\n\r\n" + sendQuestionText(account, message)))
            runWindowMailout(window, MailoutOptions::Start::Fresh);
        return;
    }
    // An interrupted mailout of this message to this list: resume it, or send to all.
    switch (showMessageBox(resumeQuestion(account, message, *interrupted))) {
    case MessageAnswer::Yes: runWindowMailout(window, MailoutOptions::Start::Resume); break;
    case MessageAnswer::No: runWindowMailout(window, MailoutOptions::Start::Fresh); break;
    default: break;
    }
}

void sendTestMailoutCommand(MainWindow& window) {
    if (isBusy())
        return;
    window.storePage();
    Account* shown = currentAccount();
    if (shown == nullptr)
        return;
    Account& account = *shown;
    if (account.SelectedMessage < 0 &&
        showMessageBox(ProgramText("ERR_TEST"), MessageButtons::OkCancel,
                       MessageIcon::Information) != MessageAnswer::Ok) {
        window.selectTab(kMessagesTab);
        return;
    }
    // The box takes no more than the field keeps: the address checked is the
    // address stored and used. It offers the last test address, else the sender's.
    constexpr std::size_t kLimit = decltype(account.TestAddress)::kMaxLength;
    const std::string_view offered =
        account.TestAddress.empty() ? account.FromAddr.view() : account.TestAddress.view();
    const std::string answer =
        inputBox(&window, ProgramText("MSG_TEST1"), ProgramText("DLG_TESTMAIL"),
                 offered.substr(0, codepage::cutLength(offered, kLimit)), int(kLimit));
    if (answer.empty())
        return;
    const std::optional<std::string> address = testAddressFromAnswer(answer);
    if (!address)
        return;
    account.TestAddress = *address; // the field keeps at most 63 characters
    account.TestPending = 1;
    runWindowMailout(window);
}

void stopMailoutCommand(MainWindow&) {
    if (g_runningMailout != nullptr)
        g_runningMailout->requestStop();
}

bool isMailoutRunning() {
    return g_runningMailout != nullptr;
}

void viewLogCommand(MainWindow& window) {
    const std::string path = programSettings().logFile.str();
    if (!path.empty() && fs::fileExists(path))
        openWithShellOrReport(&window, path);
}

void helpContentsCommand(MainWindow& window) {
    openHelpContents(&window);
}

bool updateCommand(MainWindow& window) {
    if (isBusy())
        return false;
    return runUpdateWizard(&window) == kUpdateEndsProgram;
}

void aboutCommand(MainWindow& window) {
    showAboutBox(&window, programAboutInfo());
}

void backupCommand(MainWindow& window) {
    if (isBusy())
        return;
    window.storePage();
    const std::string path =
        chooseFileToSave(&window, FileKind::Backup, ProgramText("UI_BACKUP2"), backupFilter());
    const int result = backupData(chosenPath(path), dataFilePaths(),
                                  [&window] { return window.saveEverything(); });
    report(result, "MSG_BACKUP", "ERR_BACKUP");
}

void restoreCommand(MainWindow& window) {
    if (isBusy())
        return;
    window.storePage();
    const std::string path =
        chooseFileToOpen(&window, FileKind::Backup, ProgramText("UI_RESTORE2"), backupFilter());
    // Restoring replaces every account: ask first, naming what comes back.
    const auto restoreWanted = [&path](std::uint32_t accounts) {
        const QDateTime written = QFileInfo(toQPath(path)).lastModified();
        std::string question =
            fillPlaceholder(ProgramText("MSG_RESTOREASK"), "date",
                            fromQString(QLocale::system().toString(written, QLocale::ShortFormat)));
        return confirmed(fillPlaceholder(std::move(question), "count", std::uint64_t(accounts)));
    };
    const int result = restoreBackup(
        chosenPath(path), dataFilePaths(), [&window] { window.loadAccounts(); },
        [&window] { return window.saveEverything(); }, restoreWanted);
    report(result, "MSG_RESTORE", "ERR_RESTORE");
}

} // namespace postvane
