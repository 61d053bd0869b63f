// message_preview_dialog: the message as one recipient will get it (subject and
// body with the fields filled in, the tag text, the unsubscribe headers), stepping
// through the account's recipients with Previous and Next (mail/message_preview.h).
//
//   MessagePreviewDialog(owner, account, message, fields)
//          shows recipient 1; `fields` may be null (only {{email}} then)
//     showRecipient(number)   the recipient with that number (clamped to the list)
//     number()                the recipient shown (from 1; 0 for an empty list)
//     previewText()           the text shown
//     previousButton(), nextButton()
// The account must outlive the dialog. GUI thread only.
#pragma once

#include "data/account.h"
#include "mail/message_preview.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace postvane {

class FieldStore;

class MessagePreviewDialog : public QDialog {
    Q_OBJECT
public:
    MessagePreviewDialog(QWidget* owner, const Account& account, MailMessage message,
                         std::shared_ptr<FieldStore> fields);

    void showRecipient(std::size_t number);
    std::size_t number() const { return m_preview.number; }
    QString previewText() const;
    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }

private:
    const Account& m_account;
    MailMessage m_message;
    std::shared_ptr<FieldStore> m_fields;
    MessagePreview m_preview;
    QLabel* m_title = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
};

} // namespace postvane
