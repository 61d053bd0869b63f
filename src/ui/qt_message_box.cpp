#include "ui/qt_message_box.h"

#include "ui/gui_application.h"
#include "ui/gui_text.h"
#include "ui/observer_marshal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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
    return QMessageBox::Information;
}

struct ButtonPair {
    QMessageBox::StandardButton first;
    QMessageBox::StandardButton second; // NoButton for a single button
    MessageAnswer firstAnswer;
    MessageAnswer secondAnswer;
};

ButtonPair qtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        break;
    case MessageButtons::OkCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel, MessageAnswer::Ok, MessageAnswer::Cancel};
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, MessageAnswer::Yes, MessageAnswer::No};
    }
    return {QMessageBox::Ok, QMessageBox::NoButton, MessageAnswer::Ok, MessageAnswer::Ok};
}

} // namespace

MessageAnswer showQtMessageBox(const MessageBoxRequest& request, QWidget* owner) {
    QMessageBox box(qtIcon(request.icon), toQString(request.caption), toDisplayText(request.text),
                    QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);
    const ButtonPair pair = qtButtons(request.buttons);
    QPushButton* first = box.addButton(pair.first);
    QPushButton* second =
        pair.second == QMessageBox::NoButton ? nullptr : box.addButton(pair.second);
    const bool secondIsDefault =
        second != nullptr && request.defaultButton == DefaultButton::Second;
    box.setDefaultButton(secondIsDefault ? second : first);
    QPushButton* cancel = request.buttons == MessageButtons::YesNoCancel
                              ? box.addButton(QMessageBox::Cancel)
                              : nullptr;
    const QList<QPushButton*> buttons = {first, second, cancel};
    for (std::size_t index = 0; index < request.buttonTexts.size() && index < 3; ++index)
        if (buttons[qsizetype(index)] != nullptr)
            buttons[qsizetype(index)]->setText(toQString(request.buttonTexts[index]));
    box.setEscapeButton(cancel != nullptr ? cancel : second != nullptr ? second : first);
    box.exec();
    if (cancel != nullptr && box.clickedButton() == cancel)
        return MessageAnswer::Cancel;
    return box.clickedButton() == first ? pair.firstAnswer : pair.secondAnswer;
}

void installQtMessageBoxHandler() {
    setMessageBoxHandler([](const MessageBoxRequest& request) {
        // Without an application, one is made only when a person can see the box:
        // a box on an offscreen platform would wait for an answer forever.
        if (QCoreApplication::instance() == nullptr &&
            (!hasVisibleDisplay() || ensureGuiApplication() == nullptr))
            return showConsoleMessageBox(request);
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
            return showConsoleMessageBox(request);
        MessageAnswer answer = MessageAnswer::Cancel;
        runOnGuiThread([&] { answer = showQtMessageBox(request, mainWindow()); });
        return answer;
    });
}

} // namespace postvane
