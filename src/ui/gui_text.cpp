#include "ui/gui_text.h"

#include "platform/codepage.h"

namespace postvane {

QString toQString(std::string_view text) {
    const std::string utf8 = codepage::toUnicodeUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string fromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return codepage::fromUtf8(std::string_view(utf8.constData(), utf8.size()));
}

QString toDisplayText(std::string_view text) {
    QString result = toQString(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

std::string fromDisplayText(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return fromQString(lines);
}

} // namespace postvane
