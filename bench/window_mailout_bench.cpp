// A 10,000-address mailout to a server on 127.0.0.1, once as command mode runs
// it (no window) and once as the main window runs it (the worker reporting to a
// real status bar through the window's observer, the GUI thread waiting in the
// event loop). Reports messages per second for both, and for the window run the
// worst delay of a 5 ms timer on the GUI thread beyond its interval.
#include "data/account_table.h"
#include "data/busy_flag.h"
#include "data/settings.h"
#include "mail/mailout_job.h"
#include "mail/mailout_observer.h"
#include "mail/mailout_options.h"
#include "ui/event_hooks.h"
#include "ui/gui_text.h"
#include "unit/mail/mailout_fake_server.h"
#include "window/mailout_window_observer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace postvane {
namespace {

constexpr int kAddresses = 10000;

void prepareAccount(const std::string& server) {
    AccountTable.assign(2, Account{});
    CurrentAccount = 1;
    Account& account = AccountTable[1];
    account.Name = "Newsletter";
    account.Server = server;
    account.FromAddr = "ann@example.org";
    std::string addresses;
    for (int index = 1; index <= kAddresses; ++index)
        addresses += (index > 1 ? "," : "") + ("reader" + std::to_string(index) + "@example.test");
    account.Addresses = addresses;
    MailMessage message;
    message.Subject = "Spring news";
    message.ContentType = "text/plain";
    message.CharacterSet = "ISO-8859-1";
    for (int line = 0; line < 60; ++line)
        message.Body += "A line of the spring newsletter, long enough to look like prose.\r\n";
    account.Messages.push_back(message);
    account.SelectedMessage = 0;
}

// A status bar as the main window has one: the text part and the progress part.
class StatusBarDisplay : public MailoutDisplay {
public:
    StatusBarDisplay() {
        m_text = new QLabel;
        m_progress = new QProgressBar;
        m_bar.addWidget(m_text, 1);
        m_bar.addPermanentWidget(m_progress);
        m_bar.resize(800, 24);
        m_bar.show();
    }
    void setStatusText(const QString& text) override { m_text->setText(text); }
    void setStatusParts(int parts) override { m_progress->setVisible(parts == 2); }
    void setStatusProgress(int percent) override { m_progress->setValue(percent); }
    void setMailoutRunning(bool) override {}
    void redrawMessageList() override {}
    void showErrors(const std::string&, std::int64_t) override {}

private:
    QStatusBar m_bar;
    QLabel* m_text = nullptr;
    QProgressBar* m_progress = nullptr;
};

void BM_MailoutCommandMode(benchmark::State& state) {
    for (auto _ : state) {
        test::FakeSmtpServer server;
        prepareAccount(server.serverText());
        NoWindowObserver noWindow;
        const MailoutOptions options = mailoutOptions(programSettings());
        QElapsedTimer clock;
        clock.start();
        setBusy();
        MailoutWorker(1, noWindow, options);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.counters["messages_per_s"] = kAddresses / (double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_MailoutCommandMode)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Shows nothing: what the observer and the waiting event loop cost alone.
class NoDisplay : public MailoutDisplay {
public:
    void setStatusText(const QString&) override {}
    void setStatusParts(int) override {}
    void setStatusProgress(int) override {}
    void setMailoutRunning(bool) override {}
    void redrawMessageList() override {}
    void showErrors(const std::string&, std::int64_t) override {}
};

template <typename Display> void BM_MailoutWindow(benchmark::State& state) {
    for (auto _ : state) {
        test::FakeSmtpServer server;
        prepareAccount(server.serverText());
        Display display;
        WindowMailoutObserver observer(display);
        QElapsedTimer sinceTick;
        qint64 worstDelay = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            worstDelay = std::max(worstDelay, sinceTick.nsecsElapsed() - 5'000'000);
            sinceTick.restart();
        });
        QElapsedTimer clock;
        clock.start();
        sinceTick.start();
        ticker.start(5);
        RunMailout(observer);
        ticker.stop();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.counters["messages_per_s"] = kAddresses / (double(clock.nsecsElapsed()) / 1e9);
        state.counters["worst_loop_delay_ms"] = double(worstDelay) / 1e6;
        state.counters["queued_updates"] = double(observer.postedUpdates());
    }
}
BENCHMARK_TEMPLATE(BM_MailoutWindow, NoDisplay)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MailoutWindow, StatusBarDisplay)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace postvane

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    postvane::installWaitHooks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
