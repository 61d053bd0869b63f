// update_wizard: see update_wizard.h.
#include "ui/update_wizard.h"

#include "data/busy_flag.h"
#include "data/settings.h"
#include "lang/program_text.h"
#include "ui/busy_popup.h"
#include "ui/dialog_frame.h"
#include "ui/dialog_units.h"
#include "ui/event_hooks.h"
#include "ui/gui_task_queue.h"
#include "ui/gui_text.h"
#include "ui/qt_message_box.h"
#include "update/update_check.h"
#include "update/update_download.h"
#include "update/update_text.h"

#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <thread>

namespace postvane {
namespace {

// The wizard's size in dialog units, turned into pixels by setUpDialogFrame through DialogUnits.
constexpr int kWizardWidth = 280;
constexpr int kWizardHeight = 155;
// The left edge of "Next", in dialog units. It also bounds how wide the restart box may grow.
constexpr int kNextButtonX = 170;

// Turns one of the kUpdateText numbers into the text shown in a widget.
QString text(int number) {
    return toDisplayText(UpdateText(number));
}

// The "Modified" date as the user's locale writes it, e.g. "5 March 2026".
std::string releaseDateText(const std::string& modified) {
    // Falls back to the raw "Modified" string whenever it cannot be parsed or names no real day.
    // For example, a month of 13 makes the QDate invalid.
    const std::optional<ReleaseDate> date = parseReleaseDate(modified);
    if (!date)
        return modified;
    const QDate day(date->year, date->month, date->day);
    if (!day.isValid())
        return modified;
    // The month is written out in full in the current locale, so the same date reads differently
    // per language.
    return fromQString(QLocale().toString(day, QStringLiteral("d MMMM yyyy")));
}

QFont pixelFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// Declared ahead so WizardReports can hold a reference. Its member functions are defined after
// WizardDialog, where the dialog's methods are known.
class WizardDialog;

// The download thread's reports, passed to the dialog as queued calls: the thread
// never waits for the window, and calls still queued when the dialog is gone are
// dropped with the reports' queue.
class WizardReports : public UpdateDownloadObserver {
public:
    explicit WizardReports(WizardDialog& dialog) : m_dialog(dialog) {}

    void downloadStarted(const std::string& message, const std::string& detail) override;
    void progressRange(std::int64_t maximum) override;
    void progress(std::int64_t received, const std::string& detail) override;
    void downloadFinished(const UpdateDownloadOutcome& outcome) override;

private:
    // Hands the closure to m_queue, which runs it as a queued call instead of on the reporting
    // thread. Each caller converts its strings while building the closure, so the closure carries
    // only its own copies.
    template <typename Work> void post(Work work);
    WizardDialog& m_dialog;
    // Owned here, so the queue and anything still pending in it go away with the reports object.
    GuiTaskQueue m_queue;
};

class WizardDialog : public QDialog {
public:
    // m_reports is built from *this before buildControls runs. It only stores the reference, and
    // nothing reports until Next starts the downloader.
    WizardDialog(QWidget* owner, std::shared_ptr<UpdateWizardState> state,
                 PendingInstaller& pending)
        : QDialog(owner), m_state(std::move(state)), m_pending(pending), m_reports(*this) {
        // initialWizardView decides the captions, whether Next and the restart box show, and the
        // version line, from the check's result and the formatted release date.
        buildControls(initialWizardView(*m_state, releaseDateText(m_state->info.modified)));
    }

    // Stops a running download and returns once its thread is gone; the event
    // loop keeps running meanwhile.
    void stopDownload() {
        // The flag is raised first, so the thread can see the cancel while the loop below waits
        // for it.
        m_state->cancelled = true;
        // Pumping events keeps the window responsive and lets queued reports run while the thread
        // winds down. When no download was started, the loop is skipped.
        while (m_downloadStarted && !m_downloader.finished())
            processPendingEventsOnce();
        // wait() runs even when the loop was skipped, which covers a downloader that never
        // started.
        m_downloader.wait();
    }

    void showDownloadStarted(const QString& message, const QString& detail) {
        // The restart choice is read when Next is pressed, so the box is frozen once the download
        // runs. Next is hidden and the progress bar appears in its reserved place.
        m_restartBox->setEnabled(false);
        m_nextButton->hide();
        m_progressBar->show();
        m_message->setText(message);
        m_detail->setText(detail);
    }

    void setProgressRange(std::int64_t maximum) {
        // A bar counts in int: very large sizes are shown in KB.
        m_progressScale = maximum > INT_MAX ? 1024 : 1;
        m_progressBar->setRange(0, int(std::max<std::int64_t>(maximum / m_progressScale, 0)));
        m_progressBar->setValue(0);
    }

    void showProgress(std::int64_t received, const QString& detail) {
        // The value is scaled by the same factor as the range and capped at the bar's maximum, so
        // more bytes than announced never push it out of range.
        m_progressBar->setValue(
            int(std::min<std::int64_t>(received / m_progressScale, m_progressBar->maximum())));
        m_detail->setText(detail);
    }

    void showFinished(const QString& message, const QString& errorText) {
        m_progressBar->hide();
        m_message->setText(message);
        m_detail->setText(errorText);
        // After the outcome the only action left is closing, so Cancel turns into Close and takes
        // the default and the focus from Next.
        m_closeButton->setText(text(kUpdateTextClose));
        m_nextButton->setDefault(false);
        m_closeButton->setDefault(true);
        m_closeButton->setFocus();
        // Raising and activating puts the result in view even when another window is in front at
        // the moment the download finishes.
        raise();
        activateWindow();
    }

private:
    void buildControls(const WizardView& view) {
        const DialogUnits units;
        // Every position below is in dialog units and goes through the same units object.
        setUpDialogFrame(*this, units, kWizardWidth, kWizardHeight);
        setWindowTitle(toQString(view.caption));

        // The heading band gets opaque white behind black text through its own palette.
        // setAutoFillBackground is needed for the Window colour to be painted at all.
        m_heading = addLabel("heading", view.heading, units, {0, 0, 280, 25});
        m_heading->setFont(pixelFont(QStringLiteral("Verdana"), 20));
        m_heading->setAutoFillBackground(true);
        QPalette headingColours = m_heading->palette();
        headingColours.setColor(QPalette::Window, Qt::white);
        headingColours.setColor(QPalette::WindowText, Qt::black);
        m_heading->setPalette(headingColours);
        // A sunken horizontal rule under the heading band.
        addLine(units, {0, 25, 285, 3});

        m_message = addLabel("message", view.message, units, {7, 35, 260, 57});
        m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_message->setWordWrap(true);

        m_progressBar = new QProgressBar(this);
        m_progressBar->setObjectName(QStringLiteral("progress"));
        m_progressBar->setTextVisible(false);
        // Hidden until the download reports its start. It sits in the gap between the message and
        // the detail line.
        m_progressBar->hide();
        placeInDialogUnits(*m_progressBar, units, 7, 92, 266, 10);

        // Starts with the version line. The same label later shows the download's progress detail
        // and finally the error text.
        m_detail = addLabel("detail", view.versionLine, units, {7, 105, 266, 15});
        m_detail->setFont(pixelFont(QStringLiteral("Arial"), 12));
        addLine(units, {7, 128, 266, 2});

        m_restartBox = new QCheckBox(toDisplayText(view.restartBoxText), this);
        m_restartBox->setObjectName(QStringLiteral("restart"));
        m_restartBox->setChecked(true);
        m_restartBox->setVisible(view.restartBoxVisible);
        m_restartBox->setToolTip(toQString(ProgramText("UI_UPDRESTARTTIP")));
        placeInDialogUnits(*m_restartBox, units, 7, 140, 120, 10);
        // Wider fonts than the design's need more room for the text, up to "Next".
        m_restartBox->resize(std::clamp(m_restartBox->sizeHint().width(), units.x(120),
                                        units.x(kNextButtonX - 4 - 7)),
                             m_restartBox->height());

        m_nextButton = addButton("next", view.nextText, units, kNextButtonX);
        // Next is shown, enabled and default only when the view offers a version. Otherwise Close
        // is the default and takes the focus.
        m_nextButton->setDefault(view.nextVisible);
        m_nextButton->setVisible(view.nextVisible);
        m_nextButton->setEnabled(view.nextVisible);
        m_nextButton->setToolTip(toQString(ProgramText("UI_UPDNEXTTIP")));
        m_closeButton = addButton("close", view.cancelText, units, 223);
        m_closeButton->setDefault(!view.nextVisible);
        // Next never closes the wizard. Only Close rejects it, which ends exec in runUpdateWizard.
        connect(m_nextButton, &QPushButton::clicked, this, [this] { startDownload(); });
        connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
        // The keyboard order runs restart box, Next, Close.
        setTabOrder(m_restartBox, m_nextButton);
        setTabOrder(m_nextButton, m_closeButton);
        (view.nextVisible ? m_nextButton : m_closeButton)->setFocus();
    }

    QLabel* addLabel(const char* name, const std::string& content, const DialogUnits& units,
                     const QRect& place) {
        auto* label = new QLabel(toDisplayText(content), this);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);
        placeInDialogUnits(*label, units, place.x(), place.y(), place.width(), place.height());
        return label;
    }

    void addLine(const DialogUnits& units, const QRect& place) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        placeInDialogUnits(*line, units, place.x(), place.y(), place.width(), place.height());
    }

    QPushButton* addButton(const char* name, const std::string& caption, const DialogUnits& units,
                           int x) {
        auto* button = new QPushButton(toDisplayText(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        // Auto-default is off, so only the button explicitly made default reacts to Enter, not
        // whichever button last had the focus.
        button->setAutoDefault(false);
        // Every button sits on the same row at y 135 with 50 x 15 units; only x differs.
        placeInDialogUnits(*button, units, x, 135, 50, 15);
        return button;
    }

    // "Next": the download thread, started once per wizard.
    void startDownload() {
        // A second click that arrives before the start report has hidden Next ends here.
        if (m_downloadStarted)
            return;
        const RestartProgram restart =
            m_restartBox->isChecked() ? RestartProgram::Yes : RestartProgram::No;
        // Holds whether the thread was actually started. A failed start leaves it false, so Next
        // can try again and stopDownload skips its waiting loop.
        m_downloadStarted = m_downloader.start(m_state, restart, m_reports, m_pending);
    }

    std::shared_ptr<UpdateWizardState> m_state;
    PendingInstaller& m_pending;
    WizardReports m_reports;
    QLabel* m_heading = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_detail = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QCheckBox* m_restartBox = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    std::int64_t m_progressScale = 1;
    bool m_downloadStarted = false;
    // Last, so it is destroyed first: its thread is joined while the reports and
    // the state it uses still exist.
    UpdateDownloader m_downloader;
};

template <typename Work> void WizardReports::post(Work work) {
    m_queue.post(std::move(work));
}

void WizardReports::downloadStarted(const std::string& message, const std::string& detail) {
    // The strings are converted here, on the reporting thread, and moved into the closure. The
    // dialog is touched only when the queued call runs.
    post([dialog = &m_dialog, message = toDisplayText(message), detail = toDisplayText(detail)] {
        dialog->showDownloadStarted(message, detail);
    });
}

void WizardReports::progressRange(std::int64_t maximum) {
    post([dialog = &m_dialog, maximum] { dialog->setProgressRange(maximum); });
}

void WizardReports::progress(std::int64_t received, const std::string& detail) {
    post([dialog = &m_dialog, received, detail = toDisplayText(detail)] {
        dialog->showProgress(received, detail);
    });
}

void WizardReports::downloadFinished(const UpdateDownloadOutcome& outcome) {
    post([dialog = &m_dialog, message = toDisplayText(outcome.message),
          errorText = toDisplayText(outcome.errorText)] {
        dialog->showFinished(message, errorText);
    });
}

// The checks up to the wizard, the information download among them, on a worker
// while the busy popup shows and the event loop runs.
UpdateCheckStart beginCheckOffGuiThread(QWidget* owner, const UpdateRequest& request,
                                        PendingInstaller& pending) {
    // The popup has no progress bar. It disables the owner only when there is one, and a null
    // owner is passed through as it is.
    BusyPopupRequest popupRequest;
    popupRequest.owner = owner;
    popupRequest.title = updateWizardCaption(request.programName);
    popupRequest.text = UpdateText(kUpdateTextConnecting);
    popupRequest.style = PopupStyle::NoBar | (owner ? PopupStyle::DisableOwner : 0u);
    const BusyPopupHandle popup = openBusyPopup(popupRequest);

    UpdateCheckStart start;
    // Atomic so the GUI thread sees the worker's last store. start itself is read only after join,
    // which orders its write before the read.
    std::atomic<bool> done = false;
    // The worker captures locals by reference. This holds because the function does not return
    // before join.
    std::thread worker([&] {
        start = beginUpdateCheck(request, pending);
        done = true;
    });
    // Pumping events keeps the popup painted and the window responsive while the worker blocks on
    // the network.
    while (!done)
        processPendingEventsOnce();
    worker.join();
    // The popup closes only after the worker is joined, whatever the check's outcome.
    closeBusyPopup(popup);
    return start;
}

void showCheckMessage(QWidget* owner, const UpdateCheckStart& start) {
    // An empty message means there is nothing to tell, so no box is shown.
    if (start.message.empty())
        return;
    MessageBoxRequest box;
    box.text = start.message;
    box.icon = start.icon;
    box.caption = start.caption;
    showQtMessageBox(box, owner);
}

} // namespace

int runUpdateWizard(QWidget* owner, const UpdateRequest& request, PendingInstaller& pending) {
    // Returns kUpdateNothingInstalled at once, with no popup and no check.
    if (isBusy())
        return kUpdateNothingInstalled;
    const UpdateCheckStart start = beginCheckOffGuiThread(owner, request, pending);
    // Without wizard state there is nothing to download. The check's message, if it has one, is
    // the only output.
    if (!start.wizard) {
        showCheckMessage(owner, start);
        return kUpdateNothingInstalled;
    }
    WizardDialog wizard(owner, start.wizard, pending);
    // Modal. It returns when the user closes the wizard, whether or not a download is still
    // running.
    wizard.exec();
    // Must come before finishUpdateCheck, so the download thread has stopped changing the shared
    // state by the time it is read.
    wizard.stopDownload();
    // The result comes from the state the download left behind. The wizard is destroyed afterwards
    // at the end of scope, once its downloader has already been waited on.
    return finishUpdateCheck(*start.wizard);
}

int runUpdateWizard(QWidget* owner) {
    // The program-wide defaults: the request built from the settings file's path and the shared
    // pending installer.
    return runUpdateWizard(owner, programUpdateRequest(settingsFilePath()), pendingInstaller());
}

} // namespace postvane
