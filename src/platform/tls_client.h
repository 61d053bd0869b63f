// tls_client: TLS (1.2 or newer, OpenSSL) over an open TcpConnection, with the
// server's certificate checked against the system trust store and the host name.
//
//   TlsClient(caFile)    the trust and session store shared by the connections of one
//                        job: the system's trust store (SSL_CERT_FILE / SSL_CERT_DIR
//                        honoured) plus, when caFile is not empty, the certificates of
//                        that PEM file. There is no way to switch the checks off.
//     ready()            false when the TLS library or the CA file could not be set up;
//                        setupError() then says why
//   TlsFailure           why a handshake failed; tlsFailureName() gives a short English
//                        name for the log ("unknown issuer", "expired", ...)
//   TlsStream::start(connection, client, host, timeoutMs)
//                        runs the handshake on the connection's socket within the
//                        time-out, sending `host` as SNI (not for an address literal)
//                        and checking the certificate's names against it. A session
//                        the client kept for the same host and port is offered for
//                        resumption; sessions the server hands out are kept. On
//                        failure the result holds the reason and a detail text.
//   TlsStream            the encrypted byte stream once the handshake is done:
//     sendAll(bytes)     false when the peer is gone or nothing could be sent for the
//                        time-out
//     waitReadable(ms)   true when decrypted data (or the end of the stream) is waiting
//     receiveSome(max)   decrypted data, at most `max` bytes, waiting up to the time-out
//                        for some; "" at the end of the stream, on an error or time-out
//                        (then isOpen() turns false)
//     protocol(), cipher(), resumed()
//                        the negotiated version ("TLSv1.3"), cipher suite, and whether
//                        an earlier session was resumed
//     close()            sends the closing alert without waiting; the socket itself
//                        stays with its TcpConnection
// One thread at a time per stream; a TlsClient may be shared by the streams of one
// thread. TlsClient outlives its streams.
#pragma once

#include "platform/tcp_client.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;
typedef struct ssl_session_st SSL_SESSION;

namespace postvane {

enum class TlsFailure { None, Setup, UnknownIssuer, Expired, NotYetValid, NameMismatch, Handshake, TimedOut };

std::string_view tlsFailureName(TlsFailure failure);

class TlsClient {
public:
    explicit TlsClient(const std::string& caFile = {});
    ~TlsClient();
    TlsClient(const TlsClient&) = delete;
    TlsClient& operator=(const TlsClient&) = delete;

    bool ready() const { return m_context != nullptr; }
    const std::string& setupError() const { return m_setupError; }

private:
    friend class TlsStream;
    SSL_SESSION* sessionFor(const std::string& key) const;
    void keepSession(const std::string& key, SSL_SESSION* session);

    SSL_CTX* m_context = nullptr;
    std::string m_setupError;
    std::map<std::string, SSL_SESSION*> m_sessions;
};

class TlsStream;

struct TlsStart {
    std::unique_ptr<TlsStream> stream; // null on failure
    TlsFailure failure = TlsFailure::None;
    std::string detail; // OpenSSL's words for the failure
};

class TlsStream {
public:
    static TlsStart start(TcpConnection& connection, TlsClient& client, const std::string& host,
                          int port, int timeoutMs);
    ~TlsStream();
    TlsStream(const TlsStream&) = delete;
    TlsStream& operator=(const TlsStream&) = delete;

    [[nodiscard]] bool sendAll(std::string_view bytes);
    bool waitReadable(int timeoutMs);
    std::string receiveSome(std::size_t maximum = 65536);
    bool isOpen() const { return m_ssl != nullptr && !m_ended; }
    std::string protocol() const;
    std::string cipher() const;
    bool resumed() const;
    void close();

private:
    friend class TlsClient; // installs onNewSession
    TlsStream(SSL* ssl, int socket, TlsClient& client, std::string key, int timeoutMs);
    static int onNewSession(SSL* ssl, SSL_SESSION* session);
    bool pump(int result, int timeoutMs);

    SSL* m_ssl;
    int m_socket;
    TlsClient& m_client;
    std::string m_key; // host:port the sessions are kept under
    int m_timeoutMs;
    std::string m_input; // decrypted, not yet taken
    bool m_ended = false;
};

} // namespace postvane
