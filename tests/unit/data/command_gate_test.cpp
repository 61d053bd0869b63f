// The gate that keeps commands away from work handling events inside itself.
#include "data/command_gate.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

TEST(CommandGate, KeepsCommandsUntilTheLastHolderLetsGo) {
    CommandGate gate;
    int calls = 0;
    gate.setOnReleased([&] { ++calls; });
    EXPECT_FALSE(gate.isHeld());
    gate.hold();
    gate.hold(); // a popup inside another one's work
    gate.defer(127);
    gate.defer(116);
    gate.defer(127); // a second close request is the same Exit
    EXPECT_TRUE(gate.takeDeferred().empty()) << "nothing runs while held";
    gate.release();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(gate.isHeld());
    gate.release();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(gate.isHeld());
    EXPECT_EQ(gate.takeDeferred(), (std::vector<int>{127, 116}));
    EXPECT_TRUE(gate.takeDeferred().empty());
}

TEST(CommandGate, AReleaseWithNothingWaitingCallsNobody) {
    CommandGate gate;
    int calls = 0;
    gate.setOnReleased([&] { ++calls; });
    gate.hold();
    gate.release();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(gate.hasDeferred());
}

} // namespace
} // namespace postvane
