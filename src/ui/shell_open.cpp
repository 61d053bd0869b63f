#include "ui/shell_open.h"

#include "ui/gui_text.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

namespace postvane {
namespace {

// A scheme of two or more letters: "C:" style drive letters and plain paths are files.
bool hasScheme(const QString& target) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

} // namespace

bool openWithShell(std::string_view target) {
    const QString text = toQString(target).trimmed();
    if (text.isEmpty())
        return false;
    const QUrl url = hasScheme(text) ? QUrl(text) : QUrl::fromLocalFile(text);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace postvane
