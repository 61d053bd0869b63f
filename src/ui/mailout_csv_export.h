// mailout_csv_export: "Save as CSV" of one mailout's record - the save dialog,
// the file written (mail/mailout_history.h) and the box telling why when it
// could not be. Shared by the errors dialog and the mailout history.
//
//   saveMailoutCsv(owner, recordPath, job)
//        asks for the file (CSV filter, starting with the documents folder) and
//        writes the job's rows there; true when a file was written, false when
//        cancelled or when it failed (the failure is shown)
// GUI thread only.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace postvane {

bool saveMailoutCsv(QWidget* owner, const std::string& recordPath, std::int64_t job);

} // namespace postvane
