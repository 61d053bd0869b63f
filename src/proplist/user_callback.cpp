/*
 * Keeps a mutex-guarded, process-wide map from numbers to callbacks. Registering hands out
 * increasing numbers from 1. A call looks its number up under the lock, copies the callback out
 * and runs it after the lock is released.
 */
#include "proplist/user_callback.h"

#include <map>
#include <mutex>
#include <utility>

namespace postvane {

namespace {

struct CallbackTable {
    std::mutex lock;
    std::map<std::uint32_t, UserItemCallback> callbacks;
    // Starts at 1 so that 0 can stand for both a refused empty callback and a number that was
    // never registered.
    std::uint32_t next = 1;
};

// The function-local static is built on first use, and since C++11 that initialisation is
// thread-safe.
CallbackTable& table() {
    static CallbackTable instance;
    return instance;
}

} // namespace

std::uint32_t registerUserCallback(UserItemCallback callback) {
    if (!callback)
        return 0;
    CallbackTable& callbacks = table();
    std::lock_guard guard(callbacks.lock);
    const std::uint32_t number = callbacks.next++;
    callbacks.callbacks.emplace(number, std::move(callback));
    return number;
}

void unregisterUserCallback(std::uint32_t number) {
    CallbackTable& callbacks = table();
    std::lock_guard guard(callbacks.lock);
    callbacks.callbacks.erase(number);
}

bool isCallableUserCallback(std::uint32_t number) {
    CallbackTable& callbacks = table();
    std::lock_guard guard(callbacks.lock);
    return callbacks.callbacks.count(number) != 0;
}

long callUserCallback(std::uint32_t number, PropertyList* control, int item, int command,
                      char* text, std::size_t size) {
    UserItemCallback callback;
    {
        CallbackTable& callbacks = table();
        std::lock_guard guard(callbacks.lock);
        const auto found = callbacks.callbacks.find(number);
        if (found == callbacks.callbacks.end())
            return 0;
        // The callback runs from this copy without the lock held. It may therefore register or
        // unregister numbers without deadlocking, and an unregister during the call does not
        // destroy the copy being run.
        callback = found->second;
    }
    return callback(control, item, command, text, size);
}

} // namespace postvane
