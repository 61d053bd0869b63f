// mailout_job: a mailout - one message of an account sent to each of its
// destination addresses, one SMTP transaction per address.
//
// Order of one job: checks (name, From address, server, addresses, selected
// message) -> destinations -> message -> body -> attachments encoded once ->
// LastSent stamped -> date text -> connect + SIZE check -> for each destination
// RSET -> MAIL FROM -> RCPT TO -> DATA -> content -> "." (QUIT and a new
// connection every `messagesPerConnection` accepted messages) -> QUIT -> result
// text. Every stop goes to the end steps: the error list is handed to the
// account (ErrorText/ErrorCount), an open connection is closed without QUIT,
// "Send operation ended." is logged, the window's controls are enabled again and,
// as the very last action, BusyFlag is cleared under DataLock.
//
// Stop: the observer's stopRequested() is asked before each destination. Once it
// answers true the job sends no further transaction: RSET and QUIT go to the open
// connection, MSG_SENDSTOP (sent and destination counts) is recorded in the error
// list, and the message's LastSent is put back to its value before the job; the
// end steps follow as after any other stop.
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
//   RunMailout(observer)
//          the mailout of CurrentAccount with the program settings, from the
//          user-interface thread: runMailoutWorker, then, when errors were
//          recorded, the status text ERR_SENDLIST2 (also logged) and the errors
//          dialog; ErrorText is emptied afterwards. 0 when there were errors, else 1.
//
// The caller keeps the account (and AccountTable) unchanged while the worker runs.
#pragma once

namespace postvane {

class MailoutObserver;
struct MailoutOptions;

void MailoutWorker(int accountIndex, MailoutObserver& observer, const MailoutOptions& options);
bool runMailoutWorker(int accountIndex, MailoutObserver& observer, const MailoutOptions& options);
int RunMailout(MailoutObserver& observer);

} // namespace postvane
