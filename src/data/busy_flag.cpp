#include "data/busy_flag.h"

#include <chrono>
#include <condition_variable>
#include <utility>

namespace postvane {

std::mutex DataLock;
int BusyFlag = 0;

namespace {

// Wakes a waiter without event hooks as soon as the worker clears the flag.
std::condition_variable g_busyCleared;

std::mutex g_hooksLock;
WaitHooks g_hooks;

WaitHooks currentHooks() {
    std::lock_guard lock(g_hooksLock);
    return g_hooks;
}

// One round of waiting while the flag is set: the GUI's event loop when it is
// plugged in, else a sleep on the condition (bounded, in case the flag was
// cleared without clearBusy).
void waitOneRound(const WaitHooks& hooks, std::unique_lock<std::mutex>& lock) {
    if (hooks.processPendingEvents) {
        lock.unlock();
        hooks.processPendingEvents();
        lock.lock();
        return;
    }
    g_busyCleared.wait_for(lock, std::chrono::milliseconds(10));
}

} // namespace

bool isBusy() {
    std::lock_guard lock(DataLock);
    return BusyFlag != 0;
}

void setBusy() {
    std::lock_guard lock(DataLock);
    BusyFlag = 1;
}

void clearBusy() {
    {
        std::lock_guard lock(DataLock);
        BusyFlag = 0;
    }
    g_busyCleared.notify_all();
}

int waitForWorker(const std::string& text) {
    if (!isBusy())
        return 0;
    const WaitHooks hooks = currentHooks();
    const bool popup = !text.empty() && hooks.showPopup;
    if (popup)
        hooks.showPopup(text);
    {
        std::unique_lock lock(DataLock);
        while (BusyFlag != 0)
            waitOneRound(hooks, lock);
    }
    if (popup && hooks.closePopup)
        hooks.closePopup();
    return 1;
}

void setWaitHooks(WaitHooks hooks) {
    std::lock_guard lock(g_hooksLock);
    g_hooks = std::move(hooks);
}

} // namespace postvane
