// The window side of the window mailout integration test: the real main window
// (offscreen) sends the message of an account to the addresses the test script
// gives (POSTVANE_TEST_ADDRESSES) over the server it started
// (POSTVANE_TEST_SERVER), which refuses POSTVANE_TEST_REFUSED. Checked here:
// the question, the status bar in two parts with the progress from 0 to 100,
// the controls disabled while sending and enabled again, the errors dialog with
// exactly the refused addresses, and the message's new last-sent time. The
// account's unsubscribe options come back from the data folder with it, and the
// script checks that every message carries them.
#include "widget/window/window_test_support.h"

#include "data/busy_flag.h"
#include "pages/address_page.h"
#include "pages/message_page.h"
#include "window/account_list.h"
#include "window/main_window.h"

#include <QTableView>
#include <QTimer>

using namespace postvane;

namespace {

std::string environment(const char* name) {
    const QByteArray value = qgetenv(name);
    return std::string(value.constData(), std::size_t(value.size()));
}

// What the window shows while the job runs, sampled from its event loop.
struct Samples {
    std::vector<int> progress;
    bool controlsDisabled = false;
    bool twoParts = false;
};

void sample(MainWindow& window, Samples& samples) {
    if (!isBusy() || window.statusParts() != 2)
        return;
    samples.twoParts = true;
    if (!window.accountList()->isEnabled() && !window.toolbarAction(kSendMailout)->isEnabled())
        samples.controlsDisabled = true;
    const int percent = window.statusProgress();
    if (samples.progress.empty() || samples.progress.back() != percent)
        samples.progress.push_back(percent);
}

} // namespace

class WindowMailoutDriver : public QObject {
    Q_OBJECT

private slots:
    void mailoutOfTheGivenList() {
        const std::string server = environment("POSTVANE_TEST_SERVER");
        if (server.empty())
            QSKIP("run by window_mailout_test.mjs, which starts the server");
        Account ready = window_test::readyAccount(server, environment("POSTVANE_TEST_ADDRESSES"));
        ready.Mailing.UnsubscribeUrl = environment("POSTVANE_TEST_UNSUBSCRIBE_URL");
        ready.Mailing.UnsubscribeMail = environment("POSTVANE_TEST_UNSUBSCRIBE_MAIL");
        window_test::CommandData data({ready});
        auto shown = window_test::openWindowOnAccountOne();
        MainWindow& window = *shown;
        QCOMPARE(AccountTable[1].Mailing, ready.Mailing);
        window_test::MessageBoxScript boxes; // the send question: OK

        Samples samples;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] { sample(window, samples); });
        QString errors;
        bool logButton = false;
        sampler.start(0);
        window_test::closeNextErrorsDialog(errors, logButton);
        window.runCommand(kSendMailout);
        sampler.stop();

        // The question, then the result with the counts (after the errors dialog).
        QCOMPARE(boxes.asked.size(), std::size_t(2));
        QVERIFY2(boxes.asked[1].find(" sent, ") != std::string::npos, boxes.asked[1].c_str());
        QVERIFY(samples.twoParts);
        QVERIFY(samples.controlsDisabled);
        QVERIFY(!samples.progress.empty());
        QCOMPARE(samples.progress.front(), 0);
        QCOMPARE(samples.progress.back(), 100);
        QVERIFY(window.accountList()->isEnabled());
        QVERIFY(window.toolbarAction(kSendMailout)->isEnabled());

        const QStringList refused =
            QString::fromStdString(environment("POSTVANE_TEST_REFUSED")).split(',');
        const QStringList lines = errors.split('\n', Qt::SkipEmptyParts);
        // The heading, one line per error, then the record's failed recipients.
        QCOMPARE(lines.size(), 2 + 2 * refused.size());
        for (const QString& line : lines.mid(1, refused.size()))
            QVERIFY2(line.startsWith("RCPT TO error: 550"), qPrintable(line));
        QCOMPARE(lines[1 + refused.size()], QString("Failed recipients and the server's replies:"));
        for (int index = 0; index < refused.size(); ++index)
            QVERIFY2(lines[2 + refused.size() + index].startsWith(refused[index] + ": 550"),
                     qPrintable(lines[2 + refused.size() + index]));
        QVERIFY(logButton);
        QVERIFY(!AccountTable[1].Messages[0].LastSent.isZero());
        QVERIFY(AccountTable[1].ErrorText.empty());
    }
};

QTEST_MAIN(WindowMailoutDriver)
#include "window_mailout_driver.moc"
