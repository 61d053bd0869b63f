/*
 * Shows a read-only, fixed-font rendering of one message as a numbered recipient of the account
 * would get it, with Previous and Next buttons that step through the recipients. The dialog keeps
 * its own copy of the message together with the account and the field store. showRecipient asks
 * previewMessage for one recipient's result and builds the title and text from it. The buttons are
 * enabled from the number and count that previewMessage reports, not from the number that was
 * asked for.
 */
#include "pages/message_preview_dialog.h"

#include "data/field_store.h"
#include "data/settings.h"
#include "lang/program_text.h"
#include "ui/gui_text.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace postvane {

MessagePreviewDialog::MessagePreviewDialog(QWidget* owner, const Account& account,
                                           MailMessage message, std::shared_ptr<FieldStore> fields)
    : QDialog(owner), m_account(account), m_message(std::move(message)),
      m_fields(std::move(fields)), m_title(new QLabel(this)), m_text(new QPlainTextEdit(this)),
      m_previous(new QPushButton(toQString(ProgramText("UI_PREVIEWPREV")), this)),
      m_next(new QPushButton(toQString(ProgramText("UI_PREVIEWNEXT")), this)) {
    setObjectName("messagePreview");
    setWindowTitle(toQString(ProgramText("UI_PREVIEWCAP")));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* close = new QPushButton(toQString(ProgramText("UI_OK")), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    resize(600, 420);
    connect(m_previous, &QPushButton::clicked, this, [this] { showRecipient(number() - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showRecipient(number() + 1); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    showRecipient(1);
}

void MessagePreviewDialog::showRecipient(std::size_t number) {
    // A requested number 0 is turned into 1; the number actually shown is the one previewMessage
    // returns in m_preview.number.
    m_preview = previewMessage(m_account, m_message, programSettings().tagText.view(),
                               m_fields.get(), number == 0 ? 1 : number);
    std::string title = replacePlaceholder(ProgramText("UI_PREVIEW"), "number",
                                           std::to_string(m_preview.number));
    title = replacePlaceholder(title, "count", std::to_string(m_preview.count));
    m_title->setText(toQString(replacePlaceholder(title, "addr", m_preview.address)));
    std::string text;
    // A missing-field warning, when there is one, is placed above the headers so it is seen first.
    if (!m_preview.missing.empty())
        text += replacePlaceholder(ProgramText("ERR_SENDFIELD"), "name", m_preview.missing) + "\n\n";
    text += "Subject: " + m_preview.subject + "\n";
    for (const std::string& header : m_preview.unsubscribeHeaders)
        text += header + "\n";
    // A blank line separates the headers from the body, as in a mail message.
    text += "\n" + m_preview.body;
    if (!m_preview.tagText.empty())
        text += "\n\n" + m_preview.tagText + "\n";
    m_text->setPlainText(toQString(text));
    // With count 3, recipient 1 disables Previous, recipient 3 disables Next, and recipient 2
    // leaves both enabled.
    m_previous->setEnabled(m_preview.number > 1);
    m_next->setEnabled(m_preview.number < m_preview.count);
}

QString MessagePreviewDialog::previewText() const {
    return m_text->toPlainText();
}

} // namespace postvane
