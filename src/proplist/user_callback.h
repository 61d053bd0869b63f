// user_callback: the callbacks of U items, kept in a process-wide table.
//
// A U item names its callback by number (the parameter text "number/user number").
// Only callbacks registered here can be called: a number that was never handed out
// is "not callable", so no text can make the control jump to an arbitrary address.
//
//   registerUserCallback(callback)  a new number (never 0) for the callback
//   unregisterUserCallback(number)  forgets it; items naming it become not callable
//   isCallableUserCallback(number)  true when the number is registered
//   callUserCallback(number, control, item, command, text, size)
//                                   runs it and returns its result; 0 when the number
//                                   is not registered
//
// UserItemCallback commands: kUserCommandDisplayText (0) - write at most `size`
// bytes of display text into `text`; kUserCommandButton (1) - `text`/`size` are the
// item's value text and length; return nonzero to take the value as changed.
// Thread-safe; callbacks run on the caller's thread, outside the table's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace postvane {

class PropertyList;

using UserItemCallback =
    std::function<long(PropertyList* control, int item, int command, char* text, std::size_t size)>;

inline constexpr int kUserCommandDisplayText = 0;
inline constexpr int kUserCommandButton = 1;

std::uint32_t registerUserCallback(UserItemCallback callback);
void unregisterUserCallback(std::uint32_t number);
bool isCallableUserCallback(std::uint32_t number);
long callUserCallback(std::uint32_t number, PropertyList* control, int item, int command,
                      char* text, std::size_t size);

} // namespace postvane
