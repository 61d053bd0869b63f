// The window's long commands through the real main window (offscreen): a stop in
// the middle of a mailout, a test mailout, a send without a message, a backup
// that stops when the accounts cannot be saved first, and a backup
// restored into an emptied data folder.
#include "window_test_support.h"

#include "data/busy_flag.h"
#include "data/settings.h"
#include "lang/program_text.h"
#include "platform/file_system.h"
#include "ui/dialog_texts.h"
#include "pages/message_page.h"
#include "unit/mail/mailout_fake_server.h"
#include "window/window_commands.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <map>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace postvane;
using namespace window_test;
using postvane::test::FakeSmtpServer;
using postvane::test::whenModalAppears;

namespace {

// Reads the whole file as raw bytes, so the accounts file can be compared byte for byte before and
// after a restore; a file that cannot be opened gives an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string addressList(int count) {
    std::string list;
    for (int index = 1; index <= count; ++index)
        list += (index > 1 ? "," : "") + ("reader" + std::to_string(index) + "@example.test");
    return list;
}

// Counts the commands of one connection that begin with `verb`; it matches a prefix, so "DATA"
// counts every DATA command whatever follows it.
std::size_t countVerb(const FakeSmtpServer::Connection& connection, const char* verb) {
    return std::size_t(
        std::count_if(connection.commands.begin(), connection.commands.end(),
                      [verb](const std::string& command) { return command.starts_with(verb); }));
}

// Grabs the widget as it is drawn and saves a PNG under the build folder's screenshots folder,
// creating the folder first; the result of the save is not checked.
void saveScreenshot(QWidget& widget, const char* name) {
    const QString folder = QStringLiteral(POSTVANE_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    widget.grab().save(folder + "/" + name + ".png");
}

// While it lives, nothing on the desktop can open a file: no handler for file
// addresses and no xdg-open on the program path.
class NoDesktopPrograms {
public:
    // PATH is saved before it is replaced with the empty temporary folder, so no program can be
    // found by name while the object lives; file addresses also lose their handler.
    NoDesktopPrograms() : m_savedPath(qgetenv("PATH")) {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        qputenv("PATH", m_empty.path().toLocal8Bit());
    }
    // Only PATH is put back here.
    ~NoDesktopPrograms() { qputenv("PATH", m_savedPath); }
    NoDesktopPrograms(const NoDesktopPrograms&) = delete;
    NoDesktopPrograms& operator=(const NoDesktopPrograms&) = delete;

private:
    // Declared before m_savedPath, so it exists when the constructor reads its path; it must
    // outlive the changed PATH so that PATH names a real, empty folder.
    QTemporaryDir m_empty;
    QByteArray m_savedPath;
};

// The English manual beside the program while it lives (made when missing).
class ManualBesideTheProgram {
public:
    ManualBesideTheProgram() : m_path(fs::joinPath(fs::programFolder(), "postvane.html")) {
        if (!fs::fileExists(m_path)) {
            std::ofstream(m_path) << "<html><body id=\"contents\"></body></html>";
            m_made = true;
        }
    }
    ~ManualBesideTheProgram() {
        if (m_made)
            std::filesystem::remove(m_path);
    }
    ManualBesideTheProgram(const ManualBesideTheProgram&) = delete;
    ManualBesideTheProgram& operator=(const ManualBesideTheProgram&) = delete;

private:
    std::string m_path;
    bool m_made = false;
};

} // namespace

// Each slot builds its own data folder, fake server and window as locals, so nothing carries over
// from one test to the next.
class WindowCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Stops a 400-address mailout partway, checks that only whole transactions went out, then
    // resumes it in a new window and checks that every address got exactly one message.
    void stopInTheMiddleEndsAfterWholeTransactions() {
        FakeSmtpServer server;
        CommandData data({readyAccount(server.serverText(), addressList(400))});
        auto window = openWindowOnAccountOne();
        const SystemTime lastSentBefore = AccountTable[1].Messages[0].LastSent;
        MessageBoxScript boxes; // the send question: OK

        // Once twenty messages have arrived, Stop is pressed on the toolbar.
        bool stopEnabled = false;
        // The timer polls the fake server every millisecond while the send runs; it can only fire
        // if the send keeps the event loop turning. It stops itself first, so Stop is pressed only
        // once.
        QTimer stopper;
        QObject::connect(&stopper, &QTimer::timeout, [&] {
            const auto connections = server.connections();
            if (connections.empty() || connections[0].messages.size() < 20)
                return;
            stopper.stop();
            saveScreenshot(*window, "mailout_in_progress"); // two status parts, progress
            QAction* stop = window->toolbarAction(kStopMailout);
            stopEnabled = stop != nullptr && stop->isEnabled();
            window->runCommand(kStopMailout);
        });
        stopper.start(1);
        // Returns only when the mailout has ended, whether by the stop or at its end.
        window->runCommand(kSendMailout);
        stopper.stop();

        QVERIFY(stopEnabled);
        QVERIFY(!isBusy());
        QVERIFY(!isMailoutRunning());
        const auto connections = server.connections();
        QCOMPARE(connections.size(), std::size_t(1));
        const auto& connection = connections[0];
        const std::size_t sent = connection.messages.size();
        // At least 20 because the stop came after the twentieth message, and fewer than 400
        // because the stop took effect before the end.
        QVERIFY(sent >= 20 && sent < 400);
        // One DATA per kept message: no message was left half sent when the stop took effect.
        QCOMPARE(countVerb(connection, "DATA"), sent); // every message begun was finished
        QCOMPARE(connection.commands.back(), std::string("QUIT"));
        // The session ends with RSET and then QUIT.
        QCOMPARE(connection.commands[connection.commands.size() - 2], std::string("RSET"));
        // A stop is reported as a stop, with the count, and not as an error.
        QCOMPARE(window->statusText(),
                 QString("The mailout was stopped. %1 of 400 sent, 0 failed, 0 deferred.").arg(sent));
        // A stopped mailout leaves the message's last-sent time as it was.
        QVERIFY(AccountTable[1].Messages[0].LastSent == lastSentBefore);
        QVERIFY(window->messagePage()->listView()->isEnabled());
        // The progress part of the status bar is gone again after the mailout.
        QCOMPARE(window->statusParts(), 1);

        // After a restart the send question offers to resume the remaining ones,
        // and resuming sends each of them exactly once.
        window.reset();
        // The new window loads the saved progress from the data folder; Yes answers the offer to
        // resume.
        window = openWindowOnAccountOne();
        boxes.answers = {MessageAnswer::Yes};
        const std::size_t askedBefore = boxes.asked.size();
        window->runCommand(kSendMailout);
        // The question, then the result at the end.
        QCOMPARE(boxes.asked.size(), askedBefore + 2);
        // The result counts every message, including those sent before the stop.
        QCOMPARE(boxes.asked.back(), std::string("400 of 400 sent, 0 failed, 0 deferred."));
        const std::string& question = boxes.asked[askedBefore];
        // For example, with sent = 23 the offer must read "23 of 400 were sent, 377 remain."
        const std::string offer = std::to_string(sent) + " of 400 were sent, " +
                                  std::to_string(400 - sent) + " remain.";
        QVERIFY2(question.find(offer) != std::string::npos, question.c_str());
        std::map<std::string, int> received;
        for (const auto& each : server.connections())
            for (const std::string& recipient : each.deliveredTo)
                ++received[recipient];
        // Counted over both connections: 400 different recipients, each checked below to have
        // received exactly one message.
        QCOMPARE(received.size(), std::size_t(400));
        for (const auto& [recipient, times] : received)
            QVERIFY2(times == 1, recipient.c_str());
        QCOMPARE(window->statusText(), QString("400 of 400 sent, 0 failed, 0 deferred."));
    }

    // With no message selected, the test mailout sends the built-in test message to the one typed
    // address, which is stored in lower case.
    void aTestMailoutGoesToTheTypedAddressOnly() {
        FakeSmtpServer server;
        Account record = readyAccount(server.serverText(), addressList(5));
        record.SelectedMessage = -1; // the built-in test message
        CommandData data({record});
        auto window = openWindowOnAccountOne();
        // The live table is set as well, so the command sees no selection whatever the window did
        // on opening.
        AccountTable[1].SelectedMessage = -1;
        MessageBoxScript boxes; // "no message selected": OK, send the default one

        // The handler runs when the address box opens; it replaces its text with a mixed-case
        // address and accepts it with Enter.
        whenModalAppears<QDialog>([](QDialog* box) {
            auto* edit = box->findChild<QLineEdit*>();
            QVERIFY(edit != nullptr);
            edit->selectAll();
            QTest::keyClicks(edit, "Tester@Example.TEST");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        window->runCommand(kTestMailout);

        // The question about the message, then the result.
        QCOMPARE(boxes.asked.size(), std::size_t(2));
        QCOMPARE(boxes.asked[0].rfind("No message was selected for the test mailout.", 0), 0u);
        QCOMPARE(boxes.asked[1], std::string("1 of 1 sent, 0 failed, 0 deferred."));
        const auto connections = server.connections();
        QCOMPARE(connections.size(), std::size_t(1));
        QCOMPARE(connections[0].messages.size(), std::size_t(1));
        QVERIFY(connections[0].messages[0].find("Subject: Test Message") != std::string::npos);
        const auto& commands = connections[0].commands;
        QVERIFY(std::find(commands.begin(), commands.end(), "RCPT TO:<tester@example.test>") !=
                commands.end());
        // The typed address is kept in lower case, and TestPending is 0 again once the test has
        // been sent.
        QCOMPARE(AccountTable[1].TestAddress.str(), std::string("tester@example.test"));
        QCOMPARE(AccountTable[1].TestPending, 0);
    }

    // SelectedMessage is a row of the sorted list: the message shown in that row goes
    // out, not the message stored at that position.
    void aSortedListSendsTheMessageOfTheSelectedRow() {
        FakeSmtpServer server;
        Account record = readyAccount(server.serverText(), addressList(1));
        record.Messages[0].Subject = "Alpha news";
        record.Messages.push_back(record.Messages[0]);
        record.Messages[1].Subject = "Zulu news";
        CommandData data({record});
        auto window = openWindowOnAccountOne();
        MessagePage* page = window->messagePage();
        // Each click on column 0 changes the sort; at most two clicks reach the order that shows
        // message 1 ("Zulu news") in row 0.
        for (int click = 0; click < 2 && page->messageIndexForRow(0) != 1; ++click)
            page->sortByColumn(0);
        QCOMPARE(page->messageIndexForRow(0), 1);
        page->listView()->selectRow(0);
        // Row 0 is selected, so SelectedMessage is 0, although the message shown in that row is
        // stored at position 1.
        QCOMPARE(AccountTable[1].SelectedMessage, 0);

        MessageBoxScript boxes; // the send question: OK
        window->runCommand(kSendMailout);

        const auto connections = server.connections();
        QCOMPARE(connections.size(), std::size_t(1));
        QCOMPARE(connections[0].messages.size(), std::size_t(1));
        QVERIFY(connections[0].messages[0].find("Subject: Zulu news") != std::string::npos);
    }

    // An address that fails the check ends the command at once: no message box, no connection, and
    // nothing pending.
    void anInvalidTestAddressSendsNothing() {
        FakeSmtpServer server;
        CommandData data({readyAccount(server.serverText(), addressList(5))});
        auto window = openWindowOnAccountOne();
        MessageBoxScript boxes;
        whenModalAppears<QDialog>([](QDialog* box) {
            auto* edit = box->findChild<QLineEdit*>();
            QVERIFY(edit != nullptr);
            edit->setText("not an address");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        window->runCommand(kTestMailout);
        QVERIFY(boxes.asked.empty());
        QVERIFY(server.connections().empty());
        QCOMPARE(AccountTable[1].TestPending, 0);
    }

    // The box takes no more than the field keeps: what was typed and checked is
    // the address the test goes to, never a cut of it.
    void aTestAddressIsLimitedInTheBoxNotCutAfterTheCheck() {
        FakeSmtpServer server;
        CommandData data({readyAccount(server.serverText(), addressList(5))});
        auto window = openWindowOnAccountOne();
        MessageBoxScript boxes;
        // 60 letters plus "@example.test" make 73 characters, more than the box is expected to
        // accept.
        const QString typed = QString(60, QChar('a')) + "@example.test"; // 73 characters
        QString accepted;
        int maximum = 0;
        whenModalAppears<QDialog>([&](QDialog* box) {
            auto* edit = box->findChild<QLineEdit*>();
            QVERIFY(edit != nullptr);
            maximum = edit->maxLength();
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            // Read before Enter, so `accepted` holds exactly what the length limit let through.
            accepted = edit->text();
            QTest::keyClick(edit, Qt::Key_Return);
        });
        window->runCommand(kTestMailout);

        QCOMPARE(maximum, int(decltype(Account::TestAddress)::kMaxLength));
        QCOMPARE(accepted.size(), maximum);
        // What the box held is no address (its domain was not typed in full) or
        // exactly the address used; a cut after the check sent elsewhere.
        const auto connections = server.connections();
        // If the cut text is no address, nothing was sent and these loops check nothing; otherwise
        // every RCPT TO must name the accepted text in lower case.
        for (const auto& connection : connections)
            for (const std::string& command : connection.commands)
                if (command.starts_with("RCPT TO:"))
                    QCOMPARE(QString::fromStdString(command),
                             "RCPT TO:<" + accepted.toLower() + ">");
        if (!connections.empty())
            QCOMPARE(QString::fromStdString(AccountTable[1].TestAddress.str()),
                     accepted.toLower());
    }

    // F1, the Help menu and the toolbar button all run this command; when nothing
    // can show the manual, the help opener's question about a viewer is asked.
    void helpThatNothingCanOpenAsksAboutAViewer() {
        // The manual is made before the desktop programs are hidden, and Cancel answers the
        // question about a viewer.
        CommandData data(sampleAccounts());
        auto window = openWindowOnAccountOne();
        ManualBesideTheProgram manual;
        NoDesktopPrograms nothing;
        QString text;
        whenModalAppears<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            box->button(QMessageBox::Cancel)->click();
        });
        window->runCommand(kHelpContents);
        QCOMPARE(text, QString::fromStdString(helpText(HelpText::MissingViewer)));
    }

    // The log file exists and is named in the program settings, but no program can open it, so a
    // box names the file.
    void aLogFileThatNothingCanOpenIsReported() {
        CommandData data(sampleAccounts());
        auto window = openWindowOnAccountOne();
        const std::string log = data.file("mailout.log");
        std::ofstream(log) << "a line\r\n";
        programSettings().logFile = log;
        NoDesktopPrograms nothing;
        QString text;
        whenModalAppears<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        window->runCommand(kViewLog);
        QVERIFY2(text.contains(QString::fromStdString(log)), qPrintable(text));
        QVERIFY2(text.startsWith("No program on this computer could open"), qPrintable(text));
    }

    // Port 9 of the local host stands for a server that is never reached: the check for a selected
    // message ends the command before any connection is made.
    void sendingWithoutAMessageShowsTheMessagesTab() {
        Account record = readyAccount("127.0.0.1:9", "a@one.test");
        record.SelectedMessage = -1;
        CommandData data({record});
        auto window = openWindowOnAccountOne();
        AccountTable[1].SelectedMessage = -1;
        window->selectTab(0);
        MessageBoxScript boxes;

        window->runCommand(kSendMailout);

        QCOMPARE(boxes.asked.size(), std::size_t(1));
        QCOMPARE(boxes.asked[0].rfind("You haven't selected a message to send", 0), 0u);
        // The window switches from the first tab to the Messages tab.
        QCOMPARE(window->selectedTab(), 1);
    }

    // The send question names the account and the message and ends with the warning against
    // unsolicited mail; Cancel means no connection is made.
    void cancellingTheQuestionSendsNothing() {
        FakeSmtpServer server;
        CommandData data({readyAccount(server.serverText(), addressList(3))});
        auto window = openWindowOnAccountOne();
        MessageBoxScript boxes;
        boxes.answers = {MessageAnswer::Cancel};

        window->runCommand(kSendMailout);

        QCOMPARE(boxes.asked.size(), std::size_t(1));
        const std::string& question = boxes.asked[0];
        QVERIFY(question.find("Account: Newsletter") != std::string::npos);
        QVERIFY(question.find("Message: Spring news") != std::string::npos);
        QVERIFY(question.ends_with("\r\n\r\nWARNING: This program must NOT be used to send "
                                   "unsolicited mail!"));
        QVERIFY(server.connections().empty());
    }

    // A backup is made, the accounts and settings files are deleted and the window is emptied,
    // then the backup is restored into that empty data folder.
    void aBackupRestoredIntoAnEmptiedFolderGivesTheSameAccountsFile() {
        CommandData data(sampleAccounts());
        auto window = openWindowOnAccountOne();
        const std::string backup = data.file("all.pvb");
        MessageBoxScript boxes;

        chooseFile(backup);
        window->runCommand(kBackup);
        QCOMPARE(boxes.asked.back(), std::string("Backup operation completed successfully."));
        const std::string accounts = readBytes(accountsFilePath());
        QVERIFY(!accounts.empty());

        std::filesystem::remove(accountsFilePath());
        std::filesystem::remove(settingsFilePath());
        // The table and the window are emptied too, so the restore has to load the accounts into
        // the open window itself.
        resetAccountTable();
        CurrentAccount = 0;
        window->refillAccountList();
        window->showAccount();

        chooseFile(backup);
        window->runCommand(kRestore);
        QCOMPARE(boxes.asked.back(), std::string("Restore operation completed successfully."));
        // The restored accounts file has the same bytes as the one that was backed up.
        QCOMPARE(readBytes(accountsFilePath()), accounts);
        // The restored accounts are in the open window at once.
        QCOMPARE(AccountTable.size(), sampleAccounts().size() + 1);
        QCOMPARE(AccountTable[2].Name.str(), sampleAccounts()[1].Name.str());
    }

    // A backup first saves the accounts; when that fails, it stops with a message and no backup
    // file is written.
    void aBackupStopsWhenTheAccountsCannotBeSaved() {
        CommandData data(sampleAccounts());
        auto window = openWindowOnAccountOne();
        const std::string backup = data.file("all.pvb");
        const std::string folder = std::filesystem::path(backup).parent_path().string();
        MessageBoxScript boxes;
        // A folder two levels below one that does not exist; the real folder is set again right
        // after the command, before the checks.
        setDataFolder(data.file("missing/deeper")); // nothing can be saved there
        chooseFile(backup);
        window->runCommand(kBackup);
        setDataFolder(folder);
        QCOMPARE(boxes.asked.size(), std::size_t(1));
        QVERIFY2(boxes.asked[0].find("could not be saved") != std::string::npos,
                 boxes.asked[0].c_str());
        // The failed save left no backup file behind.
        QVERIFY(!std::filesystem::exists(backup));
    }

    // A plain text file given the backup extension is refused, and the accounts file keeps its
    // bytes.
    void aFileThatIsNoBackupIsRefused() {
        CommandData data(sampleAccounts());
        auto window = openWindowOnAccountOne();
        const std::string accounts = readBytes(accountsFilePath());
        const std::string notBackup = data.file("letter.pvb");
        std::ofstream(notBackup) << "Dear reader";
        MessageBoxScript boxes;

        chooseFile(notBackup);
        window->runCommand(kRestore);
        QCOMPARE(boxes.asked.back().rfind("Restore from file failed.", 0), 0u);
        QCOMPARE(readBytes(accountsFilePath()), accounts);
    }

    // Both commands open a file dialog, so a handler is set before each run; a rejected dialog
    // shows no message box.
    void aCancelledFileDialogReportsNothing() {
        CommandData data(sampleAccounts());
        auto window = openWindowOnAccountOne();
        MessageBoxScript boxes;
        for (const int command : {int(kBackup), int(kRestore)}) {
            whenModalAppears<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
            window->runCommand(command);
        }
        QVERIFY(boxes.asked.empty());
    }
};

// Creates the application and runs every private slot of WindowCommandsTest in order.
QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
