// busy_flag: BusyFlag, DataLock and the waiting operation.
//
// BusyFlag is 1 while a worker thread (accounts file load/save, mailout) owns
// the data. The starter sets it (setBusy) before creating the worker; the worker
// clears it under DataLock as its very last action (clearBusy).
//
//   isBusy()                     reads BusyFlag under DataLock
//   setBusy() / clearBusy()      set / clear it under DataLock
//   waitForWorker(text)          0 at once when not busy; otherwise shows the wait
//                                popup with `text` (when not empty and a hook is set),
//                                loops reading BusyFlag under DataLock and calling the
//                                "process pending events" hook, closes the popup, 1
//   setWaitHooks(hooks)          the GUI plugs its event loop and popup in here;
//                                without an event hook the loop sleeps until
//                                clearBusy wakes it (a setting of BusyFlag by hand
//                                is still seen within 10 ms)
#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace postvane {

extern std::mutex DataLock;
extern int BusyFlag;

struct WaitHooks {
    // One round of the event loop. It is called again as soon as it returns while
    // the worker runs, so it should wait a few milliseconds for events rather than
    // return at once when there are none.
    std::function<void()> processPendingEvents;
    std::function<void(const std::string&)> showPopup; // the "please wait" popup
    std::function<void()> closePopup;
};

bool isBusy();
void setBusy();
void clearBusy();
int waitForWorker(const std::string& text = {});
void setWaitHooks(WaitHooks hooks);

} // namespace postvane
