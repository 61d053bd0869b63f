#include "window/mailout_window_display.h"

#include "data/settings.h"
#include "pages/message_page.h"
#include "ui/send_errors_dialog.h"
#include "window/main_window.h"

namespace postvane {

void MainWindowMailoutDisplay::setStatusText(const QString& text) {
    m_window.setStatusText(text);
}

void MainWindowMailoutDisplay::setStatusParts(int parts) {
    m_window.setStatusParts(parts);
}

void MainWindowMailoutDisplay::setStatusProgress(int percent) {
    m_window.setStatusProgress(percent);
}

void MainWindowMailoutDisplay::setMailoutRunning(bool running) {
    m_window.setMailoutRunning(running);
}

void MainWindowMailoutDisplay::redrawMessageList() {
    if (MessagePage* page = m_window.messagePage())
        page->reloadView();
}

int MainWindowMailoutDisplay::messageIndexForRow(int row) {
    MessagePage* page = m_window.messagePage();
    return page ? page->messageIndexForRow(row) : row;
}

void MainWindowMailoutDisplay::showErrors(const std::string& errorText) {
    std::function<void()> viewLog;
    if (!programSettings().logFile.empty())
        viewLog = [this] { m_window.runCommand(kViewLog); };
    showSendErrorsDialog(&m_window, errorText, viewLog);
}

} // namespace postvane
