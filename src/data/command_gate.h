// command_gate: keeps commands away from work that handles events inside itself.
//
// A progress popup keeps the window alive while its work runs by handling
// pending events from inside that work (a list rebuild, a paste, an import, the
// accounts load). Anything those events deliver - Exit from the close box or a
// second start, a menu command - would change or free data the interrupted work
// still reads. While the gate is held such commands are not run but remembered,
// and are handed back once the last holder has let go.
//
//   hold() / release()        one holder more / less (holds nest; a release
//                             without a hold is a broken precondition)
//   isHeld()                  at least one holder
//   defer(command)            remembers `command` (a command already waiting is
//                             not added twice); only while held
//   takeDeferred()            the waiting commands in the order they came, and
//                             forgets them; empty while held
//   setOnReleased(callback)   called when the last holder lets go while commands
//                             wait - the caller runs them later, from its main
//                             loop, never from inside release()
// One gate serves the whole program (the user-interface layer owns it); GUI
// thread only.
#pragma once

#include <functional>
#include <vector>

namespace postvane {

class CommandGate {
public:
    void hold();
    void release();
    bool isHeld() const { return m_holders > 0; }
    void defer(int command);
    std::vector<int> takeDeferred();
    void setOnReleased(std::function<void()> callback) { m_onReleased = std::move(callback); }
    bool hasDeferred() const { return !m_deferred.empty(); }

private:
    int m_holders = 0;
    std::vector<int> m_deferred;
    std::function<void()> m_onReleased;
};

} // namespace postvane
