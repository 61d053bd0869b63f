// mailout_csv_export: see mailout_csv_export.h.
#include "ui/mailout_csv_export.h"

#include "lang/program_text.h"
#include "mail/mailout_history.h"
#include "mail/mailout_text.h"
#include "platform/message_box.h"
#include "ui/file_dialogs.h"

namespace postvane {

// The result is true only when the job's rows were written to a chosen file.
bool saveMailoutCsv(QWidget* owner, const std::string& recordPath, std::int64_t job) {
    std::string title = ProgramText("UI_SAVECSV");
    // Trailing dots are stripped from the caption, so a caption ending in "..." appears without
    // them in the dialog title.
    while (!title.empty() && title.back() == '.')
        title.pop_back();
    const std::string path = saveFileDialog(owner, "", title, ProgramText("UI_CSVFILES"));
    // An empty path means the dialog was cancelled: nothing is written and no box is shown.
    if (path.empty())
        return false;
    const CsvExport written = exportMailoutCsv(recordPath, job, path);
    if (written == CsvExport::Written)
        return true;
    // Any result other than Written or NoJob is reported as a write failure that names the chosen
    // file.
    const std::string text = written == CsvExport::NoJob
                                 ? ProgramText("ERR_CSVNOJOB")
                                 : fillPlaceholder(ProgramText("ERR_CSVWRITE"), "file", path);
    showMessageBox(text, MessageButtons::Ok, MessageIcon::Error);
    return false;
}

} // namespace postvane
