// record_file_names: the names of the mailout record in the data folder
// (mail/mailout_record.h) and of the two files SQLite keeps beside it; the
// uninstall removes all three.
#pragma once

namespace postvane {

inline constexpr const char* kMailoutRecordFileName = "mailouts.db";
inline constexpr const char* kMailoutRecordWalName = "mailouts.db-wal";
inline constexpr const char* kMailoutRecordShmName = "mailouts.db-shm";

} // namespace postvane
