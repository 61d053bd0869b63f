/*
 * Carries a mailout's display calls from the worker thread to the GUI thread. Text and progress
 * from the worker are stored in m_pending under m_lock. At most one queued call is kept waiting on
 * m_queue, and when it runs it shows the newest values, no more often than once per
 * kRedrawInterval as measured by m_sinceShown. Every other call waits on the GUI thread through
 * runOnGuiThread and first flushes any pending text or progress. Calls made on the GUI thread
 * itself flush first, so nothing shown earlier can later replace what they show.
 */
#include "window/mailout_window_observer.h"

#include "ui/gui_task_queue.h"
#include "ui/gui_text.h"
#include "ui/observer_marshal.h"

#include <QTimer>

namespace postvane {

WindowMailoutObserver::WindowMailoutObserver(MailoutDisplay& display)
    : m_display(display), m_queue(std::make_unique<GuiTaskQueue>()) {}

// Queued calls still waiting die with the queue.
WindowMailoutObserver::~WindowMailoutObserver() = default;

void WindowMailoutObserver::showStatusText(const std::string& text) {
    if (isGuiThread()) {
        // Shows any text or progress still waiting from the worker before this newer value. The
        // queued call finds m_pending empty later and shows nothing.
        showPending();
        m_display.setStatusText(toQString(text));
        return;
    }
    {
        std::lock_guard guard(m_lock);
        // Replaces any text not yet shown. Only the newest value reaches the status bar.
        m_pending.text = text;
    }
    postPending();
}

void WindowMailoutObserver::showProgress(int percent) {
    if (isGuiThread()) {
        showPending();
        m_display.setStatusProgress(percent);
        return;
    }
    // m_lastPercent is read and written only on this worker path, so a repeated percentage posts
    // nothing. GUI-thread calls do not update it.
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    {
        std::lock_guard guard(m_lock);
        m_pending.percent = percent;
    }
    postPending();
}

// One queued call at a time: a call already waiting shows the newest values too.
void WindowMailoutObserver::postPending() {
    {
        std::lock_guard guard(m_lock);
        // A call is already queued and will pick up the value just stored, so nothing more is
        // posted.
        if (m_pending.posted)
            return;
        m_pending.posted = true;
    }
    ++m_postedUpdates;
    m_queue->post([this] { showPendingInTime(); });
}

// At most one redraw of the status bar per kRedrawInterval: a later update waits
// for the rest of the interval (still as the one queued call).
void WindowMailoutObserver::showPendingInTime() {
    // A timer that was never started counts as a full interval, so the first update is shown at
    // once.
    const qint64 elapsed = m_sinceShown.isValid() ? m_sinceShown.elapsed() : kRedrawInterval;
    if (elapsed >= kRedrawInterval) {
        showPending();
        return;
    }
    // For example, values last shown 15 ms ago wait 25 ms more. posted stays true meanwhile, so
    // later updates only fill m_pending. The queue is the timer's context, so the timer is dropped
    // when the observer is destroyed.
    QTimer::singleShot(int(kRedrawInterval - elapsed), m_queue.get(), [this] { showPending(); });
}

void WindowMailoutObserver::showPending() {
    Pending pending;
    {
        std::lock_guard guard(m_lock);
        // Taking the values and resetting the struct also clears posted, so the worker's next
        // update posts a new call.
        pending = std::move(m_pending);
        m_pending = Pending{};
    }
    if (pending.text)
        m_display.setStatusText(toQString(*pending.text));
    if (pending.percent >= 0)
        m_display.setStatusProgress(pending.percent);
    // The interval restarts only when something was actually shown, so an empty flush does not
    // delay the next update.
    if (pending.text || pending.percent >= 0)
        m_sinceShown.start();
}

int WindowMailoutObserver::messageIndexForRow(const Account&, int row) const {
    int index = -1;
    // onGuiThread is not const, hence the const_cast. index is captured by reference, so the
    // result relies on the call waiting until the work has run.
    const_cast<WindowMailoutObserver*>(this)->onGuiThread(
        [this, row, &index] { index = m_display.messageIndexForRow(row); });
    return index;
}

void WindowMailoutObserver::onGuiThread(const std::function<void()>& work) {
    // Pending text and progress are shown before work, so parts, control changes and redraws never
    // overtake older status updates.
    runOnGuiThread([this, &work] {
        showPending();
        work();
    });
}

void WindowMailoutObserver::setStatusParts(int parts) {
    onGuiThread([this, parts] { m_display.setStatusParts(parts); });
}

void WindowMailoutObserver::setMailoutControlsEnabled(bool enabled) {
    // The display's flag is the opposite of the observer's: controls enabled means no mailout is
    // running.
    onGuiThread([this, enabled] { m_display.setMailoutRunning(!enabled); });
}

void WindowMailoutObserver::redrawMessageList() {
    onGuiThread([this] { m_display.redrawMessageList(); });
}

void WindowMailoutObserver::showErrorsDialog(const std::string& errorText, std::int64_t job) {
    onGuiThread([this, &errorText, job] { m_display.showErrors(errorText, job); });
}

} // namespace postvane
