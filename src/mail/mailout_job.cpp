#include "mail/mailout_job.h"

#include "data/account.h"
#include "data/account_table.h"
#include "data/busy_flag.h"
#include "data/field_store.h"
#include "data/merge_template.h"
#include "data/settings.h"
#include "data/text_list.h"
#include "lang/program_text.h"
#include "mail/dkim_signer.h"
#include "mail/envelope_address.h"
#include "mail/inet_text.h"
#include "mail/log_file.h"
#include "mail/mailing_check.h"
#include "mail/mailout_destinations.h"
#include "mail/mailout_errors.h"
#include "mail/mailout_identity.h"
#include "mail/mailout_merge.h"
#include "mail/mailout_message.h"
#include "mail/mailout_observer.h"
#include "mail/mailout_options.h"
#include "mail/mailout_pace.h"
#include "mail/mailout_record.h"
#include "mail/mailout_text.h"
#include "mail/mime_attachment.h"
#include "mail/mime_content.h"
#include "mail/mime_date.h"
#include "mail/mime_encoding.h"
#include "mail/smtp_envelope.h"
#include "mail/smtp_reply.h"
#include "mail/smtp_session.h"
#include "platform/file_system.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <atomic>
#include <deque>
#include <mutex>
#include <map>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

namespace postvane {

namespace {

// The numeric value of the SIZE extension; 0 when it is absent or not a number.
std::uint64_t announcedSizeLimit(const std::string& capabilities) {
    const std::string value = SmtpCapability(capabilities, "SIZE");
    std::uint64_t limit = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), limit);
    (void)end;
    return error == std::errc() ? limit : 0;
}

// The parts one after another (also keeps "literal" + string out of hot paths).
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts)
        text.append(part);
    return text;
}

// Why an address cannot be put on the wire, naming it.
std::string envelopeProblemText(EnvelopeProblem problem, std::string_view address) {
    return fillPlaceholder(
        ProgramText(problem == EnvelopeProblem::NeedsSmtpUtf8 ? "ERR_SENDEAI" : "ERR_SENDIDN"),
        "addr", address);
}

std::string withResponse(const char* key, const std::string& reply) {
    return fillPlaceholder(ProgramText(key), "response", reply);
}

// How often a wait looks for the user's Stop, and the longest wait through which
// an idle connection is kept open (servers drop idle clients after a few minutes).
constexpr std::chrono::milliseconds kStopPollInterval{100};
constexpr std::chrono::seconds kLongestIdleWait{30};

// The longest server reply the record keeps (the server is not trusted).
constexpr std::size_t kMaximumStoredReply = 512;

std::string storedReply(std::string_view reply) {
    return std::string(reply.substr(0, kMaximumStoredReply));
}

class MailoutJob {
public:
    MailoutJob(Account& account, MailoutObserver& observer, const MailoutOptions& options,
               MailoutResult* result)
        : m_account(account), m_observer(observer), m_options(options), m_result(result) {}

    void run();

private:
    // How one transaction ended. Lost: the connection is gone (no reply, closed,
    // or 421) - the recipient is sent again on the next connection.
    enum class Outcome { Accepted, Failed, Deferred, Lost };
    struct Attempt {
        Outcome outcome = Outcome::Accepted;
        std::string reply;
        std::string errorText; // the error list's text when it fails for good
        bool dotSent = false;
    };
    enum class Ending { Done, Stopped, Ended };

    bool prepare();
    bool checkAccount();
    bool chooseMessage();
    bool encodeAttachments();
    bool openRecord();
    // Whether a failed connection is an error of the job, or (for a further
    // connection of a job that already has one) only logged.
    enum class ConnectFailure { Recorded, LoggedOnly };
    struct Lane;
    bool connect(ErrorMode mode = ErrorMode::Replace,
                 ConnectFailure failure = ConnectFailure::Recorded);
    Lane& lane();
    bool setUpLanes();
    Ending sendOverLanes();
    Ending runFurtherLane();
    Ending leaveLane();
    void recordError(const std::string& text, ErrorMode mode);
    void laneStatus(std::string_view text, Log log);
    std::optional<std::int64_t> nextRetryDue();
    Ending sendToAll();
    Attempt sendTo(std::size_t position, std::string_view address);
    Attempt judge(std::string reply, const char* key, int wanted);
    struct Envelope;
    Envelope envelopeFor(std::string_view address);
    static Attempt refusedHere(std::string text);
    Attempt openInStep(const Envelope& envelope);
    Attempt openGrouped(const Envelope& envelope);
    std::optional<std::size_t> nextRecipient();
    bool moreToDo();
    void settle(std::size_t position, const Attempt& attempt);
    bool reconnectAfterLoss(const Attempt& attempt);
    bool waitUntil(std::int64_t due, const char* key, std::uint64_t count);
    bool waitForPace();
    bool commitRecord();
    bool checkMailing();
    bool checkPlaceholders();
    const MessageBody& contentFor(std::string_view address);
    const MessageBody& bodyFor(bool eightBitMime);
    bool goesOnAfterError();
    Ending stopOnRequest();
    std::string command(std::string_view line);
    void sendContent(const std::string& address);
    void countProgress(std::string_view line, ContentSection section);
    void report(Ending ending);
    void finish();

    Account& m_account;
    MailoutObserver& m_observer;
    const MailoutOptions& m_options;
    MailoutResult* m_result;
    MailoutErrors m_errors;
    // The texts of every destination, looked up once per job.
    struct {
        std::string sending = ProgramText("MSG_SENDMSG1");
        std::string finishing = ProgramText("MSG_SENDMSG2");
        std::string noResponse = InetText(kInetNoResponse);
    } m_texts;

    bool m_test = false;
    std::string_view m_destinationText;
    std::size_t m_destinationCount = 0;
    MailMessage m_testMessage;
    MailMessage* m_message = nullptr;
    SystemTime m_previousLastSent{}; // of m_message, put back when the user stops the job
    std::vector<std::string> m_attachmentParts;
    std::optional<MessageBody> m_bodies[2]; // without and with 8BITMIME
    std::string m_bodyHashes[2];            // DKIM body hash of each
    // A personal mailout: the field look-up and the template, shared by the lanes.
    std::shared_ptr<FieldStore> m_fields;
    std::unique_ptr<FieldStore::Lookup> m_fieldLookup;
    std::optional<MailoutMerge> m_merge;
    std::string m_personalTag; // the tag text in the message's set, converted once
    std::string m_bodyWires[2];             // each as it goes on the wire, made once
    std::optional<DkimKey> m_dkimKey;
    std::string m_dateText;
    // One SMTP connection of the job and what its next transaction needs to know.
    // With several connections each lane runs on its own thread; lane() is the
    // calling thread's. Everything else the lanes share is guarded by m_lock.
    struct Lane {
        std::thread::id thread;
        std::optional<SmtpSession> session;
        // Trust and the TLS sessions kept for resumption: a TLS client belongs to one
        // thread, so each lane has its own.
        std::shared_ptr<TlsClient> tls;
        bool replyMissing = false;
        bool resetNeeded = false;          // its last transaction failed (PIPELINING)
        const MessageBody* body = nullptr; // the form its connection takes
        std::uint32_t accepted = 0;        // messages accepted over its connection
        std::uint64_t bodyLines = 0;       // of the message being sent
        std::string tag;                   // "[n] " before its log lines, with several
        // A personal mailout: the current recipient's own copy, filled in on this lane.
        PersonalCopy copy;
        std::optional<MessageBody> personalBody;
        std::string personalHash;
        const MessageBody* content = nullptr; // what the current recipient gets
        SmtpLog log() const { return SmtpLog{true, tag}; }
    };
    std::vector<Lane> m_lanes;
    std::recursive_mutex m_lock;
    std::atomic<bool> m_halted{false}; // a lane ended the job: the others end too
    MailoutPace m_pace{m_options.maxPerHour};
    std::size_t m_sent = 0; // accepted in this run
    std::uint64_t m_progressTotal = 0;
    std::uint64_t m_progressSum = 0;

    // Every recipient of the job: its address and state (from the record when the
    // job resumes), the tries after a 4xx, and the queue of deferred ones by due time.
    // Views into the destination text, which the job's account or options hold
    // for as long as the job runs: a million addresses are not copied.
    std::vector<std::string_view> m_addresses;
    std::vector<RecipientState> m_states;
    std::vector<std::uint32_t> m_tries;
    std::multimap<std::int64_t, std::size_t> m_retries; // due time -> index
    std::deque<std::size_t> m_first;                    // sent before anything else
    std::vector<bool> m_takenFirst; // in m_first from the start: not for the main pass
    std::size_t m_mainIndex = 0;                        // the main pass, in list order
    std::string m_contentHash;
    std::optional<MailoutRecord> m_record;
    std::int64_t m_job = 0;
    std::unique_ptr<RecipientLedger> m_ledger;
    std::atomic<bool> m_recordFailed{false};
};

void MailoutJob::run() {
    showStatus(m_observer, "", Log::Yes); // the empty log line separates jobs
    m_test = m_account.TestPending != 0;
    m_account.TestPending = 0;
    if (m_observer.hasMainWindow()) {
        m_observer.setStatusParts(2);
        showProgress(m_observer, 0);
        m_observer.setMailoutControlsEnabled(false);
    }
    Ending ending = Ending::Ended;
    m_lanes.resize(1);
    m_lanes.front().thread = std::this_thread::get_id();
    if (prepare() && openRecord() && setUpLanes() && connect())
        ending = sendOverLanes();
    if (ending == Ending::Done)
        showStatus(m_observer,
                   fillPlaceholder(fillPlaceholder(ProgramText("MSG_SENDRESULT"), "sent",
                                                   std::uint64_t(m_sent)),
                                   "count", std::uint64_t(m_destinationCount)),
                   Log::Yes);
    report(ending);
    finish();
}

bool MailoutJob::prepare() {
    if (!checkAccount())
        return false;
    m_destinationText = m_test                  ? m_account.TestAddress.view()
                        : m_options.destinations ? std::string_view(*m_options.destinations)
                                                 : std::string_view(m_account.Addresses);
    m_destinationCount = m_test ? 1 : countItems(m_destinationText, ',');
    std::string init =
        fillPlaceholder(ProgramText("MSG_SENDINIT"), "account", m_account.Name.view());
    showStatus(m_observer,
               fillPlaceholder(std::move(init), "messages", std::uint64_t(m_destinationCount)),
               Log::Yes);
    if (!chooseMessage())
        return false;
    if (m_message->Body.empty()) {
        std::string error = ProgramText("ERR_SENDMSG2");
        if (!m_options.emptyBodyReason.empty())
            error += " " + m_options.emptyBodyReason;
        m_errors.record(error, ErrorMode::Replace);
        return false;
    }
    if (!encodeAttachments() || !checkMailing() || !checkPlaceholders())
        return false;
    m_previousLastSent = m_message->LastSent;
    m_message->LastSent = currentUtcTime();
    m_dateText = makeDateText();
    m_progressTotal = m_destinationCount * bodyFor(false).text.size();
    if (m_options.ignoreErrors)
        WriteLog(ProgramText("MSG_SENDERRS"));
    m_addresses = m_test ? std::vector<std::string_view>{DestinationCursor(m_destinationText).nextView()}
                         : destinationList(m_destinationText);
    m_states.assign(m_addresses.size(), RecipientState::Pending);
    m_tries.assign(m_addresses.size(), 0);
    m_takenFirst.assign(m_addresses.size(), false);
    return true;
}

bool MailoutJob::checkAccount() {
    std::string error;
    if (m_account.Name.empty())
        error = ProgramText("ERR_SENDACC");
    else if (!IsValidEmailAddress(m_account.FromAddr.view()))
        error = joined({ProgramText("ERR_SENDADDR1"), ": \"", m_account.FromAddr.view(), "\""});
    else if (m_account.Server.empty())
        error = ProgramText("ERR_SENDSVR");
    else if (!m_test && m_account.Addresses.empty() && !m_options.destinations)
        error = ProgramText("ERR_SENDADDR2");
    else if (!m_test && (m_account.Messages.empty() || m_account.SelectedMessage < 0))
        error = ProgramText("ERR_SENDMSG1");
    m_errors.record(error, ErrorMode::Replace);
    return error.empty();
}

bool MailoutJob::chooseMessage() {
    if (m_account.SelectedMessage < 0) { // only a test mailout gets here
        m_testMessage = defaultTestMessage(m_options.characterSet);
        m_message = &m_testMessage;
        return true;
    }
    const int index = m_observer.messageIndexForRow(m_account, m_account.SelectedMessage);
    // A row that shows no message (a test of an account without messages) is
    // reported like no selection instead of reading a message that is not there.
    if (index < 0 || std::size_t(index) >= m_account.Messages.size()) {
        m_errors.record(ProgramText("ERR_SENDMSG1"), ErrorMode::Replace);
        return false;
    }
    m_message = &m_account.Messages[std::size_t(index)];
    return true;
}

bool MailoutJob::encodeAttachments() {
    ContentDigest content;
    content.add(messageKey(*m_message));
    const std::string& attachments = m_message->Attachments;
    if (attachments.empty()) {
        m_contentHash = content.hex();
        return true;
    }
    const std::vector<std::string_view> paths = splitItems(attachments, '|');
    for (std::size_t index = 0; index < paths.size(); ++index) {
        const std::string path(paths[index]);
        if (!fs::fileExists(path) || fs::isFolder(path)) {
            m_errors.record(fillPlaceholder(ProgramText("ERR_SENDFILE1"), "file", path),
                            ErrorMode::Replace);
            return false;
        }
        std::string status = fillPlaceholder(ProgramText("MSG_SENDENCODE"), "file",
                                             joined({"\"", attachmentFileName(path), "\""}));
        status = fillPlaceholder(std::move(status), "index", std::uint64_t(index + 1));
        showStatus(m_observer,
                   fillPlaceholder(std::move(status), "count", std::uint64_t(paths.size())),
                   Log::Yes);
        const std::string part = encodeAttachment(path);
        if (part.empty()) {
            m_errors.record(fillPlaceholder(ProgramText("ERR_SENDFILE2"), "file", path),
                            ErrorMode::Replace);
            return false;
        }
        content.add(part); // the attachment's bytes, as they go out
        m_attachmentParts.push_back(std::move(part));
    }
    m_contentHash = content.hex();
    return true;
}

// The job's rows in the record: those of an interrupted run of the same job
// (resumed: accepted and failed recipients are not sent again), else new ones.
// A test mailout keeps no record; a record that cannot be opened is logged and
// the job runs without one; a job another process is running now does not run.
bool MailoutJob::openRecord() {
    if (m_test || m_options.recordPath.empty())
        return true;
    std::string problem;
    m_record = MailoutRecord::open(m_options.recordPath, &problem);
    if (!m_record) {
        WriteLog(fillPlaceholder(ProgramText("ERR_RECORDOPEN"), "problem", problem));
        return true;
    }
    const MailoutIdentity identity{std::string(m_account.Name.view()),
                                   std::string(m_message->Subject.view()), messageKey(*m_message),
                                   m_contentHash, listHash(m_addresses)};
    std::optional<JobSummary> interrupted;
    if (m_options.start == MailoutOptions::Start::Resume)
        interrupted = m_record->findInterrupted(identity);
    if (interrupted) {
        m_job = interrupted->id;
        (void)m_record->resumeJob(m_job, unixNow());
        for (const RecipientRow& row : m_record->recipients(m_job))
            if (row.position >= 1 && row.position <= m_states.size()) {
                // A deferred recipient of an earlier run is due at once.
                const RecipientState state = row.outcome.state;
                m_states[row.position - 1] = state;
            }
        std::string text = fillPlaceholder(ProgramText("MSG_SENDRESUME"), "sent",
                                           interrupted->counts.accepted);
        text = fillPlaceholder(std::move(text), "count", interrupted->counts.total);
        text = fillPlaceholder(std::move(text), "doubt", interrupted->counts.inDoubt);
        showStatus(m_observer, fillPlaceholder(std::move(text), "remaining",
                                               interrupted->counts.remaining()),
                   Log::Yes);
        // In-doubt recipients go first, each on a connection of its own turn.
        for (std::size_t index = 0; index < m_states.size(); ++index)
            if (m_states[index] == RecipientState::InDoubt) {
                m_first.push_back(index);
                m_takenFirst[index] = true;
            }
    } else {
        m_job = m_record->beginJob(identity, m_addresses, unixNow());
        if (m_job == 0) {
            WriteLog(fillPlaceholder(ProgramText("ERR_RECORDOPEN"), "problem", "insert"));
            m_record.reset();
            return true;
        }
    }
    bool busy = false;
    m_ledger = m_record->ledger(m_job, &busy);
    if (m_ledger)
        return true;
    // Without its ledger the job could not tell who got the message: it does not run.
    m_errors.record(ProgramText(busy ? "ERR_RECORDBUSY" : "ERR_RECORDWRITE"), ErrorMode::Replace);
    return false;
}

// The unsubscribe and DKIM settings, checked before any connection; the key is
// read once for the whole job.
bool MailoutJob::checkMailing() {
    MailingCheck check = postvane::checkMailing(m_account.Mailing);
    m_dkimKey = std::move(check.key);
    m_errors.record(check.problem, ErrorMode::Replace);
    return check.problem.empty();
}

// A placeholder naming no field refuses the mailout before any connection.
bool MailoutJob::checkPlaceholders() {
    m_fields = m_options.fields;
    if (!m_fields && !m_options.fieldsPath.empty() && fs::fileExists(m_options.fieldsPath))
        if (auto store = FieldStore::open(m_options.fieldsPath))
            m_fields = std::make_shared<FieldStore>(std::move(*store));
    const std::vector<std::string> columns =
        m_fields ? m_fields->columns(m_account.Name.view()) : std::vector<std::string>();
    m_merge.emplace(m_account, *m_message, columns);
    if (const std::string missing = m_merge->missingName(); !missing.empty()) {
        m_errors.record(fillPlaceholder(ProgramText("ERR_SENDFIELD"), "name", missing),
                        ErrorMode::Replace);
        return false;
    }
    if (!m_merge->personal()) {
        m_merge.reset();
        return true;
    }
    if (m_fields)
        m_fieldLookup = m_fields->lookup(m_account.Name.view());
    m_personalTag = tagTextInSet(*m_message, m_options.tagText);
    return true;
}

// The body the recipient gets: the connection's form of the message, or for a
// personal mailout the recipient's own, composed now.
const MessageBody& MailoutJob::contentFor(std::string_view address) {
    Lane& self = lane();
    if (!m_merge)
        return *self.body;
    {
        // The field look-up and the template's fill are shared by the lanes.
        const std::lock_guard guard(m_lock);
        std::optional<FieldValues> values;
        if (m_fieldLookup)
            values = m_fieldLookup->values(address);
        m_merge->fillFor(address, values ? &*values : nullptr, self.copy);
    }
    const bool eightBitMime = m_bodies[1] && self.body == &*m_bodies[1];
    self.personalBody = composeBodyWithTagInSet(self.copy.message, m_personalTag,
                                                m_attachmentParts, eightBitMime);
    if (m_dkimKey)
        self.personalHash = dkimBodyHash(self.personalBody->text);
    return *self.personalBody;
}

// The body in the form a server with or without 8BITMIME takes, made once.
const MessageBody& MailoutJob::bodyFor(bool eightBitMime) {
    std::optional<MessageBody>& body = m_bodies[eightBitMime ? 1 : 0];
    if (!body) {
        body = composeBody(*m_message, m_options.tagText, m_attachmentParts, eightBitMime);
        m_bodyWires[eightBitMime ? 1 : 0] = contentWireForm(body->text);
        if (m_dkimKey)
            m_bodyHashes[eightBitMime ? 1 : 0] = dkimBodyHash(body->text);
    }
    return *body;
}

bool MailoutJob::connect(ErrorMode mode, ConnectFailure failure) {
    Lane& self = lane();
    const SmtpLogin login{m_account.UserName.view(), m_account.Password.view(), m_account.Auth};
    if (!self.tls)
        self.tls = std::make_shared<TlsClient>(m_options.caFile);
    SmtpTransport transport{m_account.Secure, self.tls, {}};
    self.resetNeeded = false;
    self.accepted = 0;
    self.session = SmtpConnect(m_account.Server.view(), m_options.computerName, login, self.log(),
                               transport);
    if (!self.session) {
        std::string text =
            fillPlaceholder(ProgramText("ERR_SENDCONN1"), "server", m_account.Server.view());
        if (!transport.failure.empty())
            text += " " + transport.failure;
        if (failure == ConnectFailure::Recorded)
            recordError(text, mode);
        else
            smtpLog(self.log(), text);
        return false;
    }
    {
        const std::lock_guard guard(m_lock);
        self.body = &bodyFor(smtpOffers(self.session->capabilities(), "8BITMIME"));
    }
    const std::uint64_t limit = announcedSizeLimit(self.session->capabilities());
    if (limit > 0 && limit < self.body->text.size()) {
        recordError(fillPlaceholder(ProgramText("ERR_SENDSIZE"), "maxsize", sizeText(limit)),
                    ErrorMode::Replace);
        return false;
    }
    return true;
}

MailoutJob::Lane& MailoutJob::lane() {
    const std::thread::id self = std::this_thread::get_id();
    for (Lane& each : m_lanes)
        if (each.thread == self)
            return each;
    return m_lanes.front();
}

// As many lanes as the "Connections" setting asks for (a test mailout, and a job
// with fewer recipients than that, uses fewer); with more than one, each lane's log
// lines carry its number.
bool MailoutJob::setUpLanes() {
    const std::size_t wanted = m_test ? 1 : std::max<std::uint32_t>(1, m_options.connections);
    m_lanes.resize(std::max<std::size_t>(1, std::min(wanted, m_addresses.size())));
    if (m_lanes.size() > 1)
        for (std::size_t number = 0; number < m_lanes.size(); ++number)
            m_lanes[number].tag.append("[").append(std::to_string(number + 1)).append("] ");
    return true;
}

// The first lane runs on the job's thread, each further one on a thread of its own
// that connects by itself; a further connection the server refuses only means one
// lane fewer. The job ends as its worst lane did: stopped, else ended, else done.
MailoutJob::Ending MailoutJob::sendOverLanes() {
    if (m_lanes.size() == 1)
        return sendToAll();
    std::vector<Ending> endings(m_lanes.size(), Ending::Done);
    std::vector<std::thread> threads;
    {
        // Held until every thread's id is in its lane: a lane looks itself up first thing.
        const std::lock_guard guard(m_lock);
        for (std::size_t number = 1; number < m_lanes.size(); ++number) {
            try {
                threads.emplace_back([this, number, &endings] { endings[number] = runFurtherLane(); });
            } catch (const std::system_error&) {
                break;
            }
            m_lanes[number].thread = threads.back().get_id();
        }
    }
    endings[0] = sendToAll();
    if (endings[0] == Ending::Ended)
        m_halted = true;
    for (std::thread& thread : threads)
        thread.join();
    const auto any = [&endings](Ending wanted) {
        return std::find(endings.begin(), endings.end(), wanted) != endings.end();
    };
    return any(Ending::Stopped) ? Ending::Stopped : any(Ending::Ended) ? Ending::Ended : Ending::Done;
}

MailoutJob::Ending MailoutJob::runFurtherLane() {
    { const std::lock_guard guard(m_lock); } // the lane's thread id is in place
    Ending ending = Ending::Done;
    if (m_observer.stopRequested())
        ending = Ending::Stopped;
    else if (connect(ErrorMode::Append, ConnectFailure::LoggedOnly))
        ending = sendToAll();
    if (ending == Ending::Ended)
        m_halted = true;
    if (lane().session && lane().session->isOpen())
        SmtpClose(*lane().session);
    lane().session.reset();
    return ending;
}

// Another lane ended the job: this one ends its session politely.
MailoutJob::Ending MailoutJob::leaveLane() {
    Lane& self = lane();
    if (self.session && self.session->isOpen() && !self.replyMissing &&
        SmtpQuit(*self.session, self.log()))
        self.session.reset();
    return Ending::Ended;
}

void MailoutJob::recordError(const std::string& text, ErrorMode mode) {
    const std::lock_guard guard(m_lock);
    m_errors.record(text, mode);
}

// A status text of the calling lane (tagged when the job has several).
void MailoutJob::laneStatus(std::string_view text, Log log) {
    const std::lock_guard guard(m_lock);
    if (lane().tag.empty())
        showStatus(m_observer, text, log);
    else
        showStatus(m_observer, lane().tag + std::string(text), log);
}

std::optional<std::int64_t> MailoutJob::nextRetryDue() {
    const std::lock_guard guard(m_lock);
    if (m_retries.empty())
        return std::nullopt;
    return m_retries.begin()->first;
}

// The recipient to send to now: an in-doubt one from an earlier run first, then a
// deferred one whose time has come, then the next of the main pass; nullopt when
// only deferred ones remain (or nothing at all).
std::optional<std::size_t> MailoutJob::nextRecipient() {
    const std::lock_guard guard(m_lock);
    if (!m_first.empty()) {
        const std::size_t index = m_first.front();
        m_first.pop_front();
        return index;
    }
    if (!m_retries.empty() && m_retries.begin()->first <= unixNow()) {
        const std::size_t index = m_retries.begin()->second;
        m_retries.erase(m_retries.begin());
        return index;
    }
    while (m_mainIndex < m_states.size()) {
        const std::size_t index = m_mainIndex++;
        const RecipientState state = m_states[index];
        if (state != RecipientState::Accepted && state != RecipientState::Failed &&
            !m_takenFirst[index])
            return index;
    }
    return std::nullopt;
}

bool MailoutJob::moreToDo() {
    const std::lock_guard guard(m_lock);
    if (!m_first.empty() || !m_retries.empty())
        return true;
    for (std::size_t index = m_mainIndex; index < m_states.size(); ++index)
        if (m_states[index] != RecipientState::Accepted &&
            m_states[index] != RecipientState::Failed && !m_takenFirst[index])
            return true;
    return false;
}

// The destinations still to do, with the deferred ones tried again when their time
// comes; a QUIT at the per-connection limit is followed by a new connection, a lost
// connection by a new one after the first retry delay.
MailoutJob::Ending MailoutJob::sendToAll() {
    const std::uint32_t limit = m_options.messagesPerConnection;
    Lane& self = lane();
    for (;;) {
        if (m_observer.stopRequested())
            return stopOnRequest();
        if (m_halted)
            return leaveLane();
        std::optional<std::size_t> index = nextRecipient();
        if (!index) {
            const std::optional<std::int64_t> due = nextRetryDue();
            if (!due)
                break;
            if (!commitRecord())
                return Ending::Ended;
            // An idle connection is not kept open through the wait.
            if (self.session && self.session->isOpen() && !self.replyMissing &&
                SmtpQuit(*self.session, self.log()))
                self.session.reset();
            std::size_t waiting = 0;
            {
                const std::lock_guard guard(m_lock);
                waiting = m_retries.size();
            }
            if (!waitUntil(*due, "MSG_SENDWAIT", waiting))
                return stopOnRequest();
            continue;
        }
        if (!waitForPace()) {
            const std::lock_guard guard(m_lock);
            m_first.push_front(*index); // not begun: still to do
            return m_recordFailed ? Ending::Ended : stopOnRequest();
        }
        if (!self.session || !self.session->isOpen()) {
            self.session.reset();
            if (!connect(ErrorMode::Append)) {
                {
                    const std::lock_guard guard(m_lock);
                    m_first.push_front(*index);
                }
                Attempt lost;
                lost.outcome = Outcome::Lost;
                if (!reconnectAfterLoss(lost))
                    return m_observer.stopRequested() ? stopOnRequest() : Ending::Ended;
                continue;
            }
        }
        const std::size_t position = *index + 1;
        const Attempt attempt = sendTo(position, m_addresses[*index]);
        settle(*index, attempt);
        if (m_recordFailed)
            return Ending::Ended;
        switch (attempt.outcome) {
        case Outcome::Lost:
            if (!reconnectAfterLoss(attempt))
                return m_observer.stopRequested() ? stopOnRequest() : Ending::Ended;
            continue;
        case Outcome::Failed:
            if (!goesOnAfterError())
                return Ending::Ended;
            continue;
        case Outcome::Deferred:
            continue;
        case Outcome::Accepted:
            break;
        }
        {
            const std::lock_guard guard(m_lock);
            ++m_sent;
        }
        // The per-connection limit counts the messages this connection delivered.
        if (limit == 0 || ++self.accepted % limit != 0 || !moreToDo())
            continue;
        if (SmtpQuit(*self.session, self.log())) {
            self.session.reset();
            if (m_observer.stopRequested())
                return stopOnRequest();
            if (!connect(m_lanes.size() > 1 ? ErrorMode::Append : ErrorMode::Replace))
                return Ending::Ended;
            continue;
        }
        recordError(ProgramText("ERR_SENDCONN2"), ErrorMode::Append);
        if (!goesOnAfterError())
            return Ending::Ended;
    }
    {
        const std::lock_guard guard(m_lock);
        showProgress(m_observer, 100);
    }
    if (!commitRecord())
        return Ending::Ended;
    if (self.session && !SmtpQuit(*self.session, self.log())) {
        recordError(ProgramText("ERR_SENDCONN2"), ErrorMode::Append);
        return Ending::Ended;
    }
    self.session.reset();
    return Ending::Done;
}

// What a reply that is not the wanted one means for the recipient.
MailoutJob::Attempt MailoutJob::judge(std::string reply, const char* key, int wanted) {
    Attempt attempt;
    if (SmtpReplyOk(reply, wanted)) {
        attempt.outcome = Outcome::Accepted;
    } else {
        attempt.errorText = withResponse(key, reply);
        if (lane().replyMissing || reply.starts_with("421"))
            attempt.outcome = Outcome::Lost;
        else if (reply.starts_with("4") && !m_options.retryDelays.empty())
            attempt.outcome = Outcome::Deferred;
        else
            attempt.outcome = Outcome::Failed;
    }
    attempt.reply = std::move(reply);
    return attempt;
}

// The envelope's lines and what keeps an address off the wire (in the order the
// lock-step dialogue meets them: the From address before MAIL FROM, the recipient's
// after it).
struct MailoutJob::Envelope {
    std::string mailFrom;
    std::string rcptTo;
    std::string to;           // the recipient as it goes on the wire
    std::string fromProblem;  // "" when the From address can be sent
    std::string rcptProblem;  // "" when the recipient can be sent
};

MailoutJob::Envelope MailoutJob::envelopeFor(std::string_view address) {
    Envelope envelope;
    // International addresses: as typed over SMTPUTF8, else with A-label domains.
    const bool smtpUtf8 = smtpOffers(lane().session->capabilities(), "SMTPUTF8");
    const EnvelopeAddress from = envelopeAddress(m_account.FromAddr.view(), smtpUtf8);
    if (from.problem != EnvelopeProblem::None)
        envelope.fromProblem = envelopeProblemText(from.problem, m_account.FromAddr.view());
    const EnvelopeAddress to = envelopeAddress(address, smtpUtf8);
    if (!IsValidEmailAddress(address))
        envelope.rcptProblem = fillPlaceholder(ProgramText("ERR_SENDRCPT1"), "addr", address);
    else if (to.problem != EnvelopeProblem::None)
        envelope.rcptProblem = envelopeProblemText(to.problem, address);
    const bool international =
        !isAsciiAddress(m_account.FromAddr.view()) || !isAsciiAddress(address);
    envelope.mailFrom = joined({"MAIL FROM:<", from.text, ">", lane().content->eightBit ? " BODY=8BITMIME" : "",
                                smtpUtf8 && international ? " SMTPUTF8" : ""});
    envelope.rcptTo = joined({"RCPT TO:<", to.text, ">"});
    envelope.to = to.text;
    return envelope;
}

// An address that cannot be put on the wire fails for its recipient alone.
MailoutJob::Attempt MailoutJob::refusedHere(std::string text) {
    Attempt attempt;
    attempt.outcome = Outcome::Failed;
    attempt.errorText = std::move(text);
    attempt.reply = attempt.errorText;
    return attempt;
}

// Without PIPELINING: RSET, MAIL FROM, RCPT TO and DATA, each waiting for its reply.
MailoutJob::Attempt MailoutJob::openInStep(const Envelope& envelope) {
    Attempt attempt = judge(command("RSET"), "ERR_SENDRSET", 200);
    if (attempt.outcome != Outcome::Accepted)
        return attempt;
    if (!envelope.fromProblem.empty())
        return refusedHere(envelope.fromProblem);
    attempt = judge(command(envelope.mailFrom), "ERR_SENDFROM", 200);
    if (attempt.outcome != Outcome::Accepted)
        return attempt;
    if (!envelope.rcptProblem.empty())
        return refusedHere(envelope.rcptProblem);
    attempt = judge(command(envelope.rcptTo), "ERR_SENDRCPT2", 200);
    if (attempt.outcome != Outcome::Accepted)
        return attempt;
    return judge(command("DATA"), "ERR_SENDDATA", 300);
}

// With PIPELINING: the envelope in one write (RSET in front only after a failed
// transaction), the replies judged in order; the first refusal decides.
MailoutJob::Attempt MailoutJob::openGrouped(const Envelope& envelope) {
    if (!envelope.fromProblem.empty())
        return refusedHere(envelope.fromProblem);
    if (!envelope.rcptProblem.empty())
        return refusedHere(envelope.rcptProblem);
    const EnvelopeReplies replies = sendEnvelopeGroup(
        *lane().session, SmtpEnvelope{lane().resetNeeded, envelope.mailFrom, envelope.rcptTo}, SmtpLog::Off);
    lane().replyMissing = replies.replyMissing || !lane().session->isOpen();
    const std::optional<EnvelopeStep> refused = replies.firstRefusal();
    lane().resetNeeded = refused.has_value();
    if (!refused)
        return judge(replies.data, "ERR_SENDDATA", 300);
    static constexpr const char* kKeys[] = {"ERR_SENDRSET", "ERR_SENDFROM", "ERR_SENDRCPT2",
                                            "ERR_SENDDATA"};
    return judge(replies.replyTo(*refused), kKeys[int(*refused)],
                 *refused == EnvelopeStep::Data ? 300 : 200);
}

MailoutJob::Attempt MailoutJob::sendTo(std::size_t number, std::string_view address) {
    std::string status = fillPlaceholder(m_texts.sending, "addr", address);
    status = fillPlaceholder(std::move(status), "msg", std::uint64_t(number));
    laneStatus(fillPlaceholder(std::move(status), "count", std::uint64_t(m_destinationCount)),
               Log::Yes);
    lane().content = &contentFor(address);
    const Envelope envelope = envelopeFor(address);
    Attempt attempt = smtpPipelining(*lane().session) ? openGrouped(envelope) : openInStep(envelope);
    if (attempt.outcome != Outcome::Accepted)
        return attempt;
    sendContent(envelope.to);
    smtpLog(lane().log(), m_texts.finishing);
    {
        // The recipient is in doubt from the moment the "." may reach the server.
        const std::lock_guard guard(m_lock);
        if (m_ledger) {
            m_ledger->markInDoubt(number);
            if (!commitRecord()) {
                attempt.outcome = Outcome::Failed;
                return attempt;
            }
        }
        m_states[number - 1] = RecipientState::InDoubt;
    }
    attempt = judge(command("."), "ERR_SENDEND", 200);
    lane().resetNeeded = attempt.outcome != Outcome::Accepted;
    attempt.dotSent = true;
    return attempt;
}

// The recipient's new state, in memory and (queued) in the record.
void MailoutJob::settle(std::size_t index, const Attempt& attempt) {
    const std::lock_guard guard(m_lock);
    if (m_recordFailed)
        return;
    RecipientOutcome outcome;
    outcome.reply = storedReply(attempt.reply);
    outcome.tries = m_tries[index];
    switch (attempt.outcome) {
    case Outcome::Accepted:
        outcome.state = RecipientState::Accepted;
        outcome.queueId = queueIdOfReply(attempt.reply);
        break;
    case Outcome::Failed:
        outcome.state = RecipientState::Failed;
        m_errors.record(attempt.errorText, ErrorMode::Append);
        break;
    case Outcome::Deferred: {
        const std::uint32_t tries = ++m_tries[index];
        outcome.tries = tries;
        if (tries > m_options.retryDelays.size()) {
            outcome.state = RecipientState::Failed;
            m_errors.record(attempt.errorText, ErrorMode::Append);
            break;
        }
        const std::uint32_t delay = m_options.retryDelays[tries - 1];
        outcome.state = RecipientState::Deferred;
        outcome.nextTry = unixNow() + delay;
        m_retries.emplace(outcome.nextTry, index);
        std::string text = fillPlaceholder(ProgramText("MSG_SENDDEFER"), "addr", m_addresses[index]);
        text = fillPlaceholder(std::move(text), "response", attempt.reply);
        WriteLog(fillPlaceholder(std::move(text), "seconds", std::uint64_t(delay)));
        break;
    }
    case Outcome::Lost:
        // The "." went out without an answer: the message may have arrived. It is
        // sent again first on the next connection (the one duplicate that can be).
        outcome.state = attempt.dotSent ? RecipientState::InDoubt : RecipientState::Pending;
        m_first.push_front(index);
        break;
    }
    m_states[index] = outcome.state;
    if (m_ledger && (attempt.dotSent || outcome.state != RecipientState::Pending))
        m_ledger->recordOutcome(index + 1, outcome);
}

// After a lost connection: wait each retry delay in turn and connect again. With
// no delays, or when every try failed, the loss ends the job like an error.
bool MailoutJob::reconnectAfterLoss(const Attempt& attempt) {
    if (lane().session && lane().session->isOpen())
        SmtpClose(*lane().session);
    lane().session.reset();
    lane().replyMissing = false;
    if (!commitRecord())
        return false;
    if (m_options.retryDelays.empty()) {
        recordError(attempt.errorText, ErrorMode::Append);
        return false;
    }
    for (const std::uint32_t delay : m_options.retryDelays) {
        if (!waitUntil(unixNow() + delay, "MSG_SENDRECONNECT", 0))
            return false;
        if (connect(ErrorMode::Append))
            return true;
    }
    return false;
}

// Waits until `due` (Unix seconds), counting down in the status bar; false when
// the user stops the job meanwhile. The text is logged once.
bool MailoutJob::waitUntil(std::int64_t due, const char* key, std::uint64_t count) {
    const std::string text = fillPlaceholder(ProgramText(key), "count", count);
    std::int64_t shown = -1;
    for (;;) {
        if (m_observer.stopRequested())
            return false;
        const std::int64_t left = due - unixNow();
        if (left <= 0)
            return true;
        if (left != shown) {
            laneStatus(fillPlaceholder(text, "seconds", std::uint64_t(left)),
                       shown < 0 ? Log::Yes : Log::No);
            shown = left;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// With "MaxPerHour" set: waits until the next message may start, showing the rate
// and the expected end (not logged); false when the user stops the job meanwhile.
// A connection is not kept idle through a long wait: it is ended politely first
// and the next message connects again.
bool MailoutJob::waitForPace() {
    using Clock = MailoutPace::Clock;
    if (!m_pace.limited())
        return true;
    Clock::time_point start;
    std::uint64_t remaining = 0;
    {
        const std::lock_guard guard(m_lock);
        start = m_pace.reserve(Clock::now());
        remaining = m_first.size() + m_retries.size() + (m_states.size() - m_mainIndex) + 1;
    }
    if (start <= Clock::now())
        return true;
    if (start - Clock::now() > kLongestIdleWait && lane().session && lane().session->isOpen() &&
        !lane().replyMissing && SmtpQuit(*lane().session, lane().log()))
        lane().session.reset();
    if (!commitRecord())
        return false;
    laneStatus(paceStatusText(m_options.maxPerHour, remaining, std::time(nullptr)), Log::No);
    for (Clock::time_point now = Clock::now(); now < start; now = Clock::now()) {
        if (m_observer.stopRequested())
            return false;
        std::this_thread::sleep_for(std::min<Clock::duration>(start - now, kStopPollInterval));
    }
    return true;
}

// The queued states become durable. A record that cannot be written ends the job:
// nothing is sent that the record could not account for.
bool MailoutJob::commitRecord() {
    const std::lock_guard guard(m_lock);
    if (!m_ledger || m_recordFailed)
        return !m_recordFailed;
    if (m_ledger->commit())
        return true;
    m_recordFailed = true;
    m_errors.record(ProgramText("ERR_RECORDWRITE"), ErrorMode::Append);
    return false;
}

// The user's stop, between two transactions: the server is told to forget any
// half-begun transaction and the session ends politely; the message's last-sent
// time goes back to what it was (the record keeps who got it).
MailoutJob::Ending MailoutJob::stopOnRequest() {
    if (lane().session && lane().session->isOpen()) {
        command("RSET");
        if (!lane().replyMissing && SmtpQuit(*lane().session, lane().log()))
            lane().session.reset();
    }
    const std::lock_guard guard(m_lock);
    m_message->LastSent = m_previousLastSent;
    return Ending::Stopped;
}

// With "IgnoreErr" the job goes on only over a connection that can still carry
// a transaction: a closed connection or a reply that never came (the next reply
// would belong to the wrong command) ends it.
bool MailoutJob::goesOnAfterError() {
    return m_options.ignoreErrors && lane().session && lane().session->isOpen() && !lane().replyMissing;
}

std::string MailoutJob::command(std::string_view line) {
    std::string reply = SmtpCommand(*lane().session, line, SmtpLog::Off);
    lane().replyMissing = !lane().session->isOpen() || reply == m_texts.noResponse;
    return reply;
}

void MailoutJob::sendContent(const std::string& address) {
    Lane& self = lane();
    const std::string messageId = makeMessageId(m_account.FromAddr.view());
    HeaderInput input{m_account, *m_message, address, m_dateText, messageId, *self.content};
    if (m_merge) {
        input.subject = &self.copy.subject;
        input.headers = &self.copy.headers;
        input.mailing = &self.copy.mailing;
    }
    std::vector<std::string> header = composeHeader(input);
    const int form = m_bodies[1] && self.body == &*m_bodies[1] ? 1 : 0;
    if (m_dkimKey) {
        const MailingOptions& mailing = m_account.Mailing;
        std::string signature = dkimSignatureField(
            *m_dkimKey, mailing.DkimDomain, mailing.DkimSelector, header,
            m_merge ? self.personalHash : m_bodyHashes[form], std::time(nullptr));
        if (!signature.empty())
            header.insert(header.begin(), std::move(signature));
    }
    if (!m_observer.hasMainWindow()) {
        // No progress to count: the body goes out as one block, dot-stuffed once per
        // job (a personal body is the recipient's own, dot-stuffed now).
        if (m_merge)
            postvane::sendContentWithWireBody(*self.session, header,
                                              contentWireForm(self.content->text));
        else
            postvane::sendContentWithWireBody(*self.session, header, m_bodyWires[form]);
        return;
    }
    self.bodyLines = 0;
    postvane::sendContent(
        *self.session, header, self.content->text, SmtpLog::Off,
        [this](std::string_view line, ContentSection section) { countProgress(line, section); });
}

// The indicator moves once across the whole job: every body line counts with its
// line break, and the bar is redrawn every 10th line.
void MailoutJob::countProgress(std::string_view line, ContentSection section) {
    if (section != ContentSection::Body)
        return;
    const std::lock_guard guard(m_lock);
    m_progressSum += line.size() + 2;
    if (++lane().bodyLines % 10 != 0 || m_progressTotal == 0)
        return;
    const double percent = double(m_progressSum) * 100.0 / double(m_progressTotal);
    showProgress(m_observer, int(std::min(100.0, percent + 0.5)));
}

// The honest end of every job that got as far as its recipients: how many of all
// were accepted (earlier runs of a resumed job included), failed, deferred and in
// doubt, and whether the user stopped it.
void MailoutJob::report(Ending ending) {
    if (m_addresses.empty())
        return;
    (void)commitRecord();
    RecipientCounts counts;
    counts.total = m_states.size();
    for (const RecipientState state : m_states)
        switch (state) {
        case RecipientState::Accepted: ++counts.accepted; break;
        case RecipientState::Failed: ++counts.failed; break;
        case RecipientState::Deferred: ++counts.deferred; break;
        case RecipientState::InDoubt: ++counts.inDoubt; break;
        default: ++counts.pending; break;
        }
    if (m_record && m_job != 0)
        (void)m_record->endJob(m_job, ending == Ending::Stopped ? JobEnd::Stopped
                                      : counts.complete()       ? JobEnd::Completed
                                                                : JobEnd::Interrupted);
    std::string summary = fillPlaceholder(ProgramText("MSG_SENDSUMMARY"), "sent", counts.accepted);
    summary = fillPlaceholder(std::move(summary), "count", counts.total);
    summary = fillPlaceholder(std::move(summary), "failed", counts.failed);
    summary = fillPlaceholder(std::move(summary), "deferred", counts.deferred);
    if (counts.inDoubt > 0)
        summary.append(" ").append(
            fillPlaceholder(ProgramText("MSG_SENDDOUBT"), "doubt", counts.inDoubt));
    if (ending == Ending::Stopped) {
        std::string text = fillPlaceholder(ProgramText("MSG_SENDSTOP"), "sent", counts.accepted);
        text = fillPlaceholder(std::move(text), "count", counts.total);
        summary = text.append(" ").append(summary);
    }
    showStatus(m_observer, summary, Log::Yes);
    if (m_result) {
        m_result->counts = counts;
        m_result->stopped = ending == Ending::Stopped;
        m_result->job = m_job;
        m_result->summary = summary;
    }
}

void MailoutJob::finish() {
    m_errors.handTo(m_account);
    if (lane().session && lane().session->isOpen())
        SmtpClose(*lane().session);
    lane().session.reset();
    m_ledger.reset();
    m_record.reset();
    WriteLog(ProgramText("MSG_SENDEXIT"));
    if (m_observer.hasMainWindow()) {
        m_observer.setMailoutControlsEnabled(true);
        m_observer.redrawMessageList();
        m_observer.setStatusParts(1);
    }
}

} // namespace

namespace {
bool isAccountIndex(int index) {
    return index >= 0 && std::size_t(index) < AccountTable.size();
}
} // namespace

void MailoutWorker(int accountIndex, MailoutObserver& observer, const MailoutOptions& options,
                   MailoutResult* result) {
    if (isAccountIndex(accountIndex))
        MailoutJob(AccountTable[std::size_t(accountIndex)], observer, options, result).run();
    clearBusy();
}

bool runMailoutWorker(int accountIndex, MailoutObserver& observer, const MailoutOptions& options,
                      MailoutResult* result) {
    setBusy();
    std::thread worker;
    try {
        worker = std::thread(MailoutWorker, accountIndex, std::ref(observer), std::cref(options),
                             result);
    } catch (const std::system_error&) {
        clearBusy();
        return false;
    }
    waitForWorker();
    worker.join();
    return true;
}

int RunMailout(MailoutObserver& observer, MailoutOptions::Start start,
               std::optional<std::string> destinations, MailoutResult* ended) {
    MailoutOptions options = mailoutOptions(programSettings());
    options.start = start;
    options.destinations = std::move(destinations);
    MailoutResult own;
    MailoutResult& result = ended != nullptr ? *ended : own;
    if (!isAccountIndex(CurrentAccount) ||
        !runMailoutWorker(CurrentAccount, observer, options, &result))
        return 0;
    Account& account = AccountTable[std::size_t(CurrentAccount)];
    if (account.ErrorText.empty())
        return 1;
    std::string status =
        fillPlaceholder(ProgramText("ERR_SENDLIST2"), "errors", std::uint64_t(account.ErrorCount));
    if (!result.summary.empty())
        status = result.summary + " " + status;
    showStatus(observer, status, Log::Yes);
    observer.showErrorsDialog(account.ErrorText, result.job);
    account.ErrorText.clear();
    return 0;
}

std::optional<JobSummary> interruptedMailout(const Account& account, int messageIndex,
                                             const std::string& recordPath) {
    if (recordPath.empty() || messageIndex < 0 ||
        std::size_t(messageIndex) >= account.Messages.size() || account.Addresses.empty() ||
        !fs::fileExists(recordPath))
        return std::nullopt;
    std::optional<MailoutRecord> record = MailoutRecord::open(recordPath);
    if (!record)
        return std::nullopt;
    return record->findInterruptedMessage(account.Name.view(),
                                          messageKey(account.Messages[std::size_t(messageIndex)]),
                                          listHash(destinationList(account.Addresses)));
}

} // namespace postvane
