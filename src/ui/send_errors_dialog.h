// send_errors_dialog: the "Send Errors" dialog a mailout shows at its end - the
// error list in a read-only box, a "View log file" button and Close.
//
//   SendErrorsDialog(owner, errorText, viewLog)
//        errorText is the account's error list (code page, CR LF lines). viewLog
//        is what "View log file" does (the dialog stays open); an empty function
//        disables the button, as the caller does when no log file is set.
//   showSendErrorsDialog(owner, errorText, viewLog)
//        shows it modally until Close, Escape or the close box
// GUI thread only.
#pragma once

#include <QDialog>

#include <functional>
#include <string_view>

class QPlainTextEdit;
class QPushButton;

namespace postvane {

class SendErrorsDialog : public QDialog {
    Q_OBJECT
public:
    SendErrorsDialog(QWidget* owner, std::string_view errorText, std::function<void()> viewLog);

    QPlainTextEdit* errorBox() const { return m_errors; }
    QPushButton* viewLogButton() const { return m_viewLog; }
    QPushButton* closeButton() const { return m_close; }

private:
    QPlainTextEdit* m_errors = nullptr;
    QPushButton* m_viewLog = nullptr;
    QPushButton* m_close = nullptr;
};

void showSendErrorsDialog(QWidget* owner, std::string_view errorText,
                          const std::function<void()>& viewLog);

} // namespace postvane
