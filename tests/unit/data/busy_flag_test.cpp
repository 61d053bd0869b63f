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

TEST_F(BusyFlagTest, WaitWithoutHooksReturnsWhenTheWorkerEnds) {
    setBusy();
    std::thread worker([] { clearBusy(); });
    EXPECT_EQ(waitForWorker("Loading accounts database, please wait..."), 1);
    worker.join();
    EXPECT_FALSE(isBusy());
}

TEST_F(BusyFlagTest, WaitSeesAFlagClearedByHandUnderTheLock) {
    setBusy();
    std::thread worker([] {
        std::lock_guard lock(DataLock);
        BusyFlag = 0;
    });
    EXPECT_EQ(waitForWorker(), 1);
    worker.join();
}

} // namespace
} // namespace postvane
