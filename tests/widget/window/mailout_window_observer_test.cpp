// The window's mailout observer: texts and progress from the worker reach the
// display coalesced and in order, the blocking calls never overtake them, a stop
// request reaches the job, and a whole mailout run through it leaves the event
// loop running the whole time.
#include "window/mailout_window_observer.h"

#include "data/account_table.h"
#include "data/busy_flag.h"
#include "data/settings.h"
#include "mail/mailout_job.h"
#include "ui/event_hooks.h"
#include "unit/mail/mailout_fake_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

using namespace postvane;

namespace {

// What the window would have been told, each call checked to come on the GUI thread.
class RecordingDisplay : public MailoutDisplay {
public:
    void setStatusText(const QString& text) override { note("text " + text); }
    void setStatusParts(int parts) override { note(QString("parts %1").arg(parts)); }
    void setStatusProgress(int percent) override {
        percents.push_back(percent);
        note(QString("progress %1").arg(percent));
    }
    void setMailoutRunning(bool running) override { note(running ? "running" : "idle"); }
    void redrawMessageList() override { note("redraw"); }
    void showErrors(const std::string& errorText, std::int64_t) override {
        errors.push_back(errorText);
        note("errors");
    }

    QStringList events;
    std::vector<int> percents;
    std::vector<std::string> errors;
    bool offGuiThread = false;

private:
    void note(const QString& event) {
        offGuiThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        events.push_back(event);
    }
};

// Runs `work` on a thread of its own while this thread keeps handling events.
void onWorker(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    worker.join();
    QCoreApplication::processEvents();
}

} // namespace

class MailoutWindowObserverTest : public QObject {
    Q_OBJECT

private slots:
    void manyTextsWhileTheWindowIsBusyMakeOneQueuedCall() {
        RecordingDisplay display;
        WindowMailoutObserver observer(display);
        // The GUI thread handles no events while the worker reports.
        std::thread worker([&observer] {
            for (int index = 1; index <= 1000; ++index) {
                observer.showStatusText("Sending " + std::to_string(index));
                observer.showProgress(index / 10);
            }
        });
        worker.join();
        QCOMPARE(observer.postedUpdates(), std::size_t(1));
        QCoreApplication::processEvents();
        QCOMPARE(display.events, QStringList({"text Sending 1000", "progress 100"}));
    }

    void anUnchangedPercentagePostsNothing() {
        RecordingDisplay display;
        WindowMailoutObserver observer(display);
        onWorker([&observer] {
            observer.showProgress(40);
            observer.showProgress(40);
        });
        const std::size_t posted = observer.postedUpdates();
        onWorker([&observer] { observer.showProgress(40); });
        QCOMPARE(observer.postedUpdates(), posted);
        QCOMPARE(display.percents, std::vector<int>({40}));
    }

    void blockingCallsComeAfterTheTextsBeforeThem() {
        RecordingDisplay display;
        WindowMailoutObserver observer(display);
        onWorker([&observer] {
            observer.setStatusParts(2);
            observer.setMailoutControlsEnabled(false);
            observer.showStatusText("Sending to 'a@one.test' (1 of 1 messages)...");
            observer.showProgress(100);
            observer.setMailoutControlsEnabled(true);
            observer.redrawMessageList();
            observer.setStatusParts(1);
        });
        QVERIFY(!display.offGuiThread);
        QCOMPARE(display.events, QStringList({"parts 2", "running",
                                              "text Sending to 'a@one.test' (1 of 1 messages)...",
                                              "progress 100", "idle", "redraw", "parts 1"}));
    }

    void aStopRequestReachesTheJob() {
        RecordingDisplay display;
        WindowMailoutObserver observer(display);
        QVERIFY(!observer.stopRequested());
        observer.requestStop();
        bool seen = false;
        onWorker([&] { seen = observer.stopRequested(); });
        QVERIFY(seen);
    }

    // A whole mailout through the observer: the worker really runs beside the
    // event loop, and the loop keeps turning while it does.
    void aMailoutLeavesTheEventLoopRunning() {
        installWaitHooks();
        test::FakeSmtpServer::Behaviour behaviour;
        behaviour.refusedRecipients = {"r1@x.test", "r2@x.test", "r3@x.test"};
        test::FakeSmtpServer server(behaviour);
        std::string addresses;
        for (int index = 1; index <= 300; ++index)
            addresses += "a" + std::to_string(index) + "@x.test,";
        addresses += "r1@x.test,r2@x.test,r3@x.test";

        AccountTable.assign(2, Account{});
        CurrentAccount = 1;
        Account& account = AccountTable[1];
        account.Name = "Newsletter";
        account.Server = server.serverText();
        account.FromAddr = "ann@example.org";
        account.Addresses = addresses;
        MailMessage message;
        message.Subject = "News";
        message.ContentType = "text/plain";
        message.CharacterSet = "ISO-8859-1";
        for (int line = 0; line < 40; ++line)
            message.Body += "A line of the body of the message.\r\n";
        account.Messages.push_back(message);
        account.SelectedMessage = 0;
        programSettings().ignoreErrors = 1;

        RecordingDisplay display;
        WindowMailoutObserver observer(display);
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(1);
        QCOMPARE(RunMailout(observer), 0);
        ticker.stop();

        QVERIFY(!isBusy());
        QVERIFY(!display.offGuiThread);
        QVERIFY2(ticks > 0, "the event loop ran while the job was sending");
        QCOMPARE(display.percents.front(), 0);
        QCOMPARE(display.percents.back(), 100);
        QVERIFY(std::is_sorted(display.percents.begin(), display.percents.end()));
        QCOMPARE(display.errors.size(), std::size_t(1));
        QVERIFY(AccountTable[1].ErrorText.empty()); // freed after the dialog
        const QStringList lines = QString::fromStdString(display.errors[0]).split("\r\n");
        QCOMPARE(lines.size(), 2 + 3);
        QCOMPARE(display.events.back(), QString("errors"));
        QCOMPARE(display.events[display.events.size() - 2],
                 QString("text 300 of 303 sent, 3 failed, 0 deferred. 3 error(s) occurred "
                         "whilst performing the mailout."));
        QVERIFY(display.events.indexOf("idle") > display.events.indexOf("running"));
        // At most one queued call per status text and per new percentage - never
        // one per content line (there are 303 x 40 of them).
        QVERIFY(observer.postedUpdates() <= 310 + 101);
        AccountTable.assign(1, Account{});
        CurrentAccount = 0;
    }
};

QTEST_MAIN(MailoutWindowObserverTest)
#include "mailout_window_observer_test.moc"
