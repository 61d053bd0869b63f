// send_errors_dialog: the "Send Errors" dialog a mailout shows at its end - the
// error list (each failure with the server's reply) in a read-only box, "Retry
// failed", "Save as CSV...", "View log file" and Close.
//
//   SendErrorsDialog(owner, errorText, viewLog, recordActions)
//        errorText is the account's error list (code page, CR LF lines). viewLog
//        is what "View log file" does (the dialog stays open); an empty function
//        disables the button, as the caller does when no log file is set.
//        recordActions.saveCsv is what "Save as CSV..." does (the dialog stays
//        open); recordActions.canRetry enables "Retry failed", which closes the
//        dialog with the result kRetryFailed. Both are off without a record.
//   showSendErrorsDialog(owner, errorText, viewLog, recordActions)
//        shows it modally until Close, Escape, the close box or "Retry failed";
//        true when "Retry failed" was chosen
// GUI thread only.
#pragma once

#include <QDialog>

#include <functional>
#include <string_view>

class QPlainTextEdit;
class QPushButton;

namespace postvane {

struct MailoutRecordActions {
    std::function<void()> saveCsv; // empty: the button is disabled
    bool canRetry = false;
};

class SendErrorsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRetryFailed = 2;

    SendErrorsDialog(QWidget* owner, std::string_view errorText, std::function<void()> viewLog,
                     MailoutRecordActions recordActions = {});

    QPlainTextEdit* errorBox() const { return m_errors; }
    QPushButton* viewLogButton() const { return m_viewLog; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* retryButton() const { return m_retry; }
    QPushButton* saveCsvButton() const { return m_saveCsv; }

private:
    QPlainTextEdit* m_errors = nullptr;
    QPushButton* m_viewLog = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_saveCsv = nullptr;
};

bool showSendErrorsDialog(QWidget* owner, std::string_view errorText,
                          const std::function<void()>& viewLog,
                          MailoutRecordActions recordActions = {});

} // namespace postvane
