/*
 * Opens a file path or URL with the desktop's default handler, and reports a failure in a message
 * box.
 */
#include "ui/shell_open.h"

#include "lang/program_text.h"
#include "ui/gui_application.h"
#include "ui/gui_text.h"
#include "ui/qt_message_box.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

namespace postvane {
namespace {

// A scheme of two or more letters: "C:" style drive letters and plain paths are files.
bool hasScheme(const QString& target) {
    // The scheme needs two or more characters before the colon, so "C:\x" is treated as a local
    // file while "mailto:x" is treated as a URL.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

} // namespace

bool openWithShell(std::string_view target) {
    const QString text = toQString(target).trimmed();
    if (text.isEmpty())
        return false;
    const QUrl url = hasScheme(text) ? QUrl(text) : QUrl::fromLocalFile(text);
    // An invalid URL counts as a failure without asking the desktop services.
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool openWithShellOrReport(QWidget* owner, std::string_view target) {
    if (openWithShell(target))
        return true;
    MessageBoxRequest request;
    request.text = replacePlaceholder(ProgramText("ERR_OPENFILE"), "file", target);
    request.caption = "PostVane " + ProgramText("UI_ERROR");
    request.icon = MessageIcon::Information;
    // With a null owner the box is owned by the main window; its Information icon is paired with
    // an error caption.
    showQtMessageBox(request, owner != nullptr ? owner : mainWindow());
    return false;
}

} // namespace postvane
