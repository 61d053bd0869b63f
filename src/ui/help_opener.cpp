/*
 * Opens the help manual in the desktop's default handler, at an anchor when one is given, and
 * reports problems in message boxes owned by the caller's window or else the main window. openHelp
 * checks that the file exists, records its help type in g_helpType, builds a file URL with a
 * fragment when an anchor is given and hands the target to openWithShell; when that fails it
 * offers a viewer download page. helpManualPath picks the language's manual through manualPathIn.
 */
#include "ui/help_opener.h"

#include "data/help_file_rules.h"
#include "lang/language_choice.h"
#include "platform/file_system.h"
#include "ui/dialog_texts.h"
#include "ui/gui_application.h"
#include "ui/gui_text.h"
#include "ui/qt_message_box.h"
#include "ui/shell_open.h"

#include <QUrl>

namespace postvane {
namespace {

std::string g_helpType; // GUI thread only

void reportMissingFile(QWidget* owner, const std::string& helpFile) {
    MessageBoxRequest request;
    request.caption = helpText(HelpText::ErrorCaption);
    request.text = missingHelpFileText(helpText(HelpText::MissingFile), helpFile);
    request.icon = MessageIcon::Information;
    showQtMessageBox(request, owner != nullptr ? owner : mainWindow());
}

// Nothing on the desktop could show the manual: offer the page where a browser
// to show it can be had.
void offerViewerDownload(QWidget* owner) {
    MessageBoxRequest request;
    request.caption = helpText(HelpText::ErrorCaption);
    request.text = helpText(HelpText::MissingViewer);
    request.buttons = MessageButtons::OkCancel;
    request.icon = MessageIcon::Information;
    // Only an OK answer opens the download page; Cancel just returns.
    if (showQtMessageBox(request, owner != nullptr ? owner : mainWindow()) == MessageAnswer::Ok)
        openWithShellOrReport(owner, kHelpViewerPage);
}

} // namespace

int openHelp(QWidget* owner, const std::string& helpFile, std::string_view anchor) {
    if (helpFile.empty())
        return 0; // a browser cannot be asked to close what it shows
    if (!fs::fileExists(helpFile)) {
        reportMissingFile(owner, helpFile);
        return 0;
    }
    // Recorded before opening, so it stays set even when the desktop refuses the file.
    g_helpType = helpTypeOf(helpFile);
    std::string target = helpFile;
    if (!anchor.empty()) {
        QUrl url = QUrl::fromLocalFile(toQString(helpFile));
        url.setFragment(toQString(anchor));
        target = fromQString(url.toString(QUrl::FullyEncoded));
    }
    if (openWithShell(target))
        return 1;
    offerViewerDownload(owner);
    return 0;
}

int openHelpContents(QWidget* owner) {
    return openHelp(owner, helpManualPath(), kHelpContentsAnchor);
}

std::string helpManualPath() {
    // The lambda lets manualPathIn test each candidate's existence on disk.
    return manualPathIn(fs::programFolder(), currentLanguageCode(),
                        [](const std::string& path) { return fs::fileExists(path); });
}

std::string helpType() {
    return g_helpType;
}

} // namespace postvane
