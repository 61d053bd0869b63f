/*
 * Converts between the core's UTF-8 strings and QString, and evens out line breaks: Qt widgets get
 * bare LF, the core gets CR LF.
 */
#include "ui/gui_text.h"

namespace postvane {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string fromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

QString toDisplayText(std::string_view text) {
    QString result = toQString(text);
    // CR LF is replaced before a lone CR; the other order would turn each CR LF into two line
    // breaks.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

std::string fromDisplayText(const QString& text) {
    QString lines = text;
    // Breaks are first reduced to LF so the last replace cannot make CR CR LF of an existing CR
    // LF; "a\r\nb\rc" ends as "a\r\nb\r\nc".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return fromQString(lines);
}

} // namespace postvane
