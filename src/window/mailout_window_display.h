// mailout_window_display: the main window as the display of a mailout - the
// status bar parts and progress, the controls disabled while the job runs, the
// message list redrawn for the new last-sent time, and the "Send Errors" dialog
// (its "View log file" button runs the View log command and is disabled when no
// log file is set; below the error list the record's failed recipients with the
// server's replies; "Save as CSV..." writes the mailout's record; "Retry failed"
// leaves the failed addresses for takeRetryDestinations). GUI thread only.
//
//   takeRetryDestinations()   the failed addresses of the mailout whose dialog
//                             chose "Retry failed", joined by "," (once; nullopt
//                             when it was not chosen)
#pragma once

#include "window/mailout_window_observer.h"

#include <cstdint>
#include <optional>
#include <string>

namespace postvane {

class MainWindow;

class MainWindowMailoutDisplay : public MailoutDisplay {
public:
    explicit MainWindowMailoutDisplay(MainWindow& window) : m_window(window) {}

    void setStatusText(const QString& text) override;
    void setStatusParts(int parts) override;
    void setStatusProgress(int percent) override;
    void setMailoutRunning(bool running) override;
    void redrawMessageList() override;
    int messageIndexForRow(int row) override;
    void showErrors(const std::string& errorText, std::int64_t job) override;
    std::optional<std::string> takeRetryDestinations();

private:
    MainWindow& m_window;
    std::optional<std::string> m_retryDestinations;
};

} // namespace postvane
