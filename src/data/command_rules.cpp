// command_rules: see command_rules.h.
#include "data/command_rules.h"

namespace postvane {

// Only these eight commands get a state here, each decided by the two flags alone. Example: an
// unnamed account with no mailout running gives Delete, Send and Test disabled, message add, edit
// and delete and Update enabled, and Stop disabled.
std::vector<CommandState> commandStates(const CommandSituation& situation) {
    const bool named = situation.accountNamed;
    const bool idle = !situation.mailoutRunning;
    return {
        {kDeleteAccount, named && idle}, {kSendMailout, named && idle},
        {kTestMailout, named && idle},   {kMessageEdit, idle},
        {kMessageAdd, idle},
        {kMessageDelete, idle},          {kUpdate, idle},
        {kStopMailout, situation.mailoutRunning},
    };
}

bool controlsEditable(const CommandSituation& situation) {
    return !situation.mailoutRunning;
}

// Any id not listed, such as Stop, help, about, the log, the toolbar and the status bar, returns
// false and so may run while nested work is under way.
bool waitsForNestedWork(int id) {
    switch (id) {
    case kAccountList:
    case kDeleteAccount:
    case kAddressEdit:
    case kAddressDelete:
    case kAddressPaste:
    case kAddressImport:
    case kAddressExport:
    case kAddressClear:
    case kMessageEdit:
    case kMessageAdd:
    case kMessageDelete:
    case kSendMailout:
    case kTestMailout:
    case kOptions:
    case kUpdate:
    case kBackup:
    case kRestore:
    case kExit:
        return true;
    default:
        return false;
    }
}

// A repeated Exit, or one after the program ended, gets the all-false plan, whose start is false.
// Otherwise start is true and the two questions copy busy and unsavedEntry, so busy with no
// unsaved entry gives {true, true, false}.
ExitPlan planExit(const ExitSituation& situation) {
    if (situation.exitUnderWay || situation.ended)
        return {};
    return {true, situation.busy, situation.unsavedEntry};
}

} // namespace postvane
