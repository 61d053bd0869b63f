// mailout_observer: how a mailout reaches the main window, if there is one.
//
// The core never touches a window. The GUI implements MailoutObserver and
// marshals each call to its own thread (blocking, like a sent window message);
// command mode uses NoWindowObserver. The job calls the observer from the
// worker thread, except showErrorsDialog, which RunMailout calls from the
// thread that started the mailout.
//
//   hasMainWindow()            false makes every window operation below a no-op
//   showStatusText(text)       part 0 of the status bar (already at most 255
//                              characters; the hint text stands in for an empty one)
//   showProgress(percent)      part 1 of the status bar, 0..100
//   setStatusParts(parts)      2: status and progress parts; 1: a single part
//   setMailoutControlsEnabled(enabled)
//                              disables / enables the data-changing controls
//   redrawMessageList()        the message list shows the new last-sent time
//   messageIndexForRow(account, row)
//                              the Messages index shown in row `row` of the message
//                              list; without a window row n is entry n
//   showErrorsDialog(text, job) the modal "Send Errors" dialog with the error list;
//                              `job` is the mailout's record (0: none), for the
//                              dialog's "Retry failed" and "Save as CSV"
//   stopRequested()            true once the user asked the running job to stop
//                              (called on the worker between transactions; the
//                              default never stops)
//
// The helpers the job uses:
//   showStatus(observer, text, Log)   the status text, and the log line when asked
//                                     (the log line is written with or without a window)
//   showProgress(observer, percent)   the progress part, never logged
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace postvane {

struct Account;

class MailoutObserver {
public:
    virtual ~MailoutObserver() = default;
    virtual bool hasMainWindow() const = 0;
    virtual void showStatusText(const std::string& text) = 0;
    virtual void showProgress(int percent) = 0;
    virtual void setStatusParts(int parts) = 0;
    virtual void setMailoutControlsEnabled(bool enabled) = 0;
    virtual void redrawMessageList() = 0;
    virtual int messageIndexForRow(const Account& account, int row) const = 0;
    virtual void showErrorsDialog(const std::string& errorText, std::int64_t job) = 0;
    virtual bool stopRequested() const { return false; }
};

// No window: command mode, and tests of the job.
class NoWindowObserver : public MailoutObserver {
public:
    bool hasMainWindow() const override { return false; }
    void showStatusText(const std::string&) override {}
    void showProgress(int) override {}
    void setStatusParts(int) override {}
    void setMailoutControlsEnabled(bool) override {}
    void redrawMessageList() override {}
    int messageIndexForRow(const Account&, int row) const override { return row; }
    void showErrorsDialog(const std::string&, std::int64_t) override {}
};

enum class Log { No, Yes };

void showStatus(MailoutObserver& observer, std::string_view text, Log log);
void showProgress(MailoutObserver& observer, int percent);

} // namespace postvane
