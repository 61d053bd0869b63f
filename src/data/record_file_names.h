// record_file_names: the names of the SQLite databases in the data folder - the
// mailout record (mail/mailout_record.h) and the address fields
// (data/field_store.h) - and of the two files SQLite keeps beside each, and the
// prefix of the journals of running mailout jobs (mail/outcome_journal.h); the
// uninstall removes them all.
#pragma once

namespace postvane {

inline constexpr const char* kMailoutRecordFileName = "mailouts.db";
inline constexpr const char* kMailoutRecordWalName = "mailouts.db-wal";
inline constexpr const char* kMailoutRecordShmName = "mailouts.db-shm";
inline constexpr const char* kMailoutJournalPrefix = "mailouts.db-doubt-";
inline constexpr const char* kFieldStoreFileName = "fields.db";
inline constexpr const char* kFieldStoreWalName = "fields.db-wal";
inline constexpr const char* kFieldStoreShmName = "fields.db-shm";

} // namespace postvane
