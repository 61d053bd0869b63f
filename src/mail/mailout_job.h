// mailout_job: a mailout - one message of an account sent to each of its
// destination addresses, one SMTP transaction per address.
//
// Order of one job: checks (name, From address, server, addresses, selected
// message) -> destinations -> message -> body -> attachments encoded once ->
// LastSent stamped -> date text -> connect + SIZE check -> for each destination
// RSET -> MAIL FROM -> RCPT TO -> DATA -> content -> "." (QUIT and a new
// connection every `messagesPerConnection` accepted messages) -> QUIT -> result
// text. A server that offers PIPELINING gets MAIL FROM, RCPT TO and DATA in one
// write (smtp_envelope), with RSET in front only after a failed transaction, and
// addresses that cannot be sent are refused before anything goes out for them. Every stop goes to the end steps: the error list is handed to the
// account (ErrorText/ErrorCount), an open connection is closed without QUIT,
// "Send operation ended." is logged, the window's controls are enabled again and,
// as the very last action, BusyFlag is cleared under DataLock.
//
// Stop: the observer's stopRequested() is asked before each destination and during
// every wait. Once it answers true the job sends no further transaction: RSET and
// QUIT go to the open connection; the stop is reported (MSG_SENDSTOP with the
// counts), not recorded as an error; the message's LastSent is put back to its
// value before the job; the end steps follow.
//
// The record (mailout_record.h, when options.recordPath is set and the mailout is
// not a test): the job's recipients get one row each. A job of the same account,
// message content and destination list that was interrupted is resumed unless
// options.start says Fresh: accepted and failed recipients are skipped, in-doubt
// ones are sent first. Each recipient is committed as in doubt before its final
// "." and its outcome once its reply was read. A record that cannot be written
// ends the job (ERR_RECORDWRITE); one that cannot be opened is logged and the job
// runs without it.
//
// Personal messages (mailout_merge.h): placeholders in the subject, body, custom
// header values or unsubscribe URL are filled in per recipient from the fields of
// options.fields for the account's name; a placeholder naming no field ends the
// job before any connection (ERR_SENDFIELD). Each recipient's body is then
// composed (and DKIM-hashed) for that recipient; attachments are encoded once.
//
// Several connections (options.connections > 1): the recipients are spread over that
// many SMTP sessions, each on a thread of its own taking the next recipient as it
// becomes free. The error list, the record, the counts, the progress and the pace
// are shared under one lock; the per-connection limit counts each connection's
// own messages; Stop ends every session with RSET and QUIT; an error that ends the
// job on one connection ends the others politely. Each log line of a connection
// starts with its number ("[2] "). A further connection the server refuses is
// logged and leaves the job with fewer connections.
//
// Pacing (options.maxPerHour > 0): message starts are spread evenly over the hour
// (mailout_pace.h); during the wait the status bar shows the rate and the expected
// end, Stop is looked for, and a connection that would idle longer than 30 s is
// ended first.
//
// Temporary failures (with options.retryDelays not empty): a 4xx reply to RSET,
// MAIL, RCPT, DATA or "." defers the recipient; it is tried again after
// retryDelays[0], then [1] ... seconds (deferred ones whose time has come go before
// the next of the list; at the end the job waits, counting down in the status bar,
// with the connection closed). A 4xx after the last delay makes it failed. A 421,
// a closed connection or a missing reply drops the connection: after each delay in
// turn the job connects again (the recipient whose "." went unanswered is sent
// again first) and ends with ERR_SENDCONN1 when no try succeeds.
//
// Every job that reached its recipients ends with MSG_SENDSUMMARY ("N of M sent, F
// failed, D deferred", counting earlier runs of a resumed job), shown and logged,
// and hands the counts to `result` when given.
//
//   MailoutWorker(accountIndex, observer, options)
//          the job, on the calling thread (the worker). Reads and resets the
//          account's TestPending (1: a test mailout to TestAddress only); writes
//          ErrorText, ErrorCount and the sent message's LastSent. Errors are
//          recorded in the error list and the log; a per-message error lets the
//          job go on with the next address only when options.ignoreErrors is set
//          and the connection is still usable.
//   runMailoutWorker(accountIndex, observer, options)
//          sets BusyFlag, runs MailoutWorker on a new thread, waits with the
//          waiting operation (no popup; the GUI's event hook keeps running) and
//          joins the thread. False (BusyFlag cleared again) when no thread could
//          be started.
//   RunMailout(observer, start, destinations)
//          the mailout of CurrentAccount with the program settings, from the
//          user-interface thread: runMailoutWorker (resuming or starting afresh as
//          `start` says; `destinations`, when given, in place of the account's
//          list), then, when errors were recorded, the status text (the
//          job's summary and ERR_SENDLIST2, also logged) and the errors dialog;
//          ErrorText is emptied afterwards. 0 when there were errors, else 1.
//          The job's counts and summary go to `result` when given (an empty
//          summary: the job ended before it reached its recipients).
//   interruptedMailout(account, messageIndex, recordPath)
//          the interrupted job a mailout of that message to the account's list
//          would resume (the question before a mailout offers it); nullopt when
//          there is none or no record
//
// The caller keeps the account (and AccountTable) unchanged while the worker runs.
#pragma once

#include "mail/mailout_options.h"
#include "mail/mailout_record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace postvane {

struct Account;
class MailoutObserver;

// How a job ended, for the one who started it.
struct MailoutResult {
    RecipientCounts counts;
    bool stopped = false;
    std::int64_t job = 0; // its record (0: none)
    std::string summary;  // the MSG_SENDSUMMARY text shown at the end
};

void MailoutWorker(int accountIndex, MailoutObserver& observer, const MailoutOptions& options,
                   MailoutResult* result = nullptr);
bool runMailoutWorker(int accountIndex, MailoutObserver& observer, const MailoutOptions& options,
                      MailoutResult* result = nullptr);
int RunMailout(MailoutObserver& observer,
               MailoutOptions::Start start = MailoutOptions::Start::Resume,
               std::optional<std::string> destinations = std::nullopt,
               MailoutResult* result = nullptr);
std::optional<JobSummary> interruptedMailout(const Account& account, int messageIndex,
                                             const std::string& recordPath);

} // namespace postvane
