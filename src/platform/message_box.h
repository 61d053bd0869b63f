// message_box: the program's message boxes, reachable from the core.
//
// The core asks; whoever can show a box answers. The GUI installs a handler
// (a QMessageBox with the caption "PostVane", owned by the main window when it
// exists). Without a handler - command mode, no display - the text goes to
// standard error with CR LF turned into line breaks; nobody can confirm there,
// so the answer is Ok for an Ok box, Cancel for OkCancel and YesNoCancel, and
// No for YesNo. `buttonTexts`, when given, replace the standard button texts in
// order (a choice such as "Resume" / "Send to all" / "Cancel").
//
//   showMessageBox(text, buttons, icon, defaultButton)  the button the user chose
//   setMessageBoxHandler(handler)                       replaces the handler ({} = console)
//   showConsoleMessageBox(request)                      the console answer, for a handler
//                                                       that cannot show a window this time
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { Information, Question, Warning, Error };
enum class DefaultButton { First, Second, Third };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
    std::string text; // code-page text; CR LF separates lines
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::Information;
    DefaultButton defaultButton = DefaultButton::First;
    std::string caption = "PostVane";
    std::vector<std::string> buttonTexts{};
};

using MessageBoxHandler = std::function<MessageAnswer(const MessageBoxRequest&)>;

MessageAnswer showMessageBox(const MessageBoxRequest& request);
inline MessageAnswer showMessageBox(std::string_view text,
                                    MessageButtons buttons = MessageButtons::Ok,
                                    MessageIcon icon = MessageIcon::Information,
                                    DefaultButton defaultButton = DefaultButton::First) {
    return showMessageBox(MessageBoxRequest{std::string(text), buttons, icon, defaultButton});
}
void setMessageBoxHandler(MessageBoxHandler handler);
MessageAnswer showConsoleMessageBox(const MessageBoxRequest& request);

} // namespace postvane
