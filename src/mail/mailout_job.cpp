#include "mail/mailout_job.h"

#include "data/account.h"
#include "data/account_table.h"
#include "data/busy_flag.h"
#include "data/settings.h"
#include "data/text_list.h"
#include "lang/program_text.h"
#include "mail/dkim_signer.h"
#include "mail/envelope_address.h"
#include "mail/inet_text.h"
#include "mail/log_file.h"
#include "mail/mailout_destinations.h"
#include "mail/mailout_errors.h"
#include "mail/mailout_message.h"
#include "mail/mailout_observer.h"
#include "mail/mailout_options.h"
#include "mail/mailout_text.h"
#include "mail/mime_attachment.h"
#include "mail/mime_content.h"
#include "mail/mime_date.h"
#include "mail/mime_encoding.h"
#include "mail/smtp_reply.h"
#include "mail/smtp_session.h"
#include "platform/file_system.h"

#include <algorithm>
#include <cctype>
#include <charconv>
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

class MailoutJob {
public:
    MailoutJob(Account& account, MailoutObserver& observer, const MailoutOptions& options)
        : m_account(account), m_observer(observer), m_options(options) {}

    void run();

private:
    enum class Outcome { Accepted, Failed };

    bool prepare();
    bool checkAccount();
    bool chooseMessage();
    bool encodeAttachments();
    bool checkMailing();
    const MessageBody& bodyFor(bool eightBitMime);
    bool connect();
    bool sendToAll();
    Outcome sendTo(std::size_t number, const std::string& address);
    Outcome fail(std::string text);
    bool goesOnAfterError() const;
    bool stopOnRequest();
    std::string command(std::string_view line);
    void sendContent(const std::string& address);
    void countProgress(std::string_view line, ContentSection section);
    void finish();

    Account& m_account;
    MailoutObserver& m_observer;
    const MailoutOptions& m_options;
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
    const MessageBody* m_body = nullptr;    // the form the current connection takes
    std::optional<DkimKey> m_dkimKey;
    std::string m_dateText;
    std::optional<SmtpSession> m_session;
    // Shared by the job's connections: trust and the TLS sessions kept for resumption.
    std::shared_ptr<TlsClient> m_tls;
    bool m_replyMissing = false;
    std::size_t m_sent = 0;
    std::uint64_t m_progressTotal = 0;
    std::uint64_t m_progressSum = 0;
    std::uint64_t m_bodyLines = 0; // of the message being sent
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
    if (prepare() && connect() && sendToAll())
        showStatus(m_observer,
                   fillPlaceholder(fillPlaceholder(ProgramText("MSG_SENDRESULT"), "sent",
                                                   std::uint64_t(m_sent)),
                                   "count", std::uint64_t(m_destinationCount)),
                   Log::Yes);
    finish();
}

bool MailoutJob::prepare() {
    if (!checkAccount())
        return false;
    m_destinationText =
        m_test ? m_account.TestAddress.view() : std::string_view(m_account.Addresses);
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
    if (!encodeAttachments() || !checkMailing())
        return false;
    m_previousLastSent = m_message->LastSent;
    m_message->LastSent = currentUtcTime();
    m_dateText = makeDateText();
    m_progressTotal = m_destinationCount * bodyFor(false).text.size();
    if (m_options.ignoreErrors)
        WriteLog(ProgramText("MSG_SENDERRS"));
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
    else if (!m_test && m_account.Addresses.empty())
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
    const std::string& attachments = m_message->Attachments;
    if (attachments.empty())
        return true;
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
        m_attachmentParts.push_back(std::move(part));
    }
    return true;
}

// A domain or selector of DKIM: letters, digits, hyphens, underscores and dots.
bool isDkimName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.back() == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char character) {
        return std::isalnum(static_cast<unsigned char>(character)) || character == '-' ||
               character == '.' || character == '_';
    });
}

// The unsubscribe and DKIM settings, checked before any connection; the key is
// read once for the whole job.
bool MailoutJob::checkMailing() {
    const MailingOptions& mailing = m_account.Mailing;
    std::string error;
    if (!mailing.UnsubscribeUrl.empty() && !isUnsubscribeUrl(mailing.UnsubscribeUrl))
        error = fillPlaceholder(ProgramText("ERR_SENDUNSUBURL"), "url", mailing.UnsubscribeUrl);
    else if (!mailing.UnsubscribeMail.empty() && !IsValidEmailAddress(mailing.UnsubscribeMail))
        error = fillPlaceholder(ProgramText("ERR_SENDUNSUBMAIL"), "addr", mailing.UnsubscribeMail);
    else if (mailing.DkimDomain.empty() && mailing.DkimSelector.empty() &&
             mailing.DkimKeyPath.empty())
        error.clear();
    else if (!isDkimName(mailing.DkimDomain) || !isDkimName(mailing.DkimSelector) ||
             mailing.DkimKeyPath.empty())
        error = ProgramText("ERR_SENDDKIM");
    else {
        DkimKeyProblem problem = DkimKeyProblem::None;
        m_dkimKey = DkimKey::load(mailing.DkimKeyPath, problem);
        const char* key = problem == DkimKeyProblem::Unreadable ? "ERR_SENDDKIMREAD"
                          : problem == DkimKeyProblem::NotAKey  ? "ERR_SENDDKIMKEY"
                          : problem == DkimKeyProblem::TooWeak  ? "ERR_SENDDKIMWEAK"
                          : problem == DkimKeyProblem::Unsupported ? "ERR_SENDDKIMTYPE"
                                                                   : nullptr;
        if (key != nullptr)
            error = fillPlaceholder(ProgramText(key), "file", mailing.DkimKeyPath);
    }
    m_errors.record(error, ErrorMode::Replace);
    return error.empty();
}

// The body in the form a server with or without 8BITMIME takes, made once.
const MessageBody& MailoutJob::bodyFor(bool eightBitMime) {
    std::optional<MessageBody>& body = m_bodies[eightBitMime ? 1 : 0];
    if (!body) {
        body = composeBody(*m_message, m_options.tagText, m_attachmentParts, eightBitMime);
        if (m_dkimKey)
            m_bodyHashes[eightBitMime ? 1 : 0] = dkimBodyHash(body->text);
    }
    return *body;
}

bool MailoutJob::connect() {
    const SmtpLogin login{m_account.UserName.view(), m_account.Password.view(), m_account.Auth};
    if (!m_tls)
        m_tls = std::make_shared<TlsClient>(m_options.caFile);
    SmtpTransport transport{m_account.Secure, m_tls, {}};
    m_session = SmtpConnect(m_account.Server.view(), m_options.computerName, login, SmtpLog::On,
                            transport);
    if (!m_session) {
        std::string text =
            fillPlaceholder(ProgramText("ERR_SENDCONN1"), "server", m_account.Server.view());
        if (!transport.failure.empty())
            text += " " + transport.failure;
        m_errors.record(text, ErrorMode::Replace);
        return false;
    }
    m_body = &bodyFor(smtpOffers(m_session->capabilities(), "8BITMIME"));
    const std::uint64_t limit = announcedSizeLimit(m_session->capabilities());
    if (limit > 0 && limit < m_body->text.size()) {
        m_errors.record(fillPlaceholder(ProgramText("ERR_SENDSIZE"), "maxsize", sizeText(limit)),
                        ErrorMode::Replace);
        return false;
    }
    return true;
}

// The destinations from the first one on; a QUIT at the per-connection limit is
// followed by a new connection. True when the closing QUIT succeeded.
bool MailoutJob::sendToAll() {
    const std::uint32_t limit = m_options.messagesPerConnection;
    DestinationCursor destinations(m_destinationText);
    while (destinations.position() <= m_destinationCount) {
        if (m_observer.stopRequested())
            return stopOnRequest();
        const std::size_t number = destinations.position();
        const std::string address = destinations.next();
        if (sendTo(number, address) == Outcome::Failed) {
            if (!goesOnAfterError())
                return false;
            continue;
        }
        ++m_sent;
        if (limit == 0 || number >= m_destinationCount || number % limit != 0)
            continue;
        if (SmtpQuit(*m_session, SmtpLog::On)) {
            m_session.reset();
            if (m_observer.stopRequested())
                return stopOnRequest();
            if (!connect())
                return false;
            continue;
        }
        fail(ProgramText("ERR_SENDCONN2"));
        if (!goesOnAfterError())
            return false;
    }
    showProgress(m_observer, 100);
    if (!SmtpQuit(*m_session, SmtpLog::On)) {
        m_errors.record(ProgramText("ERR_SENDCONN2"), ErrorMode::Append);
        return false;
    }
    m_session.reset();
    return true;
}

MailoutJob::Outcome MailoutJob::sendTo(std::size_t number, const std::string& address) {
    std::string status = fillPlaceholder(m_texts.sending, "addr", address);
    status = fillPlaceholder(std::move(status), "msg", std::uint64_t(number));
    showStatus(m_observer,
               fillPlaceholder(std::move(status), "count", std::uint64_t(m_destinationCount)),
               Log::Yes);
    std::string reply = command("RSET");
    if (!SmtpReplyOk(reply, 200))
        return fail(withResponse("ERR_SENDRSET", reply));
    // International addresses: as typed over SMTPUTF8, else with A-label domains.
    const bool smtpUtf8 = smtpOffers(m_session->capabilities(), "SMTPUTF8");
    const EnvelopeAddress from = envelopeAddress(m_account.FromAddr.view(), smtpUtf8);
    if (from.problem != EnvelopeProblem::None)
        return fail(envelopeProblemText(from.problem, m_account.FromAddr.view()));
    const EnvelopeAddress to = envelopeAddress(address, smtpUtf8);
    const bool international =
        !isAsciiAddress(m_account.FromAddr.view()) || !isAsciiAddress(address);
    reply = command(joined({"MAIL FROM:<", from.text, ">",
                            m_body->eightBit ? " BODY=8BITMIME" : "",
                            smtpUtf8 && international ? " SMTPUTF8" : ""}));
    if (!SmtpReplyOk(reply, 200))
        return fail(withResponse("ERR_SENDFROM", reply));
    if (!IsValidEmailAddress(address))
        return fail(fillPlaceholder(ProgramText("ERR_SENDRCPT1"), "addr", address));
    if (to.problem != EnvelopeProblem::None)
        return fail(envelopeProblemText(to.problem, address));
    reply = command(joined({"RCPT TO:<", to.text, ">"}));
    if (!SmtpReplyOk(reply, 200))
        return fail(withResponse("ERR_SENDRCPT2", reply));
    reply = command("DATA");
    if (!SmtpReplyOk(reply, 300))
        return fail(withResponse("ERR_SENDDATA", reply));
    sendContent(to.text);
    WriteLog(m_texts.finishing);
    reply = command(".");
    if (!SmtpReplyOk(reply, 200))
        return fail(withResponse("ERR_SENDEND", reply));
    return Outcome::Accepted;
}

// The user's stop, between two transactions: the server is told to forget any
// half-begun transaction and the session ends politely; the message counts as
// not sent, so its last-sent time goes back to what it was. Always false: the
// job does not show its result text.
bool MailoutJob::stopOnRequest() {
    if (m_session && m_session->isOpen()) {
        command("RSET");
        if (!m_replyMissing && SmtpQuit(*m_session, SmtpLog::On))
            m_session.reset();
    }
    m_message->LastSent = m_previousLastSent;
    std::string text = fillPlaceholder(ProgramText("MSG_SENDSTOP"), "sent", std::uint64_t(m_sent));
    m_errors.record(fillPlaceholder(std::move(text), "count", std::uint64_t(m_destinationCount)),
                    ErrorMode::Append);
    return false;
}

MailoutJob::Outcome MailoutJob::fail(std::string text) {
    m_errors.record(text, ErrorMode::Append);
    return Outcome::Failed;
}

// With "IgnoreErr" the job goes on only over a connection that can still carry
// a transaction: a closed connection or a reply that never came (the next reply
// would belong to the wrong command) ends it.
bool MailoutJob::goesOnAfterError() const {
    return m_options.ignoreErrors && m_session && m_session->isOpen() && !m_replyMissing;
}

std::string MailoutJob::command(std::string_view line) {
    std::string reply = SmtpCommand(*m_session, line, SmtpLog::Off);
    m_replyMissing = !m_session->isOpen() || reply == m_texts.noResponse;
    return reply;
}

void MailoutJob::sendContent(const std::string& address) {
    const std::string messageId = makeMessageId(m_account.FromAddr.view());
    std::vector<std::string> header = composeHeader(
        HeaderInput{m_account, *m_message, address, m_dateText, messageId, *m_body});
    if (m_dkimKey) {
        const MailingOptions& mailing = m_account.Mailing;
        std::string signature = dkimSignatureField(
            *m_dkimKey, mailing.DkimDomain, mailing.DkimSelector, header,
            m_bodyHashes[m_bodies[1] && m_body == &*m_bodies[1] ? 1 : 0], std::time(nullptr));
        if (!signature.empty())
            header.insert(header.begin(), std::move(signature));
    }
    if (!m_observer.hasMainWindow()) {
        postvane::sendContent(*m_session, header, m_body->text, SmtpLog::Off);
        return;
    }
    m_bodyLines = 0;
    postvane::sendContent(
        *m_session, header, m_body->text, SmtpLog::Off,
        [this](std::string_view line, ContentSection section) { countProgress(line, section); });
}

// The indicator moves once across the whole job: every body line counts with its
// line break, and the bar is redrawn every 10th line.
void MailoutJob::countProgress(std::string_view line, ContentSection section) {
    if (section != ContentSection::Body)
        return;
    m_progressSum += line.size() + 2;
    if (++m_bodyLines % 10 != 0 || m_progressTotal == 0)
        return;
    const double percent = double(m_progressSum) * 100.0 / double(m_progressTotal);
    showProgress(m_observer, int(std::min(100.0, percent + 0.5)));
}

void MailoutJob::finish() {
    m_errors.handTo(m_account);
    if (m_session && m_session->isOpen())
        SmtpClose(*m_session);
    m_session.reset();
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

void MailoutWorker(int accountIndex, MailoutObserver& observer, const MailoutOptions& options) {
    if (isAccountIndex(accountIndex))
        MailoutJob(AccountTable[std::size_t(accountIndex)], observer, options).run();
    clearBusy();
}

bool runMailoutWorker(int accountIndex, MailoutObserver& observer, const MailoutOptions& options) {
    setBusy();
    std::thread worker;
    try {
        worker = std::thread(MailoutWorker, accountIndex, std::ref(observer), std::cref(options));
    } catch (const std::system_error&) {
        clearBusy();
        return false;
    }
    waitForWorker();
    worker.join();
    return true;
}

int RunMailout(MailoutObserver& observer) {
    const MailoutOptions options = mailoutOptions(programSettings());
    if (!isAccountIndex(CurrentAccount) || !runMailoutWorker(CurrentAccount, observer, options))
        return 0;
    Account& account = AccountTable[std::size_t(CurrentAccount)];
    if (account.ErrorText.empty())
        return 1;
    showStatus(
        observer,
        fillPlaceholder(ProgramText("ERR_SENDLIST2"), "errors", std::uint64_t(account.ErrorCount)),
        Log::Yes);
    observer.showErrorsDialog(account.ErrorText);
    account.ErrorText.clear();
    return 0;
}

} // namespace postvane
