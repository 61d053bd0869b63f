#include "platform/stop_signal.h"

#include <atomic>
#include <csignal>

namespace postvane {

namespace {

// The one process-wide flag a signal handler may set.
std::atomic<bool> stopFlag{false};
struct sigaction previousTerm {};
struct sigaction previousInt {};

extern "C" void onStopSignal(int) {
    stopFlag.store(true);
}

} // namespace

StopSignalScope::StopSignalScope() {
    stopFlag.store(false);
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESTART; // reads and writes in progress go on
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &previousTerm);
    sigaction(SIGINT, &action, &previousInt);
}

StopSignalScope::~StopSignalScope() {
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
}

bool stopSignalled() {
    return stopFlag.load();
}

} // namespace postvane
