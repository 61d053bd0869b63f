/*
 * Passes status and progress to the observer; the log line is written first, whether or not a
 * window exists.
 */
#include "mail/mailout_observer.h"

#include "lang/program_text.h"
#include "mail/log_file.h"
#include "platform/codepage.h"

#include <algorithm>

namespace postvane {

namespace {
constexpr std::size_t kMaximumStatusLength = 255;
}

void showStatus(MailoutObserver& observer, std::string_view text, Log log) {
    if (log == Log::Yes)
        WriteLog(text);
    if (!observer.hasMainWindow())
        return;
    // An empty text shows TIP_DEFAULT, and codepage::cut limits it to 255 characters.
    const std::string shown = text.empty() ? ProgramText("TIP_DEFAULT") : std::string(text);
    observer.showStatusText(codepage::cut(shown, kMaximumStatusLength));
}

void showProgress(MailoutObserver& observer, int percent) {
    // -5 shows 0 and 130 shows 100.
    if (observer.hasMainWindow())
        observer.showProgress(std::clamp(percent, 0, 100));
}

} // namespace postvane
