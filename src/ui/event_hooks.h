// event_hooks: the GUI's part in the core's waiting loop (waitForWorker).
//
//   processPendingEventsOnce()  one round of the event loop: handles the events
//                               that are waiting, or pauses 1 ms when there are none,
//                               so a waiting loop neither blocks the GUI nor spins;
//                               without an application it only pauses
//   installWaitHooks()          plugs processPendingEventsOnce and the wait popup
//                               (a busy popup titled "PostVane" showing the text,
//                               owned by the main window, which is disabled while it
//                               shows) into the core's waiting loop
#pragma once

namespace postvane {

void processPendingEventsOnce();
void installWaitHooks();

} // namespace postvane
