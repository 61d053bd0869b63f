// command_gate_owner: the program's one command gate (data/command_gate.h).
// Every busy or progress popup holds it from the moment it opens until it
// closes (busy_popup.h), so the work behind a popup - which handles events
// inside itself - is never interrupted by a command that changes or frees the
// data it reads; the main window defers such commands while the gate is held.
//
//   commandGate()   the gate
// GUI thread only.
#pragma once

#include "data/command_gate.h"

namespace postvane {

CommandGate& commandGate();

} // namespace postvane
