// The main window's decisions without a display: enabled states, which commands
// wait for nested work, and what Exit does first.
#include "data/command_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace postvane {
namespace {

// Finds the state with the given command id. A missing id fails the test with that id in the
// message and counts as disabled, so the end iterator is never dereferenced.
bool enabled(const std::vector<CommandState>& states, int id) {
    const auto found = std::find_if(states.begin(), states.end(),
                                    [id](const CommandState& state) { return state.id == id; });
    EXPECT_NE(found, states.end()) << id;
    return found != states.end() && found->enabled;
}

TEST(CommandRules, EnabledStatesFollowTheAccountAndTheMailout) {
    // Each row is one combination of a named account and a running mailout, with the expected
    // enabled state of two command groups. Stop is expected to be enabled exactly when a mailout
    // runs, and the controls to be editable exactly when none runs. For example, {true, false,
    // true, true} means a named, idle account enables both groups.
    const struct {
        bool named;
        bool running;
        bool accountCommands; // delete account, send, test
        bool idleCommands;    // message edit and delete, update
    } cases[] = {
        {true, false, true, true},
        {false, false, false, true},
        {true, true, false, false},
        {false, true, false, false},
    };
    for (const auto& each : cases) {
        const CommandSituation situation{each.named, each.running};
        const std::vector<CommandState> states = commandStates(situation);
        for (const int id : {kDeleteAccount, kSendMailout, kTestMailout})
            EXPECT_EQ(enabled(states, id), each.accountCommands) << id;
        for (const int id : {kMessageEdit, kMessageAdd, kMessageDelete, kUpdate})
            EXPECT_EQ(enabled(states, id), each.idleCommands) << id;
        // Stop is not in either group; it follows the running flag alone.
        EXPECT_EQ(enabled(states, kStopMailout), each.running);
        EXPECT_EQ(controlsEditable(situation), !each.running);
    }
}

// The first list holds every command expected to wait for nested work before it runs. The second
// holds those that run at once.
TEST(CommandRules, CommandsThatChangeOrFreeAccountDataWaitForNestedWork) {
    for (const int id : {kAccountList, kDeleteAccount, kAddressEdit, kAddressDelete, kAddressPaste,
                         kAddressImport, kAddressExport, kAddressClear, kMessageEdit, kMessageAdd,
                         kMessageDelete, kSendMailout, kTestMailout, kOptions, kUpdate, kBackup,
                         kRestore, kExit})
        EXPECT_TRUE(waitsForNestedWork(id)) << id;
    for (const int id : {kStopMailout, kViewLog, kHelpContents, kAbout, kToolbar, kStatusBar})
        EXPECT_FALSE(waitsForNestedWork(id)) << id;
}

// ExitSituation's four flags are, in order, exitUnderWay, ended, busy and unsavedEntry. In these
// rows, the plan's second flag follows busy and its third follows unsavedEntry. An exit already
// under way, or an ended session, gives a plan of all false even when busy and unsaved are set.
TEST(CommandRules, ExitAsksAboutRunningWorkAndTheUnsavedEntryInThatOrder) {
    const struct {
        ExitSituation situation;
        ExitPlan plan;
    } cases[] = {
        {{false, false, false, false}, {true, false, false}},
        {{false, false, true, false}, {true, true, false}},
        {{false, false, false, true}, {true, false, true}},
        {{false, false, true, true}, {true, true, true}},
        {{true, false, true, true}, {false, false, false}},
        {{false, true, false, false}, {false, false, false}},
    };
    for (const auto& each : cases) {
        // ExitPlan is compared whole with operator==. The streamed flags identify the failing row.
        const ExitPlan plan = planExit(each.situation);
        EXPECT_EQ(plan, each.plan) << each.situation.exitUnderWay << each.situation.ended
                                   << each.situation.busy << each.situation.unsavedEntry;
    }
}

} // namespace
} // namespace postvane
