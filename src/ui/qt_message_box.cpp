/*
 * Shows the core's message box requests as QMessageBox and installs the handler that routes
 * showMessageBox to it. showQtMessageBox maps the request's icon and button set to Qt and adds the
 * buttons in order. It applies any custom captions, picks the default and Escape buttons, and maps
 * the clicked button back to an answer. The handler falls back to the console when no widget
 * application can show the box. Otherwise it hands the call to the GUI thread, so a worker gets
 * the answer as from a plain call.
 */
#include "ui/qt_message_box.h"

#include "ui/gui_application.h"
#include "ui/gui_text.h"
#include "ui/observer_marshal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace postvane {
namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    }
    // This is reached only for a value outside the enumerators, which falls back to Information.
    return QMessageBox::Information;
}

struct BoxButton {
    QMessageBox::StandardButton button;
    MessageAnswer answer;
};

// The buttons in order; the last one answers Escape.
std::vector<BoxButton> qtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        // Ok leaves the switch and gets the single-button list below, as does any value outside
        // the enumerators.
        break;
    case MessageButtons::OkCancel:
        return {{QMessageBox::Ok, MessageAnswer::Ok}, {QMessageBox::Cancel, MessageAnswer::Cancel}};
    case MessageButtons::YesNo:
        return {{QMessageBox::Yes, MessageAnswer::Yes}, {QMessageBox::No, MessageAnswer::No}};
    case MessageButtons::YesNoCancel:
        return {{QMessageBox::Yes, MessageAnswer::Yes},
                {QMessageBox::No, MessageAnswer::No},
                {QMessageBox::Cancel, MessageAnswer::Cancel}};
    }
    return {{QMessageBox::Ok, MessageAnswer::Ok}};
}

} // namespace

MessageAnswer showQtMessageBox(const MessageBoxRequest& request, QWidget* owner) {
    QMessageBox box(qtIcon(request.icon), toQString(request.caption), toDisplayText(request.text),
                    QMessageBox::NoButton, owner);
    // Plain text keeps text with angle brackets from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    const std::vector<BoxButton> buttons = qtButtons(request.buttons);
    std::vector<QPushButton*> added;
    for (const BoxButton& button : buttons)
        added.push_back(box.addButton(button.button));
    // With Third on YesNo, wanted is 2; the clamp at setDefaultButton turns it into 1, so No
    // becomes the default.
    const std::size_t wanted = request.defaultButton == DefaultButton::Third ? 2
                               : request.defaultButton == DefaultButton::Second ? 1
                                                                                : 0;
    // Custom captions replace the standard ones in order; captions beyond the button count are
    // ignored.
    for (std::size_t index = 0; index < request.buttonTexts.size() && index < added.size(); ++index)
        added[index]->setText(toQString(request.buttonTexts[index]));
    box.setDefaultButton(added[std::min(wanted, added.size() - 1)]);
    box.setEscapeButton(added.back());
    box.exec();
    for (std::size_t index = 0; index < added.size(); ++index)
        if (box.clickedButton() == added[index])
            return buttons[index].answer;
    // When no added button was clicked, as with the close box, the last button's answer is
    // returned, the same as for Escape.
    return buttons.back().answer;
}

void installQtMessageBoxHandler() {
    setMessageBoxHandler([](const MessageBoxRequest& request) {
        // Without an application, one is made only when a person can see the box:
        // a box on an offscreen platform would wait for an answer forever.
        if (QCoreApplication::instance() == nullptr &&
            (!hasVisibleDisplay() || ensureGuiApplication() == nullptr))
            return showConsoleMessageBox(request);
        // A core-only QCoreApplication cannot show widgets, so the console answers in that case
        // too.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
            return showConsoleMessageBox(request);
        MessageAnswer answer = MessageAnswer::Cancel;
        // answer is captured by reference, which relies on runOnGuiThread returning only after the
        // work has run.
        runOnGuiThread([&] { answer = showQtMessageBox(request, mainWindow()); });
        return answer;
    });
}

} // namespace postvane
