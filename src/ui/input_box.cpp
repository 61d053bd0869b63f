/*
 * A modal text prompt laid out in dialog units: a wrapped label, a single-line edit and OK and
 * Cancel buttons on the right. inputBox builds the dialog, runs it and returns enteredText, which
 * is empty after a cancel and otherwise cut to maximumLength bytes when that is positive.
 */
#include "ui/input_box.h"

#include "platform/codepage.h"
#include "proplist/utf8_limit.h"
#include "ui/dialog_frame.h"
#include "ui/dialog_texts.h"
#include "ui/dialog_units.h"
#include "ui/gui_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace postvane {

InputBox::InputBox(QWidget* owner, std::string_view prompt, std::string_view title,
                   std::string_view initialText, int maximumLength)
    : QDialog(owner), m_maximumLength(maximumLength) {
    const DialogUnits units(font());
    // The 238 by 74 unit frame and every control's place scale with the dialog font's
    // measurements, so the layout keeps its proportions when the font grows.
    setUpDialogFrame(*this, units, 238, 74);
    setWindowTitle(toQString(title.empty() ? dialogText(DialogText::InputTitle) : title));

    m_prompt = new QLabel(toDisplayText(prompt), this);
    m_prompt->setTextFormat(Qt::PlainText);
    m_prompt->setWordWrap(true);
    m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeInDialogUnits(*m_prompt, units, 6, 6, 178, 45);

    m_edit = new QLineEdit(toQString(initialText), this);
    // A positive maximumLength caps the UTF-8 byte count while typing; zero or a negative value
    // leaves the field unlimited.
    if (maximumLength > 0)
        limitUtf8Bytes(*m_edit, std::size_t(maximumLength));
    placeInDialogUnits(*m_edit, units, 6, 56, 226, 12);

    m_ok = new QPushButton(toQString(dialogText(DialogText::Ok)), this);
    m_ok->setDefault(true);
    placeInDialogUnits(*m_ok, units, 192, 6, 40, 14);
    m_cancel = new QPushButton(toQString(dialogText(DialogText::Cancel)), this);
    // With autoDefault off, Cancel does not take over Enter when it has focus, so Enter goes to
    // OK.
    m_cancel->setAutoDefault(false);
    placeInDialogUnits(*m_cancel, units, 192, 23, 40, 14);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(m_edit, m_ok);
    setTabOrder(m_ok, m_cancel);
    // Focus and a full selection let the user replace the initial text by simply typing.
    m_edit->setFocus();
    m_edit->selectAll();
}

std::string InputBox::enteredText() const {
    if (QDialog::result() != QDialog::Accepted)
        return {};
    std::string text = fromQString(m_edit->text());
    if (m_maximumLength > 0)
        text = codepage::cut(text, static_cast<std::size_t>(m_maximumLength));
    return text;
}

std::string inputBox(QWidget* owner, std::string_view prompt, std::string_view title,
                     std::string_view initialText, int maximumLength) {
    InputBox box(owner, prompt, title, initialText, maximumLength);
    // The exec result is not used here; enteredText reads it back through QDialog::result.
    box.exec();
    return box.enteredText();
}

} // namespace postvane
