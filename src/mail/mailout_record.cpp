/*
 * Keeps the mailout record in an SQLite file. open creates the file with mode 0600, switches to
 * WAL mode, creates the mailout_* tables and replays the outcome journals left by runs that died.
 * beginJob and resumeJob write jobs and their recipient rows, and the query methods read them
 * back, each taking the record's one mutex around its statements. While a job runs, its Ledger
 * queues marks and outcomes and writes them to the job's journal at each commit. It hands them in
 * batches to commitChanges, which applies each batch in one transaction with statements prepared
 * once.
 */
#include "mail/mailout_record.h"

#include "mail/outcome_journal.h"
#include "data/sqlite_statement.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <utility>

namespace postvane {

namespace {

constexpr int kSchemaVersion = 1;
// How long a statement waits on another connection's lock before failing busy, set through
// sqlite3_busy_timeout.
constexpr int kBusyTimeoutMs = 5000;

// Every statement uses IF NOT EXISTS, so rerunning the script on an existing file changes nothing.
// Recipient rows are keyed by (job, position) without a rowid, state defaults to 0 (Pending) and
// ended to 0 (Running), and the two indexes serve the lookups by content and list hash and by
// message key.
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS mailout_jobs(
    id INTEGER PRIMARY KEY,
    account TEXT NOT NULL,
    subject TEXT NOT NULL,
    message_key TEXT NOT NULL,
    content_hash TEXT NOT NULL,
    list_hash TEXT NOT NULL,
    total INTEGER NOT NULL,
    started INTEGER NOT NULL,
    last_run INTEGER NOT NULL,
    runs INTEGER NOT NULL DEFAULT 1,
    ended INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS mailout_jobs_identity
    ON mailout_jobs(account, content_hash, list_hash);
CREATE INDEX IF NOT EXISTS mailout_jobs_message ON mailout_jobs(account, message_key);
CREATE TABLE IF NOT EXISTS mailout_recipients(
    job INTEGER NOT NULL,
    position INTEGER NOT NULL,
    address TEXT NOT NULL,
    state INTEGER NOT NULL DEFAULT 0,
    reply TEXT,
    queue_id TEXT,
    next_try INTEGER,
    tries INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY(job, position)) WITHOUT ROWID;
)SQL";


// Called once per GROUP BY row of counts(): state 1 with number 40 adds 40 to both total and
// accepted.
void addToCounts(RecipientCounts& counts, std::int64_t state, std::uint64_t number) {
    counts.total += number;
    switch (RecipientState(state)) {
    case RecipientState::Pending: counts.pending += number; break;
    case RecipientState::Accepted: counts.accepted += number; break;
    case RecipientState::Failed: counts.failed += number; break;
    case RecipientState::Deferred: counts.deferred += number; break;
    case RecipientState::InDoubt: counts.inDoubt += number; break;
    default: counts.pending += number; break; // an unknown state is sent again
    }
}

// One ledger per running job and record: every commit writes the marks and
// outcomes made since the last one to the job's journal (one write); the queued
// changes go to the database in one transaction per batch, and the journal is
// emptied after each.
class Ledger : public RecipientLedger {
public:
    // The ledger holds a reference to the record, so the record must outlive it; the journal
    // arrives already claimed, which is what keeps a second process off the job.
    Ledger(MailoutRecord& record, std::int64_t job, OutcomeJournal journal)
        : m_record(record), m_job(job), m_journal(std::move(journal)) {}
    // A mark goes both to the journal queue and to the database batch, and sets m_marked so the
    // next commit may stop after the journal write.
    void markInDoubt(std::uint64_t position) override {
        std::lock_guard guard(m_lock);
        m_unwritten.push_back({position, std::uint8_t(RecipientState::InDoubt)});
        m_marked = true;
        m_changes.push_back({position, true, {}});
    }
    // An outcome does not set m_marked, so the next commit reaches the database step unless a mark
    // made since the last commit is still flagged.
    void recordOutcome(std::uint64_t position, const RecipientOutcome& outcome) override {
        std::lock_guard guard(m_lock);
        m_unwritten.push_back({position, std::uint8_t(outcome.state)});
        m_changes.push_back({position, false, outcome});
    }
    bool commit() override {
        std::lock_guard guard(m_lock);
        // One write: the outcome read last and the mark made before this "."
        if (!m_unwritten.empty() && !m_journal.append(m_unwritten))
            return false;
        // Entries are dropped only after a successful append; on failure they stay queued for the
        // next commit and nothing reaches the database.
        m_unwritten.clear();
        const auto now = std::chrono::steady_clock::now();
        // A commit right after a mark needs only the mark, which the journal holds
        // (as it holds every outcome since the last batch).
        const bool marksOnly = std::exchange(m_marked, false);
        // Example: a mark 100 ms after the last flush with 10 queued changes returns here; with
        // 512 queued changes or 250 ms elapsed, the batch is written even right after a mark.
        if (marksOnly && m_changes.size() < kBatchChanges && now - m_lastFlush < kBatchInterval)
            return true;
        // commitChanges empties m_changes only when its transaction commits; on failure the batch
        // stays and the next commit retries it whole, while the journal still holds it.
        if (!m_record.commitChanges(m_job, m_changes))
            return false;
        m_lastFlush = now;
        // The journal is cleared only after the database holds its entries, so each change is
        // always in at least one of the two.
        return m_journal.clear();
    }
    // With changes still queued the journal file is kept, and the next MailoutRecord::open replays
    // it through takeOverDeadRuns.
    ~Ledger() override {
        // Everything committed: the journal holds nothing the database lacks.
        if (m_changes.empty())
            m_journal.remove();
    }

private:
    MailoutRecord& m_record;
    std::int64_t m_job;
    OutcomeJournal m_journal;
    std::mutex m_lock;
    // Changes for the database since the last successful batch, in call order; emptied by
    // commitChanges.
    std::vector<MailoutRecord::Change> m_changes;
    // Starts at construction, so the first batch interval counts from when the ledger was made.
    std::chrono::steady_clock::time_point m_lastFlush = std::chrono::steady_clock::now();
    std::vector<OutcomeJournal::Entry> m_unwritten; // for the journal, at the next commit
    // Set by markInDoubt and reset by every commit, whether or not that commit reaches the
    // database.
    bool m_marked = false;
};

} // namespace

std::int64_t unixNow() {
    return std::int64_t(std::time(nullptr));
}

// A value outside the enum falls through the switch to "pending", matching how addToCounts counts
// unknown states.
std::string_view recipientStateName(RecipientState state) {
    switch (state) {
    case RecipientState::Pending: return "pending";
    case RecipientState::Accepted: return "accepted";
    case RecipientState::Failed: return "failed";
    case RecipientState::Deferred: return "deferred";
    case RecipientState::InDoubt: return "in doubt";
    }
    return "pending";
}

namespace {

// Example: the field -5,"x" becomes "'-5,""x""": the leading quote mark goes in first, then the
// comma forces quoting and each double quote is doubled. A field with no comma, quote, CR or LF is
// written bare.
void appendCsvField(std::string& line, std::string_view field) {
    std::string value;
    if (!field.empty() && std::string_view("=+-@").find(field.front()) != std::string_view::npos)
        value = "'";
    value.append(field);
    if (value.find_first_of(",\"\r\n") == std::string::npos) {
        line += value;
        return;
    }
    line += '"';
    for (const char character : value) {
        if (character == '"')
            line += '"';
        line += character;
    }
    line += '"';
}

} // namespace

// Each row gives address, state name, reply and queue id in that order; every text field, the
// address included, goes through appendCsvField, while the state name is written bare since it
// holds none of the quoted characters.
std::string recipientsCsv(const std::vector<RecipientRow>& rows) {
    std::string csv = "address,state,reply,queue id\r\n";
    for (const RecipientRow& row : rows) {
        appendCsvField(csv, row.address);
        csv += ',';
        csv += recipientStateName(row.outcome.state);
        csv += ',';
        appendCsvField(csv, row.outcome.reply);
        csv += ',';
        appendCsvField(csv, row.outcome.queueId);
        csv += "\r\n";
    }
    return csv;
}

// Example: days 30 puts the cutoff at now minus 2592000 seconds. The stat check comes first
// because open would create a missing file; days 0 or an empty path also returns 0 without opening
// anything.
std::uint64_t removeOldMailouts(const std::string& path, std::int64_t now, std::uint32_t days) {
    struct stat info {};
    if (days == 0 || path.empty() || ::stat(path.c_str(), &info) != 0)
        return 0;
    std::optional<MailoutRecord> record = MailoutRecord::open(path);
    return record ? record->removeJobsStartedBefore(now - std::int64_t(days) * 86400) : 0;
}

// The marker is searched in a lower-cased copy; since tolower maps byte for byte, the index found
// there is used on the original reply, so the id keeps its case.
std::string queueIdOfReply(std::string_view reply) {
    const auto wordAfter = [&](std::string_view marker) -> std::string {
        std::string lower(reply);
        for (char& character : lower)
            character = char(std::tolower(static_cast<unsigned char>(character)));
        const std::size_t at = lower.find(marker);
        if (at == std::string::npos)
            return {};
        // Example: "250 2.0.0 Ok: queued as 4F2A1B (x)" yields "4F2A1B": spaces after the marker
        // are skipped, then the word ends at whitespace, ')' or ',' or after 64 bytes.
        std::size_t begin = at + marker.size();
        while (begin < reply.size() && reply[begin] == ' ')
            ++begin;
        std::size_t end = begin;
        while (end < reply.size() && !std::isspace(static_cast<unsigned char>(reply[end])) &&
               reply[end] != ')' && reply[end] != ',' && end - begin < 64)
            ++end;
        return std::string(reply.substr(begin, end - begin));
    };
    std::string id = wordAfter("queued as ");
    // "id=" is tried only when no "queued as" word was found; with neither, the result is empty.
    if (id.empty())
        id = wordAfter("id=");
    return id;
}

std::optional<MailoutRecord> MailoutRecord::open(const std::string& path, std::string* problem) {
    // The file holds addresses: it is created private to the user.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor >= 0)
        ::close(descriptor);
    sqlite3* database = nullptr;
    // FULLMUTEX serialises use of the connection inside SQLite, in addition to the record's own
    // mutex.
    const int opened = sqlite3_open_v2(path.c_str(), &database,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                           SQLITE_OPEN_FULLMUTEX,
                                       nullptr);
    if (opened != SQLITE_OK) {
        if (problem)
            *problem = database ? sqlite3_errmsg(database) : "out of memory";
        // sqlite3_open_v2 may return a handle even when it fails, so it is closed here; closing
        // null does nothing.
        sqlite3_close(database);
        return std::nullopt;
    }
    sqlite3_busy_timeout(database, kBusyTimeoutMs);
    // From here the record owns the handle, so every early return closes it through the
    // destructor.
    MailoutRecord record(database);
    int version = 0;
    {
        Statement statement(database, "PRAGMA user_version");
        if (statement.step())
            version = int(statement.integer(0));
    }
    // The chain stops at the first failing step. Example: a new file has version 0, so the schema
    // runs and user_version becomes 1; a version-1 file reruns the IF NOT EXISTS script; a
    // version-2 file skips the schema and is refused below.
    const bool ready = record.execute("PRAGMA journal_mode=WAL") &&
                       record.execute("PRAGMA synchronous=NORMAL") &&
                       (version > kSchemaVersion || record.execute(kSchema)) &&
                       (version != 0 || record.execute("PRAGMA user_version=1"));
    if (!ready || version > kSchemaVersion) {
        if (problem)
            *problem = version > kSchemaVersion ? "the database was written by a newer version"
                                                : sqlite3_errmsg(database);
        return std::nullopt;
    }
    record.m_path = path;
    // Replay runs on every open, before the record is returned, so a job whose run died already
    // shows its journaled states.
    record.takeOverDeadRuns();
    return record;
}

struct MailoutRecord::CommitStatements {
    // mark touches only pending (0) or deferred (3) rows, so an accepted, failed or in-doubt row
    // stays as it is. replayed also takes in-doubt (4) rows, so a replayed outcome can settle a
    // mark but never overwrite an accepted or failed row. outcome writes its row unconditionally.
    CommitStatements(sqlite3* database)
        : begin(database, "BEGIN IMMEDIATE"), commit(database, "COMMIT"),
          mark(database, "UPDATE mailout_recipients SET state=?3 WHERE job=?1 AND position=?2 "
                        "AND state IN (0, 3)"),
          outcome(database, "UPDATE mailout_recipients SET state=?3, reply=?4, queue_id=?5, "
                            "next_try=?6, tries=?7 WHERE job=?1 AND position=?2"),
          replayed(database, "UPDATE mailout_recipients SET state=?3 WHERE job=?1 AND "
                             "position=?2 AND state IN (0, 3, 4)") {}
    bool ok() const {
        return begin.ok() && commit.ok() && mark.ok() && outcome.ok() && replayed.ok();
    }
    Statement begin;
    Statement commit;
    Statement mark;
    Statement outcome;
    Statement replayed;
};

// Prepared on first use and then kept; nullptr when any of the five statements is not ok.
MailoutRecord::CommitStatements* MailoutRecord::commitStatements() {
    if (!m_commitStatements)
        m_commitStatements = std::make_unique<CommitStatements>(m_database);
    return m_commitStatements->ok() ? m_commitStatements.get() : nullptr;
}

MailoutRecord::MailoutRecord(sqlite3* database) : m_database(database) {}

// The mutex sits behind a unique_ptr so the record can move; the moved-from record keeps a null
// database, and closing that in its destructor does nothing.
MailoutRecord::MailoutRecord(MailoutRecord&& other) noexcept
    : m_database(std::exchange(other.m_database, nullptr)), m_path(std::move(other.m_path)),
      m_commitStatements(std::move(other.m_commitStatements)), m_lock(std::move(other.m_lock)),
      m_lastSync(other.m_lastSync) {}

MailoutRecord& MailoutRecord::operator=(MailoutRecord&& other) noexcept {
    if (this != &other) {
        // This record's statements are finalised before its own database closes; then the other
        // record's handle, statements and mutex are taken over.
        m_commitStatements.reset();
        sqlite3_close(m_database);
        m_database = std::exchange(other.m_database, nullptr);
        m_path = std::move(other.m_path);
        m_commitStatements = std::move(other.m_commitStatements);
        m_lock = std::move(other.m_lock);
        m_lastSync = other.m_lastSync;
    }
    return *this;
}

MailoutRecord::~MailoutRecord() {
    m_commitStatements.reset(); // finalised before the database closes
    sqlite3_close(m_database);
}

// Runs every statement in sql with no row callback; the error text is freed unread, so callers see
// only success or failure.
bool MailoutRecord::execute(const char* sql) {
    // A PRAGMA answers with a row; every row is read and dropped.
    char* error = nullptr;
    const int result = sqlite3_exec(m_database, sql, nullptr, nullptr, &error);
    sqlite3_free(error);
    return result == SQLITE_OK;
}

std::optional<JobSummary> MailoutRecord::newestUnfinished(const char* sql, std::string_view first,
                                                          std::string_view second,
                                                          std::string_view third) {
    std::int64_t found = 0;
    {
        // The lock is released before jobById, which takes the same non-recursive mutex itself;
        // holding it across that call would deadlock.
        std::lock_guard guard(*m_lock);
        Statement statement(m_database, sql);
        statement.bind(1, first).bind(2, second).bind(3, third);
        if (!statement.step())
            return std::nullopt;
        found = statement.integer(0);
    }
    std::optional<JobSummary> job = jobById(found);
    // Only the newest matching job is checked: if it is complete, older unfinished jobs are not
    // searched and the result is nullopt.
    if (!job || job->counts.complete())
        return std::nullopt;
    return job;
}

std::optional<JobSummary> MailoutRecord::findInterrupted(const MailoutIdentity& identity) {
    return newestUnfinished("SELECT id FROM mailout_jobs WHERE account=?1 AND content_hash=?2 "
                            "AND list_hash=?3 ORDER BY id DESC LIMIT 1",
                            identity.account, identity.contentHash, identity.listHash);
}

std::optional<JobSummary> MailoutRecord::findInterruptedMessage(std::string_view account,
                                                                std::string_view messageKey,
                                                                std::string_view listHash) {
    return newestUnfinished("SELECT id FROM mailout_jobs WHERE account=?1 AND message_key=?2 "
                            "AND list_hash=?3 ORDER BY id DESC LIMIT 1",
                            account, messageKey, listHash);
}

std::int64_t MailoutRecord::beginJob(const MailoutIdentity& identity,
                                     const std::vector<std::string_view>& addresses, std::int64_t now) {
    std::lock_guard guard(*m_lock);
    // BEGIN IMMEDIATE takes the write lock at once, so the job row and all its recipient rows go
    // in together or not at all.
    if (!execute("BEGIN IMMEDIATE"))
        return 0;
    // ?7 fills both started and last_run, so a new job's first run begins when the job does.
    Statement job(m_database,
                  "INSERT INTO mailout_jobs(account, subject, message_key, content_hash, list_hash, "
                  "total, started, last_run) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7)");
    job.bind(1, identity.account)
        .bind(2, identity.subject)
        .bind(3, identity.messageKey)
        .bind(4, identity.contentHash)
        .bind(5, identity.listHash)
        .bind(6, std::int64_t(addresses.size()))
        .bind(7, now);
    if (!job.run()) {
        execute("ROLLBACK");
        return 0;
    }
    // The rowid of the job insert is the job's id, used for every recipient row and returned; 0
    // always means failure.
    const std::int64_t id = sqlite3_last_insert_rowid(m_database);
    Statement row(m_database,
                  "INSERT INTO mailout_recipients(job, position, address) VALUES(?1, ?2, ?3)");
    for (std::size_t index = 0; index < addresses.size(); ++index) {
        // Positions start at 1: the third address in the list gets position 3.
        row.bind(1, id).bind(2, std::int64_t(index + 1)).bind(3, addresses[index]);
        if (!row.run()) {
            execute("ROLLBACK");
            return 0;
        }
    }
    if (!execute("COMMIT")) {
        execute("ROLLBACK");
        return 0;
    }
    return id;
}

bool MailoutRecord::resumeJob(std::int64_t job, std::int64_t now) {
    std::lock_guard guard(*m_lock);
    // Setting ended back to 0 marks the job Running again, so a crash during this run again leaves
    // it interrupted.
    Statement statement(m_database,
                        "UPDATE mailout_jobs SET runs=runs+1, last_run=?2, ended=0 WHERE id=?1");
    return statement.bind(1, job).bind(2, now).run();
}

std::vector<RecipientRow> MailoutRecord::recipients(std::int64_t job) {
    std::lock_guard guard(*m_lock);
    std::vector<RecipientRow> rows;
    Statement statement(m_database,
                        "SELECT position, address, state, reply, queue_id, next_try, tries "
                        "FROM mailout_recipients WHERE job=?1 ORDER BY position");
    statement.bind(1, job);
    while (statement.step()) {
        RecipientRow row;
        row.position = std::uint64_t(statement.integer(0));
        row.address = statement.text(1);
        // The stored state is cast as it is, without the unknown-state fallback that counts()
        // applies.
        row.outcome.state = RecipientState(statement.integer(2));
        row.outcome.reply = statement.text(3);
        row.outcome.queueId = statement.text(4);
        row.outcome.nextTry = statement.integer(5);
        row.outcome.tries = std::uint32_t(statement.integer(6));
        rows.push_back(std::move(row));
    }
    return rows;
}

RecipientCounts MailoutRecord::counts(std::int64_t job) {
    std::lock_guard guard(*m_lock);
    RecipientCounts counts;
    Statement statement(m_database,
                        "SELECT state, count(*) FROM mailout_recipients WHERE job=?1 GROUP BY state");
    statement.bind(1, job);
    while (statement.step())
        addToCounts(counts, statement.integer(0), std::uint64_t(statement.integer(1)));
    return counts;
}

bool MailoutRecord::endJob(std::int64_t job, JobEnd end) {
    std::lock_guard guard(*m_lock);
    Statement statement(m_database, "UPDATE mailout_jobs SET ended=?2 WHERE id=?1");
    const bool done = statement.bind(1, job).bind(2, std::int64_t(end)).run();
    // The end of a run is a moment worth having on the disk.
    sqlite3_wal_checkpoint_v2(m_database, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return done;
}

std::optional<JobSummary> MailoutRecord::jobById(std::int64_t job) {
    std::optional<JobSummary> summary;
    {
        std::lock_guard guard(*m_lock);
        // The lock covers only this read and is released before counts(), which locks again.
        Statement statement(m_database,
                            "SELECT id, account, subject, started, last_run, runs, ended "
                            "FROM mailout_jobs WHERE id=?1");
        statement.bind(1, job);
        if (!statement.step())
            return std::nullopt;
        summary = JobSummary{statement.integer(0), statement.text(1), statement.text(2),
                             statement.integer(3), statement.integer(4),
                             std::uint32_t(statement.integer(5)), JobEnd(statement.integer(6)), {}};
    }
    summary->counts = counts(job);
    return summary;
}

std::vector<JobSummary> MailoutRecord::jobs() {
    std::vector<std::int64_t> ids;
    {
        std::lock_guard guard(*m_lock);
        Statement statement(m_database, "SELECT id FROM mailout_jobs ORDER BY id DESC");
        while (statement.step())
            ids.push_back(statement.integer(0));
    }
    std::vector<JobSummary> list;
    for (const std::int64_t id : ids)
        if (std::optional<JobSummary> job = jobById(id))
            list.push_back(std::move(*job));
    return list;
}

std::optional<JobSummary> MailoutRecord::lastOutcome(std::string_view account,
                                                     std::string_view messageKey,
                                                     std::string_view listHash) {
    std::int64_t found = 0;
    {
        std::lock_guard guard(*m_lock);
        // When listHash is bound as NULL, the ?3 IS NULL test matches any list, so the newest job
        // of the message is returned, finished or not.
        Statement statement(m_database,
                            "SELECT id FROM mailout_jobs WHERE account=?1 AND message_key=?2 "
                            "AND (?3 IS NULL OR list_hash=?3) ORDER BY id DESC LIMIT 1");
        statement.bind(1, account).bind(2, messageKey).bindTextOrNull(3, listHash);
        if (!statement.step())
            return std::nullopt;
        found = statement.integer(0);
    }
    return jobById(found);
}

std::uint64_t MailoutRecord::removeJobsStartedBefore(std::int64_t time) {
    std::lock_guard guard(*m_lock);
    if (!execute("BEGIN IMMEDIATE"))
        return 0;
    Statement rows(m_database, "DELETE FROM mailout_recipients WHERE job IN "
                               "(SELECT id FROM mailout_jobs WHERE started<?1)");
    Statement jobs(m_database, "DELETE FROM mailout_jobs WHERE started<?1");
    if (!rows.bind(1, time).run() || !jobs.bind(1, time).run()) {
        execute("ROLLBACK");
        return 0;
    }
    // sqlite3_changes reports only the last statement, so this is the number of jobs removed, not
    // of recipient rows.
    const std::uint64_t removed = std::uint64_t(sqlite3_changes(m_database));
    if (!execute("COMMIT")) {
        execute("ROLLBACK");
        return 0;
    }
    return removed;
}

std::unique_ptr<RecipientLedger> MailoutRecord::ledger(std::int64_t job, bool* busy) {
    // claim sets busy when another process holds the journal; without a journal no ledger is made,
    // which keeps each job to one process.
    std::optional<OutcomeJournal> journal = OutcomeJournal::claim(outcomeJournalPath(m_path, job), busy);
    if (!journal)
        return nullptr;
    return std::make_unique<Ledger>(*this, job, std::move(*journal));
}

// The journals of runs that died: their marks and outcomes go to the database
// (an outcome without its reply text, which only the lost batch held; never over
// an accepted or failed row), then they are removed. A journal another process
// holds belongs to a run still going and is left alone.
void MailoutRecord::takeOverDeadRuns() {
    for (const auto& [job, path] : outcomeJournalsBeside(m_path)) {
        // busy is not read here: a journal held elsewhere, or one that cannot be claimed, is
        // skipped.
        bool busy = false;
        std::optional<OutcomeJournal> journal = OutcomeJournal::claim(path, &busy);
        if (!journal)
            continue;
        std::vector<Change> changes;
        for (const OutcomeJournal::Entry& entry : journal->entries()) {
            const auto state = RecipientState(entry.state);
            // States above InDoubt are dropped; the others are replayed with an empty reply and
            // queue id, since an entry holds only position and state.
            if (state == RecipientState::InDoubt)
                changes.push_back({entry.position, true, {}, true});
            else if (state <= RecipientState::InDoubt)
                changes.push_back({entry.position, false, {state, {}, {}, 0, 0}, true});
        }
        // The journal is removed only after its changes commit; an empty journal commits trivially
        // and is removed, and a failed commit keeps it for the next open.
        if (commitChanges(job, changes))
            journal->remove();
    }
}

// An empty batch returns true without taking the lock. Otherwise one transaction applies the
// batch: replayed outcomes set only the state, marks use the guarded mark statement, and fresh
// outcomes write every column.
bool MailoutRecord::commitChanges(std::int64_t job, std::vector<Change>& changes) {
    if (changes.empty())
        return true;
    std::lock_guard guard(*m_lock);
    CommitStatements* statements = commitStatements();
    if (statements == nullptr || !statements->begin.run())
        return false;
    for (const Change& change : changes) {
        bool done = false;
        if (change.replayed && !change.inDoubtMark)
            done = statements->replayed.bind(1, job)
                       .bind(2, std::int64_t(change.position))
                       .bind(3, std::int64_t(change.outcome.state))
                       .run();
        else if (change.inDoubtMark)
            done = statements->mark.bind(1, job)
                       .bind(2, std::int64_t(change.position))
                       .bind(3, std::int64_t(RecipientState::InDoubt))
                       .run();
        else
            done = statements->outcome.bind(1, job)
                       .bind(2, std::int64_t(change.position))
                       .bind(3, std::int64_t(change.outcome.state))
                       .bindTextOrNull(4, change.outcome.reply)
                       .bindTextOrNull(5, change.outcome.queueId)
                       .bind(6, change.outcome.nextTry)
                       .bind(7, std::int64_t(change.outcome.tries))
                       .run();
        // A failed row rolls back the whole batch and returns false with changes untouched, so the
        // caller can retry all of them.
        if (!done) {
            execute("ROLLBACK");
            return false;
        }
    }
    if (!statements->commit.run()) {
        execute("ROLLBACK");
        return false;
    }
    // Cleared only after COMMIT succeeds, which is how the ledger learns that the batch is in the
    // database.
    changes.clear();
    const auto now = std::chrono::steady_clock::now();
    // m_lastSync starts at the clock's epoch, so the first successful batch checkpoints; after
    // that, checkpoints come at most once per kSyncInterval.
    if (now - m_lastSync >= kSyncInterval) {
        // The WAL reaches the disk: a power loss rolls back at most one interval.
        sqlite3_wal_checkpoint_v2(m_database, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        m_lastSync = now;
    }
    return true;
}

} // namespace postvane
