// record_file_names: the names of the mailout record in the data folder
// (mail/mailout_record.h), of the two files SQLite keeps beside it and the prefix
// of the in-doubt journals of running jobs (mail/outcome_journal.h); the uninstall
// removes them all.
#pragma once

namespace postvane {

inline constexpr const char* kMailoutRecordFileName = "mailouts.db";
inline constexpr const char* kMailoutRecordWalName = "mailouts.db-wal";
inline constexpr const char* kMailoutRecordShmName = "mailouts.db-shm";
inline constexpr const char* kMailoutJournalPrefix = "mailouts.db-doubt-";

} // namespace postvane
