// The update wizard through its real widgets against Python's http.server on
// 127.0.0.1 serving an update signed here: "Next", the progress bar moving, the
// restart box, result 2 and the installer started by the exit step; a tampered
// archive refused; a dripping or oversized information file ending in the
// failure message while the event loop keeps running. Saves pictures of the
// wizard offering a version, downloading and finished under <build>/screenshots/.
#include "peer_process.h"
#include "temporary_folder.h"
#include "test_signing.h"
#include "ui/busy_popup.h"
#include "ui/update_wizard.h"
#include "update/update_check.h"
#include "update/update_signature.h"
#include "update/update_text.h"
#include "lang/program_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <sys/wait.h>

using namespace postvane;
using testing_support::PeerProcess;
using testing_support::pythonPeer;
using testing_support::readFile;
using testing_support::SigningKey;
using testing_support::TemporaryFolder;

namespace {

QString screenshotFolder() {
    return QStringLiteral(POSTVANE_BINARY_DIR "/screenshots");
}

void saveScreenshot(QWidget& widget, const QString& name) {
    QDir().mkpath(screenshotFolder());
    widget.grab().save(screenshotFolder() + "/" + name + ".png");
}

// Runs `action` once `condition` holds, looked at every 5 ms by whichever event
// loop is running (the wizard's own, a message box's ...).
void whenTrue(std::function<bool()> condition, std::function<void()> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, condition, action] {
        if (!condition())
            return;
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

template <typename Widget> Widget* modal() {
    return qobject_cast<Widget*>(QApplication::activeModalWidget());
}

template <typename Widget> Widget* part(QWidget* dialog, const char* name) {
    return dialog->findChild<Widget*>(QString::fromLatin1(name));
}

// Closes whatever modal window is left after a failed step, so a broken test
// ends instead of waiting for ever.
void closeModals() {
    while (QWidget* window = QApplication::activeModalWidget()) {
        window->close();
        QCoreApplication::processEvents();
    }
}

std::string archiveBytes(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned seed = 11;
    for (char& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// Measures how long the event loop was kept from running: a 10 ms timer and the
// longest gap between two of its ticks.
class EventLoopProbe {
public:
    EventLoopProbe() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_clock.isValid())
                m_longestGapMs = std::max(m_longestGapMs, m_clock.restart());
            else
                m_clock.start();
            ++m_ticks;
            for (QWidget* window : QApplication::topLevelWidgets())
                m_sawBusyPopup =
                    m_sawBusyPopup || (qobject_cast<BusyPopup*>(window) && window->isVisible());
        });
        m_timer.start();
    }
    qint64 longestGapMs() const { return m_longestGapMs; }
    int ticks() const { return m_ticks; }
    bool sawBusyPopup() const { return m_sawBusyPopup; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longestGapMs = 0;
    int m_ticks = 0;
    bool m_sawBusyPopup = false;
};

struct WizardSeen {
    QString offerMessage;
    QString versionLine;
    bool restartTicked = false;
    bool nextVisible = false;
    QString restartTip;
    QString nextTip;
    std::vector<int> progressValues;
    int progressMaximum = 0;
    QString finishedMessage;
    QString finishedDetail;
    QString closeText;
    bool finished = false;
};

} // namespace

class UpdateWizardTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_served = std::make_unique<TemporaryFolder>();
        m_program = std::make_unique<TemporaryFolder>();
        m_cache = std::make_unique<TemporaryFolder>();
        m_marker = m_program->file("installed.marker");
        m_installer = "#!/bin/sh\necho \"installer ran\" > '" + m_marker + "'\nexit 0\n";
        m_archive = archiveBytes(2 * 1024 * 1024);
        m_served->write("tsetup.exe", m_installer);
        m_served->write("pv11.zip", m_archive);
        m_server = std::make_unique<PeerProcess>(
            pythonPeer("file_server.py", {m_served->path(), "--slow"}));
        QVERIFY(m_server->port() > 0);
        m_owner = std::make_unique<QWidget>();
        m_owner->resize(400, 300);
        m_owner->show();
        m_watchdog.setSingleShot(true);
        QObject::connect(&m_watchdog, &QTimer::timeout, closeModals);
        m_watchdog.start(60000);
    }

    void cleanup() {
        m_watchdog.stop();
        m_owner.reset();
        m_server.reset();
    }

    void wholeUpdateWithRestart() {
        publish(signatureOver(m_archive));
        PendingInstaller pending;
        WizardSeen seen;
        driveWizard(seen, true);
        const int result = runUpdateWizard(m_owner.get(), request(), pending);

        QVERIFY(
            seen.offerMessage.contains("There is a new update package available for PostVane!"));
        QVERIFY(seen.offerMessage.contains("Please click 'Next' to continue"));
        QCOMPARE(seen.versionLine.left(23), QStringLiteral("PostVane v1.1 (5 March "));
        QVERIFY(seen.versionLine.endsWith(QStringLiteral(", 2048.0 KB.")));
        QVERIFY(seen.restartTicked);
        QVERIFY(seen.nextVisible);
        // The tooltips are language texts like the captions.
        QCOMPARE(seen.restartTip, QString("Start the program again once the update is installed"));
        QCOMPARE(seen.restartTip, toQ(ProgramText("UI_UPDRESTARTTIP")));
        QCOMPARE(seen.nextTip, toQ(ProgramText("UI_UPDNEXTTIP")));
        QVERIFY(seen.finished);
        QVERIFY2(seen.progressValues.size() >= 2, "the progress bar did not move");
        QCOMPARE(seen.progressMaximum, int(m_archive.size()));
        QCOMPARE(seen.finishedDetail, QString());
        QCOMPARE(seen.finishedMessage, toQ(UpdateText(kUpdateTextCompleted) + "\n\n" +
                                           UpdateText(kUpdateTextRestartNow)));
        QCOMPARE(seen.closeText, toQ(UpdateText(kUpdateTextClose)));
        QCOMPARE(result, 2);

        // Nothing ran while the window was open; the exit step starts it.
        QVERIFY(!std::filesystem::exists(m_marker));
        const std::string installer = pending.path();
        QCOMPARE(QString::fromStdString(installer),
                 QString::fromStdString(m_cache->file("tsetup.exe")));
        QVERIFY(!std::filesystem::exists(m_cache->file("updater1.tmpdat")));
        const std::optional<pid_t> process = pending.start();
        QVERIFY(process.has_value());
        int status = -1;
        ::waitpid(*process, &status, 0);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QCOMPARE(readFile(m_marker), std::string("installer ran\n"));
        QVERIFY2(!std::filesystem::exists(installer), "the started installer was left behind");
    }

    void tamperedArchiveIsRefused() {
        publish(signatureOver(archiveBytes(1000)));
        PendingInstaller pending;
        WizardSeen seen;
        driveWizard(seen, false);
        const int result = runUpdateWizard(m_owner.get(), request(), pending);
        QVERIFY(seen.finished);
        QCOMPARE(result, 0);
        QCOMPARE(seen.finishedDetail, toQ(UpdateText(kUpdateTextBadSignature)));
        QVERIFY(seen.finishedMessage.startsWith(toQ(UpdateText(kUpdateTextFailed))));
        QVERIFY(!pending.isRecorded());
        QVERIFY(!pending.start().has_value());
        QVERIFY(std::filesystem::is_empty(m_cache->path()));
        QVERIFY(!std::filesystem::exists(m_marker));
    }

    void closeDuringTheDownloadStopsIt() {
        publish(signatureOver(m_archive));
        PendingInstaller pending;
        bool closedWhileRunning = false;
        whenTrue([] { return modal<QDialog>() != nullptr; },
                 [&closedWhileRunning] {
                     QDialog* wizard = modal<QDialog>();
                     QTest::mouseClick(part<QPushButton>(wizard, "next"), Qt::LeftButton);
                     auto* bar = part<QProgressBar>(wizard, "progress");
                     whenTrue([bar] { return bar->isVisible() && bar->value() > 0; },
                              [wizard, bar, &closedWhileRunning] {
                                  closedWhileRunning = bar->isVisible();
                                  QTest::mouseClick(part<QPushButton>(wizard, "close"),
                                                    Qt::LeftButton);
                              });
                 });
        QCOMPARE(runUpdateWizard(m_owner.get(), request(), pending), 0);
        QVERIFY(closedWhileRunning);
        QVERIFY(!pending.isRecorded());
        QVERIFY(std::filesystem::is_empty(m_cache->path()));
    }

    void drippingInformationEndsInTheFailureMessage() {
        PeerProcess hostile(pythonPeer("hostile_server.py"));
        QVERIFY(hostile.port() > 0);
        expectFailureMessage(hostile.address("/drip-small"), Waits::AtTheTimeLimit);
    }

    void oversizedInformationEndsInTheFailureMessage() {
        m_served->write("updater.txt", std::string(kMaxUpdateInfoBytes + 1, ';'));
        expectFailureMessage(m_server->address("/updater.txt"), Waits::NotAtAll);
    }

private:
    static QString toQ(const std::string& text) {
        return QString::fromStdString(text).replace("\r\n", "\n");
    }

    UpdateRequest request() const {
        UpdateRequest request;
        request.infoAddress = m_server->address("/updater.txt");
        request.programName = "PostVane";
        request.version = "1.0.0";
        request.productPage = "http://postvane.example.org/";
        request.programFile = m_program->file("postvane");
        request.downloadFolder = m_cache->path();
        request.publicKey = m_key.publicKeyBase64();
        request.timeouts = {5000, 5000, 5000, 0};
        return request;
    }

    std::string signatureOver(const std::string& archive) const {
        UpdateInfo info;
        info.stub = m_server->address("/tsetup.exe");
        info.version = "1.1";
        info.location = m_server->address("/pv11.zip");
        info.updateLines = {"UNZIP {TEMP}/{ARCHIVE} {APPDIR}"};
        return m_key.signUpdate("PostVane", info, m_installer, archive);
    }

    void publish(const std::string& signature) {
        m_served->write(
            "updater.txt",
            "[Settings]\r\nStub=" + m_server->address("/tsetup.exe") +
                "\r\n[PostVane]\r\nVersion=1.1\r\nModified=20260305\r\nLocation=" +
                m_server->address("/pv11.zip") + "\r\nSize=" + std::to_string(m_archive.size()) +
                "\r\nUpdate1=UNZIP {TEMP}/{ARCHIVE} {APPDIR}\r\nSignature=" + signature + "\r\n");
    }

    // Queues the steps a user takes in the wizard: look, (un)tick the restart
    // box, "Next", watch the download, "Close" once it has finished.
    void driveWizard(WizardSeen& seen, bool restart) {
        whenTrue([] { return modal<QDialog>() != nullptr && !modal<QMessageBox>(); },
                 [this, &seen, restart] {
                     QDialog* wizard = modal<QDialog>();
                     seen.offerMessage = part<QLabel>(wizard, "message")->text();
                     seen.versionLine = part<QLabel>(wizard, "detail")->text();
                     seen.restartTicked = part<QCheckBox>(wizard, "restart")->isChecked();
                     seen.nextVisible = part<QPushButton>(wizard, "next")->isVisible();
                     seen.restartTip = part<QCheckBox>(wizard, "restart")->toolTip();
                     seen.nextTip = part<QPushButton>(wizard, "next")->toolTip();
                     if (restart)
                         saveScreenshot(*wizard, "update_wizard_offer");
                     part<QCheckBox>(wizard, "restart")->setChecked(restart);
                     auto* bar = part<QProgressBar>(wizard, "progress");
                     QObject::connect(bar, &QProgressBar::valueChanged, [&seen, bar](int value) {
                         if (value > 0 && bar->maximum() > 100000) {
                             seen.progressValues.push_back(value);
                             seen.progressMaximum = bar->maximum();
                         }
                     });
                     QTest::mouseClick(part<QPushButton>(wizard, "next"), Qt::LeftButton);
                     watchDownload(seen, wizard, restart);
                 });
    }

    void watchDownload(WizardSeen& seen, QDialog* wizard, bool screenshots) {
        auto* bar = part<QProgressBar>(wizard, "progress");
        whenTrue([bar, &seen] { return bar->isVisible() && seen.progressValues.size() >= 2; },
                 [wizard, screenshots] {
                     if (screenshots)
                         saveScreenshot(*wizard, "update_wizard_download");
                 });
        auto* close = part<QPushButton>(wizard, "close");
        whenTrue([close] { return close->text() == toQ(UpdateText(kUpdateTextClose)); },
                 [&seen, wizard, close, screenshots] {
                     seen.finished = true;
                     seen.finishedMessage = part<QLabel>(wizard, "message")->text();
                     seen.finishedDetail = part<QLabel>(wizard, "detail")->text();
                     seen.closeText = close->text();
                     if (screenshots)
                         saveScreenshot(*wizard, "update_wizard_finished");
                     QTest::mouseClick(close, Qt::LeftButton);
                 });
    }

    enum class Waits { NotAtAll, AtTheTimeLimit };

    void expectFailureMessage(const std::string& address, Waits waits) {
        UpdateRequest limited = request();
        limited.infoAddress = address;
        limited.infoTimeLimitMs = 1500;
        QString message;
        whenTrue([] { return modal<QMessageBox>() != nullptr; },
                 [&message] {
                     QMessageBox* box = modal<QMessageBox>();
                     message = box->text();
                     box->accept();
                 });
        const EventLoopProbe probe;
        PendingInstaller pending;
        QCOMPARE(runUpdateWizard(m_owner.get(), limited, pending), 0);
        QCOMPARE(message, toQ(UpdateText(kUpdateTextNoInformation)));
        // The window stayed responsive: the loop ran all along (a generous bound;
        // the network waits happen on the worker). A check that ends at once may be
        // over before the popup's first paint, so the popup is asserted only for the
        // check that waits.
        if (waits == Waits::AtTheTimeLimit) {
            QVERIFY(probe.sawBusyPopup());
            QVERIFY(probe.ticks() > 5);
        }
        qInfo("longest event-loop gap during the check: %lld ms", probe.longestGapMs());
        QVERIFY(probe.longestGapMs() < 1000);
        QVERIFY(std::filesystem::is_empty(m_cache->path()));
    }

    std::unique_ptr<TemporaryFolder> m_served;
    std::unique_ptr<TemporaryFolder> m_program;
    std::unique_ptr<TemporaryFolder> m_cache;
    std::unique_ptr<PeerProcess> m_server;
    std::unique_ptr<QWidget> m_owner;
    SigningKey m_key;
    QTimer m_watchdog;
    std::string m_marker;
    std::string m_installer;
    std::string m_archive;
};

QTEST_MAIN(UpdateWizardTest)
#include "update_wizard_test.moc"
