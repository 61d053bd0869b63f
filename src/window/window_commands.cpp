#include "window/window_commands.h"

#include "data/account_state.h"
#include "data/account_table.h"
#include "data/backup_file.h"
#include "data/busy_flag.h"
#include "data/settings.h"
#include "lang/language_choice.h"
#include "lang/program_text.h"
#include "mail/mailout_job.h"
#include "mail/mailout_options.h"
#include "mail/mailout_text.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "ui/about_box.h"
#include "ui/file_dialogs.h"
#include "ui/gui_text.h"
#include "ui/help_opener.h"
#include "ui/input_box.h"
#include "ui/observer_marshal.h"
#include "ui/shell_open.h"
#include "ui/update_wizard.h"
#include "window/mailout_window_display.h"
#include "window/main_window.h"
#include "window/window_geometry.h"

#include <QUrl>

#include <algorithm>
#include <cctype>

namespace postvane {
namespace {

constexpr int kMessagesTab = 1;
constexpr int kLastTab = 2;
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

Account& currentAccount() {
    return AccountTable[std::size_t(CurrentAccount)];
}

bool hasCurrentAccount() {
    return CurrentAccount >= 0 && std::size_t(CurrentAccount) < AccountTable.size();
}

std::string selectedSubject(const Account& account) {
    const int index = account.SelectedMessage;
    if (index < 0 || std::size_t(index) >= account.Messages.size())
        return {};
    return account.Messages[std::size_t(index)].Subject.str();
}

std::string sendQuestion(const Account& account) {
    std::string question =
        fillPlaceholder(ProgramText("MSG_SENDASK"), "account", account.Name.view());
    question = fillPlaceholder(std::move(question), "subject", selectedSubject(account));
    return question + "\r\n\r\n" + ProgramText("MSG_WARNING");
}

MessageBoxRequest resumeQuestion(const Account& account, const JobSummary& interrupted) {
    std::string text = fillPlaceholder(ProgramText("MSG_SENDRESUMEASK"), "account",
                                       account.Name.view());
    text = fillPlaceholder(std::move(text), "subject", selectedSubject(account));
    text = fillPlaceholder(std::move(text), "sent", interrupted.counts.accepted);
    text = fillPlaceholder(std::move(text), "count", interrupted.counts.total);
    text = fillPlaceholder(std::move(text), "remaining", interrupted.counts.remaining());
    MessageBoxRequest request;
    request.text = std::move(text);
    request.buttons = MessageButtons::YesNoCancel;
    request.icon = MessageIcon::Question;
    request.buttonTexts = {
        fillPlaceholder(ProgramText("UI_SENDRESUME"), "remaining", interrupted.counts.remaining()),
        ProgramText("UI_SENDALL"), ProgramText("UI_CANCEL")};
    return request;
}

// The mailout of CurrentAccount with the window as its display. The window keeps
// handling events while the job runs (RunMailout waits in the event loop).
void runWindowMailout(MainWindow& window,
                      MailoutOptions::Start start = MailoutOptions::Start::Resume) {
    MainWindowMailoutDisplay display(window);
    WindowMailoutObserver observer(display);
    g_runningMailout = &observer;
    RunMailout(observer, start);
    g_runningMailout = nullptr;
    window.updateCommandStates();
}

std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The manual in the current language ("postvane_<code>.html") when there is one
// beside the program, else the English manual.
std::string manualPath() {
    const std::string code = currentLanguageCode();
    const bool lettersOnly = !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0;
    });
    if (lettersOnly) {
        const std::string translated =
            fs::joinPath(fs::programFolder(), "postvane_" + lowerCased(code) + ".html");
        if (fs::fileExists(translated))
            return translated;
    }
    return helpManualPath();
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
    return DataFilePaths{settingsFilePath(), accountsFilePath()};
}

// Shows the data of the restored accounts file at once, as after a start.
void reloadAccounts(MainWindow& window) {
    const auto refill = [&window] { runOnGuiThread([&window] { window.refillAccountList(); }); };
    const int tab = loadAccountState(refill, kLastTab);
    window.selectTab(tab);
    window.showAccount();
    window.setStatusText(QString());
}

void report(int result, const char* success, const char* failure) {
    if (result == kBackupCancelled)
        return;
    inform(result == kBackupDone ? success : failure);
}

} // namespace

void sendMailoutCommand(MainWindow& window) {
    if (isBusy())
        return;
    window.storePage();
    if (!hasCurrentAccount())
        return;
    Account& account = currentAccount();
    if (account.SelectedMessage < 0) {
        inform("ERR_SENDMSG3");
        window.selectTab(kMessagesTab);
        return;
    }
    MainWindowMailoutDisplay display(window);
    const std::optional<JobSummary> interrupted =
        interruptedMailout(account, display.messageIndexForRow(account.SelectedMessage),
                           mailoutOptions(programSettings()).recordPath);
    if (!interrupted) {
        if (confirmed(sendQuestion(account)))
            runWindowMailout(window, MailoutOptions::Start::Fresh);
        return;
    }
    // An interrupted mailout of this message to this list: resume it, or send to all.
    switch (showMessageBox(resumeQuestion(account, *interrupted))) {
    case MessageAnswer::Yes: runWindowMailout(window, MailoutOptions::Start::Resume); break;
    case MessageAnswer::No: runWindowMailout(window, MailoutOptions::Start::Fresh); break;
    default: break;
    }
}

void sendTestMailoutCommand(MainWindow& window) {
    if (isBusy())
        return;
    window.storePage();
    if (!hasCurrentAccount())
        return;
    Account& account = currentAccount();
    if (account.SelectedMessage < 0 &&
        showMessageBox(ProgramText("ERR_TEST"), MessageButtons::OkCancel,
                       MessageIcon::Information) != MessageAnswer::Ok) {
        window.selectTab(kMessagesTab);
        return;
    }
    const std::string answer = inputBox(&window, ProgramText("MSG_TEST1"),
                                        ProgramText("DLG_TESTMAIL"), account.TestAddress.view(), 0);
    if (answer.empty())
        return;
    const std::string address = lowerCased(answer);
    if (!IsValidEmailAddress(address))
        return;
    account.TestAddress = address; // the field keeps at most 63 characters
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

void viewLogCommand(MainWindow&) {
    const std::string path = programSettings().logFile.str();
    if (!path.empty() && fs::fileExists(path))
        openWithShell(path);
}

void helpContentsCommand(MainWindow& window) {
    const std::string path = manualPath();
    if (!fs::fileExists(path)) {
        openHelp(&window, path); // reports the missing manual
        return;
    }
    QUrl url = QUrl::fromLocalFile(toQString(path));
    url.setFragment(QStringLiteral("contents"));
    openWithShell(fromQString(url.toString(QUrl::FullyEncoded)));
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
    const std::string path = saveFileDialog(&window, "", ProgramText("UI_BACKUP2"), backupFilter());
    const int result = backupData(chosenPath(path), dataFilePaths(), [&window] {
        saveAllData(window.selectedTab(), placementOf(window));
    });
    report(result, "MSG_BACKUP", "ERR_BACKUP");
}

void restoreCommand(MainWindow& window) {
    if (isBusy())
        return;
    window.storePage();
    const std::string path =
        openFileDialog(&window, "", ProgramText("UI_RESTORE2"), backupFilter());
    const int result =
        restoreBackup(chosenPath(path), dataFilePaths(), [&window] { reloadAccounts(window); });
    report(result, "MSG_RESTORE", "ERR_RESTORE");
}

} // namespace postvane
