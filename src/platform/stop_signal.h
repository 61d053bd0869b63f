// stop_signal: SIGTERM and SIGINT turned into a polite stop request for work that
// runs without a window (command mode): the work asks stopSignalled() between
// steps and ends cleanly instead of being cut off mid-transaction.
//
//   StopSignalScope    while it lives, SIGTERM and SIGINT only set the flag (the
//                      previous handlers come back at its end; the flag is cleared
//                      at its start)
//   stopSignalled()    true once one of them arrived (async-signal-safe flag)
#pragma once

namespace postvane {

class StopSignalScope {
public:
    StopSignalScope();
    ~StopSignalScope();
    StopSignalScope(const StopSignalScope&) = delete;
    StopSignalScope& operator=(const StopSignalScope&) = delete;
};

bool stopSignalled();

} // namespace postvane
