/*
 * Enforces a UTF-8 byte limit on a QLineEdit by installing a validator that rejects any text over
 * the limit, and deletes the earlier validator when the edit owns it.
 */
#include "proplist/utf8_limit.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace postvane {

std::size_t utf8Length(const QString& text) {
    return std::size_t(text.toUtf8().size());
}

QValidator::State Utf8ByteValidator::validate(QString& input, int&) const {
    return utf8Length(input) <= m_maximum ? Acceptable : Invalid;
}

void limitUtf8Bytes(QLineEdit& edit, std::size_t maximum) {
    const QValidator* old = edit.validator();
    if (maximum == 0) {
        edit.setValidator(nullptr);
        // Zero means no limit, so the character maximum goes back to the largest int.
        edit.setMaxLength(std::numeric_limits<int>::max());
    } else {
        edit.setValidator(new Utf8ByteValidator(maximum, &edit));
        // Every UTF-16 unit takes at least one UTF-8 byte, so a character maximum equal to the
        // byte limit never blocks text the validator would accept.
        edit.setMaxLength(int(std::min<std::size_t>(maximum, std::numeric_limits<int>::max())));
    }
    // The old validator is deleted only after the new one is set, and only when the edit is its
    // parent.
    if (old != nullptr && old->parent() == &edit)
        delete old;
}

} // namespace postvane
