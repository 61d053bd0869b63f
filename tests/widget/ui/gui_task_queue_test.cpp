// The GUI thread's task queue: work posted from workers runs on the GUI thread in
// order, a worker's run() waits for its work and sees what it wrote, and work still
// queued when the queue goes is dropped without leaving a waiting worker behind.
#include "ui/gui_task_queue.h"
#include "ui/observer_marshal.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace postvane;

class GuiTaskQueueTest : public QObject {
    Q_OBJECT

private slots:
    void postedWorkRunsOnTheGuiThreadInOrder() {
        GuiTaskQueue queue;
        std::vector<int> seen;
        bool allOnGuiThread = true;
        std::thread worker([&] {
            for (int number = 0; number < 200; ++number)
                queue.post([&, number] {
                    allOnGuiThread = allOnGuiThread && isGuiThread();
                    seen.push_back(number);
                });
        });
        worker.join();
        QTRY_COMPARE(seen.size(), std::size_t(200));
        for (int number = 0; number < 200; ++number)
            QCOMPARE(seen[std::size_t(number)], number);
        QVERIFY(allOnGuiThread);
    }

    void runWaitsForTheWorkAndSeesItsResult() {
        std::atomic<bool> finished = false;
        int answer = 0;
        std::thread worker([&] {
            runOnGuiThread([&answer] { answer = isGuiThread() ? 42 : -1; });
            answer += 1; // read and written on the worker after the GUI thread wrote it
            finished = true;
        });
        QTRY_VERIFY(finished);
        worker.join();
        QCOMPARE(answer, 43);
    }

    void runOnTheGuiThreadItselfRunsAtOnce() {
        GuiTaskQueue queue;
        int calls = 0;
        queue.run([&calls] { ++calls; });
        QCOMPARE(calls, 1);
    }

    void workLeftInADestroyedQueueIsDroppedAndReleasesItsWaiter() {
        auto queue = std::make_unique<GuiTaskQueue>();
        std::atomic<bool> returned = false;
        bool ran = false;
        std::thread worker([&] {
            queue->run([&ran] { ran = true; });
            returned = true;
        });
        // No events are processed here, so the work stays queued until the queue goes.
        while (queue->waiting() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        queue.reset();
        worker.join();
        QVERIFY(returned);
        QVERIFY(!ran);
    }
};

QTEST_GUILESS_MAIN(GuiTaskQueueTest)
#include "gui_task_queue_test.moc"
