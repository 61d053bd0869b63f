/*
 * Runs TLS over an already connected socket with OpenSSL. TlsClient holds the SSL_CTX with its
 * trust settings and a map from host:port to the last resumable session. TlsStream::start makes an
 * SSL object, sets the peer checks, offers a kept session and drives the handshake on the socket,
 * switched to non-blocking, polling until one deadline. OpenSSL reports new sessions through
 * onNewSession, which finds its stream through an ex_data slot and hands the session to the
 * client. After the handshake, sendAll, waitReadable and receiveSome repeat SSL_write and SSL_read
 * through pump, each inside a PipeSignalBlock; close frees the SSL but leaves the socket open.
 */
#include "platform/tls_client.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <csignal>

namespace postvane {
namespace {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // A deadline already passed gives 0, so poll returns at once instead of taking a negative
    // value as "wait forever".
    return int(std::max<long long>(0, left.count()));
}

// Waits for the socket to become ready for `events` until the deadline; false on
// time-out or a poll error.
bool waitFor(int socket, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{socket, events, 0};
        // After an EINTR the loop polls again with the time left recomputed from the deadline, so
        // an interruption does not lengthen the wait.
        const int result = ::poll(&entry, 1, millisecondsLeft(deadline));
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

bool isAddressLiteral(const std::string& host) {
    unsigned char buffer[16];
    // The 16-byte buffer is large enough for either an IPv4 or an IPv6 address.
    return ::inet_pton(AF_INET, host.c_str(), buffer) == 1 || ::inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

std::string lastErrorText() {
    // Takes the earliest queued error and discards the rest, so a later call does not report an
    // error left over from this one.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return {};
    char text[256] = {};
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// Certificate errors are sorted into the few categories the caller reports; any verify code not
// listed counts as a plain handshake failure.
TlsFailure failureOfVerifyResult(long result) {
    switch (result) {
    case X509_V_OK:
        return TlsFailure::None;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_CERT_UNTRUSTED:
        return TlsFailure::UnknownIssuer;
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return TlsFailure::Expired;
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return TlsFailure::NotYetValid;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return TlsFailure::NameMismatch;
    default:
        return TlsFailure::Handshake;
    }
}

// The checks every connection gets: the peer's certificate, its names against `host`.
bool requirePeer(SSL* ssl, const std::string& host) {
    SSL_set_verify(ssl, SSL_VERIFY_PEER, nullptr);
    X509_VERIFY_PARAM* parameters = SSL_get0_param(ssl);
    // An address literal is checked against the certificate's IP entries and is not sent as SNI; a
    // host name is sent as SNI and checked against the certificate's names.
    if (isAddressLiteral(host))
        return X509_VERIFY_PARAM_set1_ip_asc(parameters, host.c_str()) == 1;
    // A wildcard must be a whole leftmost label, such as "*.host", not part of one.
    X509_VERIFY_PARAM_set_hostflags(parameters, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    return SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 &&
           X509_VERIFY_PARAM_set1_host(parameters, host.c_str(), 0) == 1;
}

// OpenSSL writes to the socket without MSG_NOSIGNAL: while one of its calls runs,
// SIGPIPE is blocked in this thread and one it raised is taken away unseen, so a
// server that hangs up ends the send with an error instead of the program.
class PipeSignalBlock {
public:
    PipeSignalBlock() {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        // Remembers whether SIGPIPE was already pending before blocking, so the destructor takes
        // away only a signal raised inside this scope.
        m_wasPending = isPending();
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
    }
    ~PipeSignalBlock() {
        // The pending signal is taken with a zero wait before the old mask is restored, because
        // restoring it first would deliver the signal.
        if (!m_wasPending && isPending()) {
            const timespec noWait{};
            sigtimedwait(&m_pipe, nullptr, &noWait);
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    PipeSignalBlock(const PipeSignalBlock&) = delete;
    PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

private:
    static bool isPending() {
        sigset_t pending;
        sigpending(&pending);
        return sigismember(&pending, SIGPIPE) == 1;
    }
    sigset_t m_pipe;
    sigset_t m_previous;
    bool m_wasPending = false;
};

int streamIndex() {
    // One slot index for the whole process, allocated on first use; in each SSL it holds the
    // TlsStream that owns it.
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

} // namespace

std::string_view tlsFailureName(TlsFailure failure) {
    switch (failure) {
    case TlsFailure::None: return "no failure";
    case TlsFailure::Setup: return "TLS set-up failed";
    case TlsFailure::UnknownIssuer: return "unknown issuer";
    case TlsFailure::Expired: return "certificate expired";
    case TlsFailure::NotYetValid: return "certificate not yet valid";
    case TlsFailure::NameMismatch: return "name mismatch";
    case TlsFailure::Handshake: return "handshake failed";
    case TlsFailure::TimedOut: return "handshake timed out";
    }
    // Reached only by a value outside the listed enumerators.
    return "handshake failed";
}

TlsClient::TlsClient(const std::string& caFile) {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    // On any failure m_context stays null, so ready() is false and m_setupError holds the reason.
    if (context == nullptr) {
        m_setupError = lastErrorText();
        return;
    }
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    // The default paths come first and the CA file adds to them, so its certificates are trusted
    // alongside the system's.
    SSL_CTX_set_default_verify_paths(context);
    if (!caFile.empty() && SSL_CTX_load_verify_locations(context, caFile.c_str(), nullptr) != 1) {
        m_setupError = "CA file " + caFile + ": " + lastErrorText();
        SSL_CTX_free(context);
        return;
    }
    // Sessions are kept here, per host and port, not in OpenSSL's own cache.
    SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
    // With OpenSSL's own store switched off, every new client session goes to this callback.
    SSL_CTX_sess_set_new_cb(context, &TlsStream::onNewSession);
    m_context = context;
}

TlsClient::~TlsClient() {
    // The map owns one reference to each kept session, taken over in onNewSession.
    for (auto& [key, session] : m_sessions)
        SSL_SESSION_free(session);
    if (m_context != nullptr)
        SSL_CTX_free(m_context);
}

SSL_SESSION* TlsClient::sessionFor(const std::string& key) const {
    const auto found = m_sessions.find(key);
    return found == m_sessions.end() ? nullptr : found->second;
}

void TlsClient::keepSession(const std::string& key, SSL_SESSION* session) {
    // A new session for the same key replaces the old one, whose reference is freed, so each
    // host:port keeps at most one.
    SSL_SESSION*& kept = m_sessions[key];
    if (kept != nullptr)
        SSL_SESSION_free(kept);
    kept = session;
}

TlsStream::TlsStream(SSL* ssl, int socket, TlsClient& client, std::string key, int timeoutMs)
    : m_ssl(ssl), m_socket(socket), m_client(client), m_key(std::move(key)), m_timeoutMs(timeoutMs) {
    // Links the SSL back to this stream so onNewSession can find the key and the client.
    SSL_set_ex_data(m_ssl, streamIndex(), this);
}

TlsStream::~TlsStream() { close(); }

int TlsStream::onNewSession(SSL* ssl, SSL_SESSION* session) {
    auto* stream = static_cast<TlsStream*>(SSL_get_ex_data(ssl, streamIndex()));
    // A session that cannot be resumed, or one arriving for an SSL whose stream has unlinked
    // itself, returns 0 and stays with OpenSSL.
    if (stream == nullptr || !SSL_SESSION_is_resumable(session))
        return 0;
    stream->m_client.keepSession(stream->m_key, session);
    // Returning 1 tells OpenSSL that the callback keeps the reference it was given.
    return 1; // the session is ours now
}

TlsStart TlsStream::start(TcpConnection& connection, TlsClient& client, const std::string& host,
                          int port, int timeoutMs) {
    TlsStart result;
    const int socket = connection.nativeHandle();
    // An unready client or a negative socket yields no SSL object, and the result below reports
    // Setup.
    SSL* ssl = client.ready() && socket >= 0 ? SSL_new(client.m_context) : nullptr;
    if (ssl == nullptr || !requirePeer(ssl, host) || SSL_set_fd(ssl, socket) != 1) {
        result.failure = TlsFailure::Setup;
        // For an unready client the OpenSSL error queue no longer holds the reason, so the text
        // saved at construction is used.
        result.detail = client.ready() ? lastErrorText() : client.setupError();
        if (ssl != nullptr)
            SSL_free(ssl);
        return result;
    }
    ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL, 0) | O_NONBLOCK);
    // A key such as "host:443" keeps the sessions of different ports on one host apart.
    std::string key = host + ":" + std::to_string(port);
    if (SSL_SESSION* session = client.sessionFor(key))
        SSL_set_session(ssl, session);
    // The stream exists before SSL_connect, so a session issued during the handshake already finds
    // its stream; on failure the unique_ptr frees it and close.
    std::unique_ptr<TlsStream> stream(new TlsStream(ssl, socket, client, std::move(key), timeoutMs));
    // One deadline covers the whole handshake, not each wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const PipeSignalBlock noPipeSignal;
    for (;;) {
        // Clearing the queue first makes SSL_get_error and lastErrorText speak only of this call.
        ERR_clear_error();
        const int done = SSL_connect(ssl);
        if (done == 1)
            break;
        const int error = SSL_get_error(ssl, done);
        const bool retry = (error == SSL_ERROR_WANT_READ && waitFor(socket, POLLIN, deadline)) ||
                           (error == SSL_ERROR_WANT_WRITE && waitFor(socket, POLLOUT, deadline));
        if (retry)
            continue;
        // The handshake still wanted the socket, but the wait ended without it, so this is
        // reported as a time-out; a poll error lands here too.
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
            result.failure = TlsFailure::TimedOut;
        } else {
            // A failed certificate check says more than the error queue, so it is asked first;
            // with X509_V_OK the failure lay elsewhere and counts as Handshake.
            const long verified = SSL_get_verify_result(ssl);
            result.failure = failureOfVerifyResult(verified);
            result.detail = verified != X509_V_OK ? X509_verify_cert_error_string(verified) : lastErrorText();
            if (result.failure == TlsFailure::None)
                result.failure = TlsFailure::Handshake;
            if (result.detail.empty())
                result.detail = "the server ended the connection";
        }
        // Marking the stream ended makes its close skip SSL_shutdown when the unique_ptr frees it.
        stream->m_ended = true; // nothing more to say on a failed handshake
        return result;
    }
    result.stream = std::move(stream);
    return result;
}

// After an SSL call returned `result`: waits for what it needs and answers true when
// the call should be repeated; false on time-out or when the stream ended.
bool TlsStream::pump(int result, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    switch (SSL_get_error(m_ssl, result)) {
    case SSL_ERROR_WANT_READ:
        return waitFor(m_socket, POLLIN, deadline);
    case SSL_ERROR_WANT_WRITE:
        return waitFor(m_socket, POLLOUT, deadline);
    default:
        // Any other result, such as the peer's close alert or a socket error, ends the stream for
        // good.
        m_ended = true;
        return false;
    }
}

bool TlsStream::sendAll(std::string_view bytes) {
    const PipeSignalBlock noPipeSignal;
    while (!bytes.empty() && isOpen()) {
        ERR_clear_error();
        // Chunks are at most 1 << 20 = 1048576 bytes so the length fits an int. After a WANT_READ
        // or WANT_WRITE, the same buffer and length are offered again, because bytes are removed
        // only once sent. Each wait has the full time-out anew.
        const int sent = SSL_write(m_ssl, bytes.data(), int(std::min<std::size_t>(bytes.size(), 1 << 20)));
        if (sent > 0)
            bytes.remove_prefix(std::size_t(sent));
        else if (!pump(sent, m_timeoutMs))
            return false;
    }
    return bytes.empty();
}

bool TlsStream::waitReadable(int timeoutMs) {
    // Unlike sendAll, one deadline covers all the reads here.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[16384];
    const PipeSignalBlock noPipeSignal; // a read may answer the server (a key update)
    while (m_input.empty() && isOpen()) {
        ERR_clear_error();
        const int got = SSL_read(m_ssl, buffer, sizeof buffer);
        if (got > 0) {
            m_input.append(buffer, std::size_t(got));
            break;
        }
        // A record without data (a session ticket) asks for another read.
        if (!pump(got, millisecondsLeft(deadline)))
            return m_ended;
    }
    return true;
}

std::string TlsStream::receiveSome(std::size_t maximum) {
    // A time-out here ends the stream as well, so isOpen() turns false after an empty answer.
    if (m_input.empty() && !waitReadable(m_timeoutMs))
        m_ended = true;
    // What exceeds `maximum` stays buffered for the next call: with 16384 bytes waiting and a
    // maximum of 1000, 15384 remain.
    std::string bytes = m_input.substr(0, maximum);
    m_input.erase(0, bytes.size());
    return bytes;
}

// After close the SSL is gone, so the three queries give empty or false.
std::string TlsStream::protocol() const { return m_ssl ? SSL_get_version(m_ssl) : ""; }

std::string TlsStream::cipher() const { return m_ssl ? SSL_get_cipher_name(m_ssl) : ""; }

bool TlsStream::resumed() const { return m_ssl && SSL_session_reused(m_ssl) == 1; }

void TlsStream::close() {
    // Calling close again does nothing; the socket itself is never closed here.
    if (m_ssl == nullptr)
        return;
    if (!m_ended) {
        const PipeSignalBlock noPipeSignal;
        SSL_shutdown(m_ssl); // the closing alert, without waiting for the server's
    }
    // The slot is cleared before the SSL is freed, so the callback no longer reaches this stream.
    SSL_set_ex_data(m_ssl, streamIndex(), nullptr);
    SSL_free(m_ssl);
    m_ssl = nullptr;
}

} // namespace postvane
