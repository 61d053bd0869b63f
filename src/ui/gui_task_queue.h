// gui_task_queue: hands work from a worker thread to the GUI thread. The work travels
// in a queue of ours guarded by a std::mutex; Qt's event loop carries only an empty
// event that says "look at the queue". So every hand-over is a lock the compiler sees
// (and ThreadSanitizer with it), where Qt's own queue is locked inside Qt.
//
//   GuiTaskQueue queue;     an object of the GUI thread (made there, or moved there)
//   queue.post(work)        runs `work` on the GUI thread later, in the order posted;
//                           work still waiting when the queue is destroyed is dropped
//   queue.run(work)         runs `work` on the GUI thread and returns when it is done
//                           or dropped; on the GUI thread itself it runs `work` at once.
//                           The GUI thread must keep processing events meanwhile.
//   queue.waiting()         how many pieces of work wait for the GUI thread
//   applicationTaskQueue()  the queue of the application's GUI thread, made on first
//                           use and kept for the life of the process
#pragma once

#include <QObject>

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace postvane {

class GuiTaskQueue : public QObject {
public:
    GuiTaskQueue() = default;
    ~GuiTaskQueue() override;

    void post(std::function<void()> work);
    void run(const std::function<void()>& work);
    std::size_t waiting();

protected:
    void customEvent(QEvent* event) override;

private:
    std::mutex m_lock;                        // guards the two below
    std::deque<std::function<void()>> m_work;
    bool m_eventPending = false;              // one event carries all waiting work
};

GuiTaskQueue& applicationTaskQueue();

} // namespace postvane
