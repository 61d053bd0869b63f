// BusyFlag, DataLock and waiting for a worker, with and without the GUI hooks.
#include "data/busy_flag.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace postvane {
namespace {

class BusyFlagTest : public ::testing::Test {
protected:
    void TearDown() override {
        setWaitHooks({});
        clearBusy();
    }
};

TEST_F(BusyFlagTest, NotBusyReturnsAtOnceWithoutPopup) {
    std::vector<std::string> calls;
    setWaitHooks({[&] { calls.push_back("events"); },
                  [&](const std::string& text) { calls.push_back("show " + text); },
                  [&] { calls.push_back("close"); }});
    EXPECT_EQ(waitForWorker("Loading accounts database, please wait..."), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BusyFlagTest, SetAndClearAreSeenUnderTheLock) {
    EXPECT_FALSE(isBusy());
    setBusy();
    EXPECT_TRUE(isBusy());
    {
        std::lock_guard lock(DataLock);
        EXPECT_EQ(BusyFlag, 1);
    }
    clearBusy();
    EXPECT_FALSE(isBusy());
}

// The worker clears the flag only after the waiting side has processed events:
// a wait that stopped processing them would never return.
TEST_F(BusyFlagTest, WaitProcessesEventsUntilTheWorkerClearsTheFlag) {
    std::atomic<int> eventRounds{0};
    std::vector<std::string> popup;
    setWaitHooks({[&] { ++eventRounds; },
                  [&](const std::string& text) { popup.push_back("show " + text); },
                  [&] { popup.push_back("close"); }});
    setBusy();
    std::thread worker([&] {
        while (eventRounds.load() < 5)
            std::this_thread::yield();
        clearBusy();
    });
    EXPECT_EQ(waitForWorker("Saving settings, please wait..."), 1);
    worker.join();
    EXPECT_GE(eventRounds.load(), 5);
    EXPECT_FALSE(isBusy());
    EXPECT_EQ(popup, (std::vector<std::string>{"show Saving settings, please wait...", "close"}));
}

TEST_F(BusyFlagTest, EmptyTextShowsNoPopup) {
    std::vector<std::string> popup;
    setWaitHooks({[] { clearBusy(); }, [&](const std::string&) { popup.push_back("show"); },
                  [&] { popup.push_back("close"); }});
    setBusy();
    EXPECT_EQ(waitForWorker(), 1);
    EXPECT_TRUE(popup.empty());
}

// Without an event hook the wait sleeps on the flag. The popup hook tells the worker
// that the wait has begun, so it cannot end before the wait looks at the flag.
class WaitWithoutEventHook : public BusyFlagTest {
protected:
    std::atomic<bool> waiting{false};

    void SetUp() override {
        setWaitHooks({{}, [this](const std::string&) { waiting = true; }, {}});
    }
    void awaitTheWait() const {
        while (!waiting.load())
            std::this_thread::yield();
    }
};

TEST_F(WaitWithoutEventHook, ReturnsWhenTheWorkerEnds) {
    setBusy();
    std::thread worker([this] {
        awaitTheWait();
        clearBusy();
    });
    EXPECT_EQ(waitForWorker("Loading accounts database, please wait..."), 1);
    worker.join();
    EXPECT_FALSE(isBusy());
}

TEST_F(WaitWithoutEventHook, SeesAFlagClearedByHandUnderTheLock) {
    setBusy();
    std::thread worker([this] {
        awaitTheWait();
        std::lock_guard lock(DataLock);
        BusyFlag = 0;
    });
    EXPECT_EQ(waitForWorker("Saving accounts database, please wait..."), 1);
    worker.join();
}

} // namespace
} // namespace postvane
