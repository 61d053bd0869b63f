#include "ui/gui_task_queue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <condition_variable>
#include <memory>

namespace postvane {

namespace {

const QEvent::Type kWorkWaiting = QEvent::Type(QEvent::User + 71);

// Tells a waiting worker that its work is over: when the last copy of the task that
// holds it goes, whether the work ran or was dropped with its queue.
class Completion {
public:
    explicit Completion(std::mutex& lock, std::condition_variable& over, bool& done)
        : m_lock(lock), m_over(over), m_done(&done) {}
    Completion(const Completion&) = delete;
    Completion& operator=(const Completion&) = delete;
    // Notified under the lock: the waiter's lock, condition and flag live on its
    // stack and are gone as soon as it can take the lock again.
    ~Completion() {
        std::lock_guard guard(m_lock);
        *m_done = true;
        m_over.notify_all();
    }

private:
    std::mutex& m_lock;
    std::condition_variable& m_over;
    bool* m_done;
};

} // namespace

GuiTaskQueue::~GuiTaskQueue() {
    std::deque<std::function<void()>> dropped;
    std::lock_guard guard(m_lock);
    dropped.swap(m_work);
}

void GuiTaskQueue::post(std::function<void()> work) {
    {
        std::lock_guard guard(m_lock);
        m_work.push_back(std::move(work));
        if (m_eventPending)
            return;
        m_eventPending = true;
    }
    QCoreApplication::postEvent(this, new QEvent(kWorkWaiting));
}

void GuiTaskQueue::run(const std::function<void()>& work) {
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    std::mutex lock;
    std::condition_variable over;
    bool done = false;
    auto completion = std::make_shared<Completion>(lock, over, done);
    post([&work, completion] { work(); });
    completion.reset();
    std::unique_lock waiting(lock);
    over.wait(waiting, [&done] { return done; });
}

std::size_t GuiTaskQueue::waiting() {
    std::lock_guard guard(m_lock);
    return m_work.size();
}

// Only the queue's own event comes here; it is not read, since it was made on the
// posting thread before the hand-over that the lock below stands for.
void GuiTaskQueue::customEvent(QEvent*) {
    std::deque<std::function<void()>> work;
    {
        std::lock_guard guard(m_lock);
        work.swap(m_work);
        m_eventPending = false;
    }
    while (!work.empty()) {
        const std::function<void()> next = std::move(work.front());
        work.pop_front();
        next();
    }
}

GuiTaskQueue& applicationTaskQueue() {
    static GuiTaskQueue* const queue = [] {
        auto* made = new GuiTaskQueue;
        if (const QCoreApplication* application = QCoreApplication::instance())
            made->moveToThread(application->thread());
        return made;
    }();
    return *queue;
}

} // namespace postvane
