// command_gate_owner: see command_gate_owner.h.
#include "ui/command_gate_owner.h"

namespace postvane {

CommandGate& commandGate() {
    static CommandGate gate;
    return gate;
}

} // namespace postvane
