/*
 * Tests the platform message box and the GUI hooks that let core code show it. installGuiHooks
 * runs once before all cases, and cleanup clears the main window after each one. A handler
 * registered through answerWith records what the box showed and presses a button, then
 * showMessageBox's answer is compared. Other cases cover display detection from environment
 * variables, worker calls being carried out on the GUI thread, and the waiting loop that keeps
 * events flowing and shows the busy popup while the GUI thread waits for a worker.
 */
#include "data/busy_flag.h"
#include "platform/message_box.h"
#include "ui/busy_popup.h"
#include "ui/gui_application.h"
#include "ui/observer_marshal.h"

#include "modal_helper.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

using namespace postvane;
using postvane::test::whenModalAppears;

namespace {

// Filled in by the answerWith handler while the box is up, for checks made after showMessageBox
// returns.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButton;
    QWidget* parent = nullptr;
    bool onGuiThread = false;
};

// Records the box that appears, then presses `button` (or Escape when empty).
void answerWith(SeenBox& seen, QMessageBox::StandardButton button) {
    whenModalAppears<QMessageBox>([&seen, button](QMessageBox* box) {
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        // The default button is stored by its caption, or empty when there is none.
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        seen.parent = box->parentWidget();
        // Compared by thread object, so a box created on a worker thread is caught.
        seen.onGuiThread = QThread::currentThread() == qApp->thread();
        if (button == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
}

} // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installGuiHooks(); }
    void cleanup() { setMainWindow(nullptr); }

    void displayIsFoundFromTheEnvironment() {
        // Saved here and put back after the loop, so the environment changes made by the cases do
        // not reach later slots.
        const QByteArray saved[] = {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"),
                                    qgetenv("WAYLAND_DISPLAY")};
        const struct {
            const char* platform;
            const char* display;
            const char* wayland;
            bool expected;
        } cases[] = {
            {"offscreen", "", "", true}, {"minimal", "", "", true}, {"xcb", "", "", false},
            {"", "", "", false},
            // A display that cannot be reached counts as none (a stale forwarded DISPLAY).
            {"", ":987", "", false},     {"", "", "postvane-no-such-wayland", false},
            {"xcb", ":987", "", false},
        };
        for (const auto& test : cases) {
            qputenv("QT_QPA_PLATFORM", test.platform);
            qputenv("DISPLAY", test.display);
            qputenv("WAYLAND_DISPLAY", test.wayland);
            // hasDisplay is true for the offscreen and minimal platforms without any display
            // variable. It is false when the named X display or Wayland socket cannot be reached,
            // even if a platform is named.
            QCOMPARE(hasDisplay(), test.expected);
            // Offscreen and minimal windows are drawn but nobody answers them.
            const QByteArray platform(test.platform);
            QCOMPARE(hasVisibleDisplay(),
                     test.expected && platform != "offscreen" && platform != "minimal");
        }
        qputenv("QT_QPA_PLATFORM", saved[0]);
        qputenv("DISPLAY", saved[1]);
        qputenv("WAYLAND_DISPLAY", saved[2]);
    }

    void showsCaptionIconLinesAndOwner() {
        QWidget window;
        setMainWindow(&window);
        SeenBox seen;
        answerWith(seen, QMessageBox::Ok);
        // The CRLF in the text becomes a single newline. DefaultButton::Second picks Cancel, the
        // second of OK and Cancel, which is compared by the caption a throwaway QMessageBox gives
        // it.
        const MessageAnswer answer =
            showMessageBox("Send the message?\r\nTo 3 addresses.", MessageButtons::OkCancel,
                           MessageIcon::Question, DefaultButton::Second);
        QCOMPARE(answer, MessageAnswer::Ok);
        // The caption is fixed and is not passed by the caller.
        QCOMPARE(seen.title, QString("PostVane"));
        QCOMPARE(seen.text, QString("Send the message?\nTo 3 addresses."));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.defaultButton, QMessageBox(QMessageBox::NoIcon, "", "", QMessageBox::Cancel)
                                         .button(QMessageBox::Cancel)
                                         ->text());
        // The main window set above becomes the box's parent.
        QCOMPARE(seen.parent, &window);
    }

    void answersForEachButtonSet() {
        const struct {
            MessageButtons buttons;
            QMessageBox::StandardButton press;
            MessageAnswer expected;
        } cases[] = {
            {MessageButtons::Ok, QMessageBox::Ok, MessageAnswer::Ok},
            {MessageButtons::Ok, QMessageBox::NoButton, MessageAnswer::Ok},
            {MessageButtons::OkCancel, QMessageBox::Cancel, MessageAnswer::Cancel},
            {MessageButtons::OkCancel, QMessageBox::NoButton, MessageAnswer::Cancel},
            {MessageButtons::YesNo, QMessageBox::Yes, MessageAnswer::Yes},
            {MessageButtons::YesNo, QMessageBox::No, MessageAnswer::No},
            {MessageButtons::YesNo, QMessageBox::NoButton, MessageAnswer::No},
        };
        for (const auto& test : cases) {
            SeenBox seen;
            answerWith(seen, test.press);
            QCOMPARE(showMessageBox("Question", test.buttons, MessageIcon::Information),
                     test.expected);
            QCOMPARE(seen.icon, QMessageBox::Information);
            QVERIFY(seen.parent == nullptr); // no main window yet
        }
    }

    void workerBoxIsShownOnTheGuiThread() {
        SeenBox seen;
        answerWith(seen, QMessageBox::Yes);
        std::atomic<bool> done = false;
        MessageAnswer answer = MessageAnswer::Cancel;
        std::thread worker([&] {
            // answer is written by the worker and read only after join, so it needs no atomic.
            answer = showMessageBox("From the worker", MessageButtons::YesNo);
            done = true;
        });
        // The GUI thread must keep processing events, here in 10 ms slices, for the worker's box
        // to be shown and answered. done is atomic because it is read here while the worker writes
        // it.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        worker.join();
        QCOMPARE(answer, MessageAnswer::Yes);
        QVERIFY(seen.onGuiThread);
        QCOMPARE(seen.text, QString("From the worker"));
    }

    void runOnGuiThreadWaitsForTheWork() {
        QThread* guiThread = qApp->thread();
        QThread* ranOn = nullptr;
        int value = 0;
        bool valueSeenByWorker = false;
        std::atomic<bool> done = false;
        std::thread worker([&] {
            runOnGuiThread([&] {
                ranOn = QThread::currentThread();
                value = 42;
            });
            valueSeenByWorker = value == 42; // the call has finished when it returns
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        worker.join();
        QCOMPARE(ranOn, guiThread);
        QVERIFY(valueSeenByWorker);

        bool direct = false;
        // Called from the GUI thread itself, the work runs before runOnGuiThread returns.
        runOnGuiThread([&direct] { direct = true; });
        QVERIFY(direct);
    }

    // The core's waiting loop keeps the GUI alive: a worker that calls into the GUI
    // thread while the GUI thread waits for it finishes instead of deadlocking, and
    // the wait popup shows the text over the disabled main window meanwhile.
    void waitingLoopProcessesEventsAndShowsThePopup() {
        QWidget window;
        window.show();
        setMainWindow(&window);
        QString popupText;
        bool windowDisabled = false;
        // setBusy marks the worker as running before it starts. waitForWorker then loops until
        // clearBusy, showing the popup and disabling the main window meanwhile.
        setBusy();
        std::thread worker([&] {
            // This call needs the GUI thread, which is inside waitForWorker at the time, so it
            // completes only because the waiting loop processes events.
            runOnGuiThread([&] {
                // Looks for an open BusyPopup among the top-level widgets to read the text it
                // shows.
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (auto* popup = qobject_cast<BusyPopup*>(widget);
                        popup && !popup->isClosed() && popup->textLabel())
                        popupText = popup->textLabel()->text();
                windowDisabled = !window.isEnabled();
            });
            clearBusy();
        });
        QCOMPARE(waitForWorker("Loading accounts database, please wait..."), 1);
        worker.join();
        QCOMPARE(popupText, QString("Loading accounts database, please wait..."));
        QVERIFY(windowDisabled);
        // The main window is enabled again once the wait has ended.
        QVERIFY(window.isEnabled());
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
