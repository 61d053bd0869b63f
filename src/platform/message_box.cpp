/*
 * Sends each message box to the installed handler, or, when none is set, to a console fallback
 * that prints to standard error and picks an answer that does not go ahead. The handler sits in a
 * function-local static, and the setter and showMessageBox share one mutex around it.
 */
#include "platform/message_box.h"

#include <cstdio>
#include <mutex>

namespace postvane {
namespace {

std::mutex handlerLock;
MessageBoxHandler& currentHandler() {
    static MessageBoxHandler handler;
    return handler;
}

} // namespace

MessageAnswer showConsoleMessageBox(const MessageBoxRequest& request) {
    std::string text;
    // Skips each CR that comes just before an LF, so "a\r\nb" prints as "a\nb"; a lone CR is kept.
    for (std::size_t i = 0; i < request.text.size(); ++i) {
        if (request.text[i] == '\r' && i + 1 < request.text.size() && request.text[i + 1] == '\n')
            continue;
        text += request.text[i];
    }
    std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), text.c_str());
    // Nobody can answer a question here: the safe choice is "do not proceed".
    switch (request.buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        break;
    }
    // YesNo falls through the switch to here, and so would any value outside the four cases.
    return MessageAnswer::No;
}

MessageAnswer showMessageBox(const MessageBoxRequest& request) {
    // The handler is copied under the lock and called after the lock is released. A handler that
    // calls setMessageBoxHandler or showMessageBox therefore does not block on the non-recursive
    // mutex.
    MessageBoxHandler handler;
    {
        std::lock_guard guard(handlerLock);
        handler = currentHandler();
    }
    if (handler)
        return handler(request);
    return showConsoleMessageBox(request);
}

void setMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard guard(handlerLock);
    currentHandler() = std::move(handler);
}

} // namespace postvane
