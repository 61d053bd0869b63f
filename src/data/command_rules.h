// command_rules: what the main window decides about its commands, without a
// display - which commands are enabled, which must wait for nested work, and
// what Exit has to do before the program may end.
//
//   commandStates(situation)      the enabled state of every command whose state
//                                 depends on the situation: Delete account, Send
//                                 and Test mailout need a named account and no
//                                 running mailout; message add/edit/delete and Update
//                                 need no running mailout; Stop needs one
//   controlsEditable(situation)   the account list and the pages take edits: no
//                                 mailout runs
//   waitsForNestedWork(id)        the command changes or frees account data (or
//                                 ends the program), so it must not run while
//                                 work that handles events inside itself is under
//                                 way (command_gate.h); Stop, help, about, the log
//                                 and the hints never wait
//   planExit(situation)           what Exit does: nothing when an Exit is already
//                                 under way or done; otherwise whether it first
//                                 asks to stop running work ("MSG_BUSY") and
//                                 whether it shows the unsaved entry 0 and asks
//                                 ("MSG_UNSAVED"), before saving everything
// Pure functions.
#pragma once

#include "data/command_ids.h"

#include <vector>

namespace postvane {

struct CommandSituation {
    bool accountNamed = false;   // the shown account has a name
    bool mailoutRunning = false; // a mailout started in the window runs
};

struct CommandState {
    int id = 0;
    bool enabled = false;
    bool operator==(const CommandState&) const = default;
};

std::vector<CommandState> commandStates(const CommandSituation& situation);
bool controlsEditable(const CommandSituation& situation);
bool waitsForNestedWork(int id);

struct ExitSituation {
    bool exitUnderWay = false; // an earlier Exit has not returned yet
    bool ended = false;        // Exit has already ended the program
    bool busy = false;         // a worker holds the data (BusyFlag)
    bool unsavedEntry = false; // entry 0 holds typed-in data
};

struct ExitPlan {
    bool start = false;         // false: this Exit does nothing
    bool askToStopWork = false; // "MSG_BUSY", then stop and wait for the worker
    bool askAboutUnsaved = false; // show entry 0 and ask "MSG_UNSAVED"
    bool operator==(const ExitPlan&) const = default;
};

ExitPlan planExit(const ExitSituation& situation);

} // namespace postvane
