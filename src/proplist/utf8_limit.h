// utf8_limit: a limit in bytes for a one-line text box.
//
// Stored texts are UTF-8 and their fields are measured in bytes, while a
// QLineEdit counts characters. A box given a byte limit here refuses, before it
// happens, any edit that would make its text longer than the limit: typing stops
// at the limit (as with a maximum length) and a paste that does not fit is not
// taken, so a text is never cut later, and never in the middle of a character.
//
//   limitUtf8Bytes(edit, maximum)   sets the limit (0 = none); the box's maximum
//                                   length becomes `maximum` characters as well
//   utf8Length(text)                the bytes `text` takes as UTF-8
#pragma once

#include <QString>
#include <QValidator>

#include <cstddef>

class QLineEdit;

namespace postvane {

class Utf8ByteValidator : public QValidator {
public:
    Utf8ByteValidator(std::size_t maximum, QObject* parent) : QValidator(parent), m_maximum(maximum) {}
    State validate(QString& input, int& position) const override;

private:
    std::size_t m_maximum;
};

void limitUtf8Bytes(QLineEdit& edit, std::size_t maximum);
std::size_t utf8Length(const QString& text);

} // namespace postvane
