// command_gate: see command_gate.h.
#include "data/command_gate.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace postvane {

void CommandGate::hold() {
    ++m_holders;
}

void CommandGate::release() {
    assert(m_holders > 0);
    // When asserts are off, an unmatched release leaves the count at zero instead of going
    // negative.
    if (m_holders > 0)
        --m_holders;
    if (m_holders == 0 && !m_deferred.empty() && m_onReleased)
        m_onReleased();
}

void CommandGate::defer(int command) {
    assert(isHeld());
    // The linear search keeps each command at its first arrival position.
    if (std::find(m_deferred.begin(), m_deferred.end(), command) == m_deferred.end())
        m_deferred.push_back(command);
}

std::vector<int> CommandGate::takeDeferred() {
    if (isHeld())
        return {};
    // std::exchange hands over the list and leaves it empty.
    return std::exchange(m_deferred, {});
}

} // namespace postvane
