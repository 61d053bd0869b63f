// The window's long commands through the real main window (offscreen): a stop in
// the middle of a mailout, a test mailout, a send without a message, and a backup
// restored into an emptied data folder.
#include "window_test_support.h"

#include "data/busy_flag.h"
#include "pages/message_page.h"
#include "unit/mail/mailout_fake_server.h"
#include "window/window_commands.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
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

std::size_t countVerb(const FakeSmtpServer::Connection& connection, const char* verb) {
    return std::size_t(
        std::count_if(connection.commands.begin(), connection.commands.end(),
                      [verb](const std::string& command) { return command.starts_with(verb); }));
}

void saveScreenshot(QWidget& widget, const char* name) {
    const QString folder = QStringLiteral(POSTVANE_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    widget.grab().save(folder + "/" + name + ".png");
}

} // namespace

class WindowCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void stopInTheMiddleEndsAfterWholeTransactions() {
        FakeSmtpServer server;
        CommandData data({readyAccount(server.serverText(), addressList(400))});
        auto window = openWindowOnAccountOne();
        const SystemTime lastSentBefore = AccountTable[1].Messages[0].LastSent;
        MessageBoxScript boxes; // the send question: OK

        // Once twenty messages have arrived, Stop is pressed on the toolbar.
        bool stopEnabled = false;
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
        window->runCommand(kSendMailout);
        stopper.stop();

        QVERIFY(stopEnabled);
        QVERIFY(!isBusy());
        QVERIFY(!isMailoutRunning());
        const auto connections = server.connections();
        QCOMPARE(connections.size(), std::size_t(1));
        const auto& connection = connections[0];
        const std::size_t sent = connection.messages.size();
        QVERIFY(sent >= 20 && sent < 400);
        QCOMPARE(countVerb(connection, "DATA"), sent); // every message begun was finished
        QCOMPARE(connection.commands.back(), std::string("QUIT"));
        QCOMPARE(connection.commands[connection.commands.size() - 2], std::string("RSET"));
        // A stop is reported as a stop, with the count, and not as an error.
        QCOMPARE(window->statusText(),
                 QString("The mailout was stopped. %1 of 400 sent, 0 failed, 0 deferred.").arg(sent));
        QVERIFY(AccountTable[1].Messages[0].LastSent == lastSentBefore);
        QVERIFY(window->messagePage()->listView()->isEnabled());
        QCOMPARE(window->statusParts(), 1);

        // After a restart the send question offers to resume the remaining ones,
        // and resuming sends each of them exactly once.
        window.reset();
        window = openWindowOnAccountOne();
        boxes.answers = {MessageAnswer::Yes};
        window->runCommand(kSendMailout);
        const std::string& question = boxes.asked.back();
        const std::string offer = std::to_string(sent) + " of 400 were sent, " +
                                  std::to_string(400 - sent) + " remain.";
        QVERIFY2(question.find(offer) != std::string::npos, question.c_str());
        std::map<std::string, int> received;
        for (const auto& each : server.connections())
            for (const std::string& recipient : each.deliveredTo)
                ++received[recipient];
        QCOMPARE(received.size(), std::size_t(400));
        for (const auto& [recipient, times] : received)
            QVERIFY2(times == 1, recipient.c_str());
        QCOMPARE(window->statusText(), QString("400 of 400 sent, 0 failed, 0 deferred."));
    }

    void aTestMailoutGoesToTheTypedAddressOnly() {
        FakeSmtpServer server;
        Account record = readyAccount(server.serverText(), addressList(5));
        record.SelectedMessage = -1; // the built-in test message
        CommandData data({record});
        auto window = openWindowOnAccountOne();
        AccountTable[1].SelectedMessage = -1;
        MessageBoxScript boxes; // "no message selected": OK, send the default one

        whenModalAppears<QDialog>([](QDialog* box) {
            auto* edit = box->findChild<QLineEdit*>();
            QVERIFY(edit != nullptr);
            edit->selectAll();
            QTest::keyClicks(edit, "Tester@Example.TEST");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        window->runCommand(kTestMailout);

        QCOMPARE(boxes.asked.size(), std::size_t(1));
        QCOMPARE(boxes.asked[0].rfind("No message was selected for the test mailout.", 0), 0u);
        const auto connections = server.connections();
        QCOMPARE(connections.size(), std::size_t(1));
        QCOMPARE(connections[0].messages.size(), std::size_t(1));
        QVERIFY(connections[0].messages[0].find("Subject: Test Message") != std::string::npos);
        const auto& commands = connections[0].commands;
        QVERIFY(std::find(commands.begin(), commands.end(), "RCPT TO: <tester@example.test>") !=
                commands.end());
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
        for (int click = 0; click < 2 && page->messageIndexForRow(0) != 1; ++click)
            page->sortByColumn(0);
        QCOMPARE(page->messageIndexForRow(0), 1);
        page->listView()->selectRow(0);
        QCOMPARE(AccountTable[1].SelectedMessage, 0);

        MessageBoxScript boxes; // the send question: OK
        window->runCommand(kSendMailout);

        const auto connections = server.connections();
        QCOMPARE(connections.size(), std::size_t(1));
        QCOMPARE(connections[0].messages.size(), std::size_t(1));
        QVERIFY(connections[0].messages[0].find("Subject: Zulu news") != std::string::npos);
    }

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
        QCOMPARE(window->selectedTab(), 1);
    }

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
        resetAccountTable();
        CurrentAccount = 0;
        window->refillAccountList();
        window->showAccount();

        chooseFile(backup);
        window->runCommand(kRestore);
        QCOMPARE(boxes.asked.back(), std::string("Restore operation completed successfully."));
        QCOMPARE(readBytes(accountsFilePath()), accounts);
        // The restored accounts are in the open window at once.
        QCOMPARE(AccountTable.size(), sampleAccounts().size() + 1);
        QCOMPARE(AccountTable[2].Name.str(), sampleAccounts()[1].Name.str());
    }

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

QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
