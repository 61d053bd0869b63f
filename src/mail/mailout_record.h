// mailout_record: the durable record of mailouts - one row per job, one row per
// recipient of a job - in an SQLite database in WAL mode in the data folder.
//
// A recipient is pending until its transaction ends; then it is accepted (2xx
// after the data: the reply and the queue id the reply names), failed (5xx, or an
// address refused before it was sent: the reply or our error text), deferred (4xx:
// the time of the next try and the tries so far) or in doubt (the final "." went
// out and no reply came: the message may have been delivered).
//
// The contract with the sender (RecipientLedger):
//   markInDoubt(position)     must be committed BEFORE the final "." of that
//                             recipient is sent, so that a crash after the "."
//                             leaves it in doubt, never pending;
//   recordOutcome(position, outcome)
//                             called when the recipient's reply was read, never
//                             before; the row keeps its in-doubt mark until the
//                             outcome is committed;
//   commit()                  called before each final "." and whenever the
//                             sender waits or ends. It writes every mark and
//                             outcome made since the last commit to the job's
//                             journal (mail/outcome_journal.h) in one write; after
//                             a new mark, that is all it needs to do. Every other commit, and one after
//                             kBatchChanges changes or kBatchInterval, writes the
//                             queued changes to the database in one transaction
//                             (the batch) and empties the journal. A killed process
//                             loses nothing: the next opening of the record applies
//                             the journal (the replies' texts of the last batch are
//                             lost, their states are not). The database reaches the
//                             operating system at each batch; the WAL is synced to
//                             the disk at most every kSyncInterval, so a power loss
//                             may also roll back the last interval, whose
//                             recipients then count as pending or in doubt.
// One job runs in one process at a time: its ledger claims the journal, and a
// second process that tries to run the same job gets no ledger. Opening the record
// takes over the journals of runs that died and marks their recipients in doubt.
// Several connections of one job share one ledger: every member locks.
//
// Opening and jobs (the file is kMailoutRecordFileName in the data folder, data/record_file_names.h):
//   MailoutRecord::open(path)     opens or creates the database (file mode 0600);
//                                 nullopt with `problem` set when it cannot
//   findInterrupted(identity)     the newest job of the same account, content and
//                                 list that still has pending, deferred or in-doubt
//                                 recipients; nullopt when there is none (a job that
//                                 completed is never resumed)
//   findInterruptedMessage(account, messageKey, listHash)
//                                 the same by the message as the message list knows
//                                 it (before its attachments are read): for the
//                                 question asked before a mailout
//   beginJob(identity, addresses) a new job with one pending row per address (in
//                                 list order, positions from 1); 0 on failure
//   resumeJob(job)                counts one more run of an interrupted job
//   recipients(job)               every row of a job, in position order
//   counts(job)                   the rows of a job counted by state
//   endJob(job, end)              how the run ended (after the last commit)
//   jobs()                        every job, newest first, with its counts (history)
//   lastOutcome(account, messageKey[, listHash])
//                                 the counts of the newest job of that message
//                                 (to that list, when listHash is not empty)
//   removeJobsStartedBefore(time) removes old jobs and their rows; the number removed
//
// The database holds only the tables named mailout_*; other tables (for example
// per-address fields of a mailing) may live beside them in the same file.
// Every statement is parameterised; no text from outside becomes SQL.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace postvane {

enum class RecipientState : std::uint8_t {
    Pending = 0,
    Accepted = 1,
    Failed = 2,
    Deferred = 3,
    InDoubt = 4,
};

// How a run of a job ended.
enum class JobEnd : std::uint8_t {
    Running = 0, // still running, or the process died: the job is interrupted
    Completed = 1,
    Stopped = 2,     // by the user
    Interrupted = 3, // connection lost for good, or an error ended it early
};

struct MailoutIdentity {
    std::string account;
    std::string subject;
    std::string messageKey;  // the message as the message list knows it
    std::string contentHash; // the message and the bytes of its attachments
    std::string listHash;    // the destinations in their order
};

struct RecipientOutcome {
    RecipientState state = RecipientState::Pending;
    std::string reply;
    std::string queueId;
    std::int64_t nextTry = 0; // Unix seconds, deferred only
    std::uint32_t tries = 0;
};

struct RecipientRow {
    std::uint64_t position = 0;
    std::string address;
    RecipientOutcome outcome;
};

struct RecipientCounts {
    std::uint64_t total = 0;
    std::uint64_t pending = 0;
    std::uint64_t accepted = 0;
    std::uint64_t failed = 0;
    std::uint64_t deferred = 0;
    std::uint64_t inDoubt = 0;
    // Recipients a resumed run would send to.
    std::uint64_t remaining() const { return pending + deferred + inDoubt; }
    bool complete() const { return remaining() == 0; }
};

struct JobSummary {
    std::int64_t id = 0;
    std::string account;
    std::string subject;
    std::int64_t started = 0; // Unix seconds
    std::int64_t lastRun = 0;
    std::uint32_t runs = 0;
    JobEnd end = JobEnd::Running;
    RecipientCounts counts;
};

// What the sending side of a mailout writes (see the contract above).
class RecipientLedger {
public:
    virtual ~RecipientLedger() = default;
    virtual void markInDoubt(std::uint64_t position) = 0;
    virtual void recordOutcome(std::uint64_t position, const RecipientOutcome& outcome) = 0;
    [[nodiscard]] virtual bool commit() = 0;
};

inline constexpr std::chrono::seconds kSyncInterval{1};
inline constexpr std::size_t kBatchChanges = 512;
inline constexpr std::chrono::milliseconds kBatchInterval{250};

class MailoutRecord {
public:
    static std::optional<MailoutRecord> open(const std::string& path, std::string* problem = nullptr);
    MailoutRecord(MailoutRecord&&) noexcept;
    MailoutRecord& operator=(MailoutRecord&&) noexcept;
    ~MailoutRecord();

    std::optional<JobSummary> findInterrupted(const MailoutIdentity& identity);
    std::optional<JobSummary> findInterruptedMessage(std::string_view account,
                                                     std::string_view messageKey,
                                                     std::string_view listHash);
    std::int64_t beginJob(const MailoutIdentity& identity, const std::vector<std::string_view>& addresses,
                          std::int64_t now);
    bool resumeJob(std::int64_t job, std::int64_t now);
    std::vector<RecipientRow> recipients(std::int64_t job);
    RecipientCounts counts(std::int64_t job);
    bool endJob(std::int64_t job, JobEnd end);
    std::vector<JobSummary> jobs();
    std::optional<JobSummary> lastOutcome(std::string_view account, std::string_view messageKey,
                                          std::string_view listHash = {});
    std::uint64_t removeJobsStartedBefore(std::int64_t time);

    // The ledger of one job (borrows this record); nullptr when another process
    // runs the job now (`busy` set) or its journal cannot be made.
    std::unique_ptr<RecipientLedger> ledger(std::int64_t job, bool* busy = nullptr);

    // For the ledger.
    struct Change {
        std::uint64_t position;
        bool inDoubtMark;
        RecipientOutcome outcome;
        bool replayed = false; // from the journal of a run that died
    };
    bool commitChanges(std::int64_t job, std::vector<Change>& changes);

private:
    explicit MailoutRecord(sqlite3* database);
    bool execute(const char* sql);
    void takeOverDeadRuns();
    std::optional<JobSummary> jobById(std::int64_t job);
    std::optional<JobSummary> newestUnfinished(const char* sql, std::string_view first,
                                               std::string_view second, std::string_view third);

    // The statements of every commit, prepared once (a commit per recipient).
    struct CommitStatements;
    CommitStatements* commitStatements();

    sqlite3* m_database = nullptr;
    std::string m_path;
    std::unique_ptr<CommitStatements> m_commitStatements;
    std::unique_ptr<std::mutex> m_lock = std::make_unique<std::mutex>();
    std::chrono::steady_clock::time_point m_lastSync{};
};

// The queue id a reply to the final "." names: the word after "queued as", else
// after "id=", else the last word of the reply when it looks like an id; "" when none.
std::string queueIdOfReply(std::string_view reply);

// The rows as CSV (UTF-8, CR LF, a header line "address,state,reply,queue id"):
// fields are quoted when they hold a comma, quote or line break, and a field the
// server wrote that starts with "=", "+", "-" or "@" gets a leading "'" so that a
// spreadsheet shows it as text instead of running it as a formula.
std::string recipientsCsv(const std::vector<RecipientRow>& rows);
// "pending", "accepted", "failed", "deferred", "in doubt".
std::string_view recipientStateName(RecipientState state);

// At start: removes from the record file the jobs started more than `days` days
// before `now` (0 days keeps everything; a missing file is left missing).
std::uint64_t removeOldMailouts(const std::string& path, std::int64_t now, std::uint32_t days);

// Current time in Unix seconds.
std::int64_t unixNow();

} // namespace postvane
