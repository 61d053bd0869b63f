// mailout_window_observer: how a mailout running on its worker thread reaches
// the main window.
//
// MailoutDisplay is the window's side (GUI thread only): the status bar, the
// controls, the message list and the errors dialog. The main window's own
// display is in mailout_window_display.h; tests use a recording double.
//
// WindowMailoutObserver is the core's MailoutObserver over a display:
//   - status texts and progress are coalesced: the worker only stores the newest
//     text and percentage, and at most one queued call is waiting on the GUI thread
//     to show them, so a fast mailout never floods the event queue nor waits for
//     the window; a percentage that does not change posts nothing; the status
//     bar is redrawn at most once per kRedrawInterval milliseconds
//   - status parts, controls and the message-list redraw wait for the GUI thread
//     (after any waiting text or progress has been shown, so nothing overtakes them)
//   - showErrorsDialog runs on the GUI thread, where RunMailout calls it
//   - requestStop() (any thread) makes stopRequested() true: the job ends after
//     the transaction in progress
//   - messageIndexForRow: SelectedMessage is the selected row of the sorted
//     message list; the display maps it to the Messages index on the GUI thread
//   - postedUpdates(): how many queued text/progress calls were made (for checks
//     and benchmarks)
// Construct and destroy on the GUI thread; destroy only after the job has ended.
#pragma once

#include "mail/mailout_observer.h"

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>


namespace postvane {

class GuiTaskQueue;

class MailoutDisplay {
public:
    virtual ~MailoutDisplay() = default;
    virtual void setStatusText(const QString& text) = 0;
    virtual void setStatusParts(int parts) = 0;
    virtual void setStatusProgress(int percent) = 0;
    virtual void setMailoutRunning(bool running) = 0;
    virtual void redrawMessageList() = 0;
    virtual void showErrors(const std::string& errorText, std::int64_t job) = 0;
    // The Messages index shown in row `row` of the message list; -1 when none.
    virtual int messageIndexForRow(int row) { return row; }
};

class WindowMailoutObserver : public MailoutObserver {
public:
    explicit WindowMailoutObserver(MailoutDisplay& display);
    ~WindowMailoutObserver() override;

    void requestStop() { m_stop = true; }
    std::size_t postedUpdates() const { return m_postedUpdates; }

    bool hasMainWindow() const override { return true; }
    void showStatusText(const std::string& text) override;
    void showProgress(int percent) override;
    void setStatusParts(int parts) override;
    void setMailoutControlsEnabled(bool enabled) override;
    void redrawMessageList() override;
    int messageIndexForRow(const Account&, int row) const override;
    void showErrorsDialog(const std::string& errorText, std::int64_t job) override;
    bool stopRequested() const override { return m_stop; }

private:
    struct Pending {
        std::optional<std::string> text;
        int percent = -1; // -1: nothing new
        bool posted = false;
    };
    void postPending();
    void showPendingInTime();
    void showPending();
    void onGuiThread(const std::function<void()>& work);

    static constexpr qint64 kRedrawInterval = 40;

    MailoutDisplay& m_display;
    std::unique_ptr<GuiTaskQueue> m_queue; // carries the queued calls to the GUI thread
    std::mutex m_lock;                  // guards m_pending
    Pending m_pending;
    int m_lastPercent = -1;     // worker side: the last percentage handed over
    QElapsedTimer m_sinceShown; // GUI side: since texts or progress were last shown
    std::atomic<bool> m_stop{false};
    std::atomic<std::size_t> m_postedUpdates{0};
};

} // namespace postvane
