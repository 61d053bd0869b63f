// The mailout record through the real main window (offscreen): a mailout stopped
// after 43 of 500, a restart, the send question offering the remaining 457, the
// errors dialog's "Save as CSV..." and "Retry failed", the message list's last
// outcome and Tools > Mailout history with its export.
#include "window_test_support.h"

#include "data/busy_flag.h"
#include "data/settings.h"
#include "mail/mailout_history.h"
#include "mail/mailout_options.h"
#include "pages/message_list_model.h"
#include "pages/message_page.h"
#include "ui/mailout_history_dialog.h"
#include "unit/mail/mailout_fake_server.h"
#include "window/window_commands.h"

#include <QTableView>
#include <QTableWidget>

#include <fstream>
#include <iterator>

using namespace postvane;
using namespace window_test;
using postvane::test::FakeSmtpServer;
using postvane::test::whenModalAppears;

namespace {

std::string addressList(int count) {
    std::string list;
    for (int index = 1; index <= count; ++index)
        list += (index > 1 ? "," : "") + ("reader" + std::to_string(index) + "@example.test");
    return list;
}

std::vector<std::string> csvLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::size_t countStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.starts_with(prefix);
    }));
}

const char* const kRefused[] = {"reader100@example.test", "reader300@example.test"};

} // namespace

class MailoutRecordWindowTest : public QObject {
    Q_OBJECT

private slots:
    void stoppedResumedRetriedAndExported() {
        // Stop is pressed the moment the server has answered the 43rd message's
        // "." (the stop request may come from any thread), so the job stops after
        // exactly 43 transactions; the server then hangs up.
        MainWindow* shownWindow = nullptr;
        FakeSmtpServer::Behaviour behaviour;
        behaviour.refusedRecipients = {kRefused[0], kRefused[1]};
        behaviour.killStep = FakeSmtpServer::Behaviour::KillStep::AfterReply;
        behaviour.killMessage = 43;
        behaviour.onKill = [&shownWindow] { stopMailoutCommand(*shownWindow); };
        FakeSmtpServer server(behaviour);
        CommandData data({readyAccount(server.serverText(), addressList(500))});
        auto window = openWindowOnAccountOne();
        shownWindow = window.get();
        MessageBoxScript boxes; // the send question: OK
        window->runCommand(kSendMailout);
        QCOMPARE(window->statusText(),
                 QString("The mailout was stopped. 43 of 500 sent, 0 failed, 0 deferred."));

        // A restart: the question offers the 457 that remain.
        window.reset();
        window = openWindowOnAccountOne();
        shownWindow = window.get();
        boxes.answers = {MessageAnswer::Yes};
        const std::string csvPath = data.file("mailout.csv");
        QString errors;
        bool retryEnabled = false;
        QString retryErrors;
        whenModalAppears<SendErrorsDialog>([&](SendErrorsDialog* dialog) {
            errors = dialog->errorBox()->toPlainText();
            retryEnabled = dialog->retryButton()->isEnabled();
            chooseFile(csvPath);
            QTest::mouseClick(dialog->saveCsvButton(), Qt::LeftButton);
            // The retry's own errors dialog is closed as it comes.
            whenModalAppears<SendErrorsDialog>([&](SendErrorsDialog* second) {
                retryErrors = second->errorBox()->toPlainText();
                QTest::mouseClick(second->closeButton(), Qt::LeftButton);
            });
            QTest::mouseClick(dialog->retryButton(), Qt::LeftButton);
        });
        window->runCommand(kSendMailout);
        QVERIFY(!isBusy());

        // The first send's question, its result box (stopped), the resume question
        // and, after the errors dialog, the result of the retry it chose.
        QCOMPARE(boxes.asked.size(), std::size_t(4));
        QVERIFY2(boxes.asked[1].starts_with("The mailout was stopped. 43 of 500 sent"),
                 boxes.asked[1].c_str());
        QVERIFY2(boxes.asked[2].find("43 of 500 were sent, 457 remain.") != std::string::npos,
                 boxes.asked[2].c_str());
        QVERIFY2(boxes.asked[3].starts_with("0 of 2 sent, 2 failed"), boxes.asked[3].c_str());
        QVERIFY(retryEnabled);
        QCOMPARE(errors.count("RCPT TO error: 550 no such user here."), 2);
        for (const char* refused : kRefused)
            QVERIFY2(errors.contains(QString(refused) + ": 550 no such user here"),
                     qPrintable(errors));

        // The CSV of the resumed job: every one of the 500 recipients.
        const std::vector<std::string> lines = csvLines(csvPath);
        QCOMPARE(lines.size(), std::size_t(501));
        QCOMPARE(lines[0], std::string("address,state,reply,queue id"));
        QCOMPARE(countStarting(lines, "reader"), std::size_t(500));
        QCOMPARE(countStarting(lines, std::string(kRefused[0]) + ",failed,"), std::size_t(1));

        // "Retry failed" was a new run to the two failed ones only.
        const auto connections = server.connections();
        std::vector<std::string> retried;
        for (const std::string& command : connections.back().commands)
            if (command.starts_with("RCPT TO:"))
                retried.push_back(command);
        QCOMPARE(retried, (std::vector<std::string>{std::string("RCPT TO:<") + kRefused[0] + ">",
                                                    std::string("RCPT TO:<") + kRefused[1] + ">"}));
        QVERIFY(!retryErrors.isEmpty());
        QCOMPARE(window->statusText().left(30), QString("0 of 2 sent, 2 failed, 0 defer"));

        // The message list shows the newest mailout of the message to the whole list,
        // not the retry to the two failed ones.
        window->messagePage()->reloadView();
        auto* model = qobject_cast<MessageListModel*>(window->messagePage()->listView()->model());
        QVERIFY(model != nullptr);
        QCOMPARE(model->data(model->index(0, 4)).toString(), QString("Sent 498 of 500"));
        QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QString("Last Mailout"));

        // Tools > Mailout history: both runs, newest first, and the export.
        const std::string historyCsv = data.file("history.csv");
        int rows = 0;
        QStringList firstRow;
        QStringList secondRow;
        whenModalAppears<MailoutHistoryDialog>([&](MailoutHistoryDialog* dialog) {
            QTableWidget* table = dialog->table();
            rows = table->rowCount();
            for (int column = 0; column < table->columnCount(); ++column) {
                firstRow << table->item(0, column)->text();
                secondRow << table->item(1, column)->text();
            }
            table->selectRow(1);
            chooseFile(historyCsv);
            QTest::mouseClick(dialog->exportButton(), Qt::LeftButton);
            QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        });
        window->runCommand(kMailoutHistory);
        QCOMPARE(rows, 2);
        QCOMPARE(firstRow.mid(3), (QStringList{"0", "2", "0", "2"}));
        QCOMPARE(secondRow[0], QString("Newsletter"));
        QCOMPARE(secondRow[1], QString("Spring news"));
        QCOMPARE(secondRow.mid(3), (QStringList{"498", "2", "0", "500"}));
        QCOMPARE(csvLines(historyCsv), lines);
    }

    void anEmptyHistoryOffersNoExport() {
        CommandData data({readyAccount("127.0.0.1:1", "a@example.test")});
        MailoutHistoryDialog dialog(nullptr, mailoutOptions(programSettings()).recordPath);
        QCOMPARE(dialog.table()->rowCount(), 0);
        QVERIFY(!dialog.exportButton()->isEnabled());
        QCOMPARE(dialog.jobOfRow(0), std::int64_t(0));
    }
};

QTEST_MAIN(MailoutRecordWindowTest)
#include "mailout_record_window_test.moc"
