/*
 * Fetches one HTTP resource over a plain TCP connection and returns its announced length, copies
 * its body into a caller's buffer, or writes it to a file. HttpTransfer carries one request from
 * address parsing through connect, request, header and body. Every wait is clipped by a Deadline,
 * so no step outlasts the per-receive, per-phase or total limit, and a stop flag can cut the
 * transfer short. HttpGet runs one transfer, and with an empty buffer it stops after the header.
 * DownloadToFile runs two: the first learns the size, and the second fills a buffer of that size
 * under what is left of the overall limit. The file is written only when the second answer
 * announces the same length and arrives whole.
 */
#include "http_client.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "update/http_address.h"

namespace postvane {
namespace {

using Clock = std::chrono::steady_clock;

// A point in time after which waiting is over; a zero budget never runs out.
class Deadline {
public:
    // Any budget of zero or less means unlimited. m_end is still computed but never consulted
    // then.
    explicit Deadline(int budgetMs)
        : m_unlimited(budgetMs <= 0), m_end(Clock::now() + std::chrono::milliseconds(budgetMs)) {}
    // The wait allowed now: at most `waitMs`, never past the deadline.
    int clamp(int waitMs) const {
        if (m_unlimited)
            return waitMs;
        // For example, with 300 ms left a 5000 ms wait becomes 300. Once time has run out every
        // wait becomes 0, which the callers treat as a timeout.
        return static_cast<int>(std::clamp<long long>(left(), 0, waitMs));
    }
    // Milliseconds left (at least 1 while time remains, 0 once it ran out); only
    // for a limited deadline.
    int left() const {
        const auto rest =
            std::chrono::duration_cast<std::chrono::milliseconds>(m_end - Clock::now()).count();
        return rest <= 0 ? 0 : static_cast<int>(std::max<long long>(rest, 1));
    }
    bool unlimited() const { return m_unlimited; }

private:
    bool m_unlimited;
    Clock::time_point m_end;
};

enum class PieceState { Data, Closed, TimedOut };

struct Piece {
    PieceState state;
    std::string bytes;
};

bool stopped(const std::atomic<bool>* stop) {
    // A null flag means the caller cannot cancel.
    return stop != nullptr && stop->load();
}

// Waits at most `waitMs` for the next piece, looking at `stop` meanwhile.
Piece receivePiece(TcpConnection& connection, int waitMs, const std::atomic<bool>* stop) {
    for (;;) {
        if (waitMs <= 0 || stopped(stop))
            return {PieceState::TimedOut, {}};
        // With a stop flag, the wait is split into slices of kHttpStopCheckMs so a cancel is
        // noticed between slices. Without a flag, the whole wait is one call.
        const int slice = stop != nullptr ? std::min(waitMs, kHttpStopCheckMs) : waitMs;
        if (connection.waitReadable(slice))
            break;
        waitMs -= slice;
    }
    std::string bytes = connection.receiveSome(kHttpReceivePiece);
    // An empty read is taken as the peer having closed. A stop or a spent wait budget is reported
    // as TimedOut, never as Closed.
    if (bytes.empty())
        return {PieceState::Closed, {}};
    return {PieceState::Data, std::move(bytes)};
}

struct HttpAnswer {
    std::int64_t contentLength = 0; // as announced; 0 when none or unusable
    std::int64_t copied = 0;        // the call's result
};

class HttpTransfer {
public:
    // m_total starts counting here, so the connect, the request, the header and the body all draw
    // on one overall budget.
    HttpTransfer(std::string_view address, const HttpTimeouts& timeouts)
        : m_address(address), m_timeouts(timeouts), m_total(timeouts.totalMs) {}

    HttpAnswer run(std::string_view clientName, const HttpProgress& progress,
                   std::span<char> buffer) {
        const std::optional<HttpAddress> parsed = parseHttpAddress(m_address);
        if (!parsed)
            return {};
        const int connectMs = m_total.clamp(m_timeouts.connectMs);
        // Zero means the total budget is spent or the connect limit itself is zero. No connection
        // is tried in either case.
        if (connectMs <= 0)
            return {};
        std::optional<TcpConnection> connection =
            TcpConnection::open(parsed->host, parsed->port, connectMs);
        if (!connection)
            return {};
        std::string localAddress = connection->localIpv4();
        // The local address goes into the request. When the connection cannot tell it, the
        // loopback text is used instead.
        if (localAddress.empty())
            localAddress = "127.0.0.1";
        if (!connection->sendAll(buildHttpRequest(clientName, *parsed, localAddress)))
            return {};
        std::optional<std::string> bodyStart = readHeader(*connection);
        if (!bodyStart)
            return {};
        HttpAnswer answer;
        const std::int64_t length = httpContentLength(m_header);
        // A missing, unusable or oversized length ends the call with contentLength 0, so the
        // caller sees 0 either way.
        if (length == kHttpLengthTooLarge || length <= 0)
            return answer;
        answer.contentLength = length;
        // An empty buffer stops after the header, and HttpGet then returns only the announced
        // length.
        if (!buffer.empty())
            answer.copied = readBody(*connection, *bodyStart, length, progress, buffer);
        return answer;
    }

private:
    int waitBudget(const Deadline& phase) const {
        // Takes the tightest of three limits. For example, receiveMs 10000 with 2000 ms left in
        // the phase and 500 ms left overall gives a wait of 500.
        return m_total.clamp(phase.clamp(m_timeouts.receiveMs));
    }

    // Collects pieces until CR LF CR LF; m_header ends there, the result holds the
    // bytes that followed in the same piece.
    std::optional<std::string> readHeader(TcpConnection& connection) {
        const Deadline headerDeadline(m_timeouts.headerMs);
        for (;;) {
            // The search restarts 3 bytes before the old end, so a CR LF CR LF split across two
            // pieces (say "\r\n\r" then "\n") is still found without rescanning the whole header.
            const std::size_t searchFrom = m_header.size() < 3 ? 0 : m_header.size() - 3;
            Piece piece = receivePiece(connection, waitBudget(headerDeadline), m_timeouts.stop);
            if (piece.state != PieceState::Data)
                return std::nullopt;
            m_header += piece.bytes;
            const std::size_t end = findHeaderEnd(std::string_view(m_header).substr(searchFrom));
            if (end != std::string_view::npos) {
                // end is relative to searchFrom, hence the sum. The bytes after the cut are the
                // start of the body.
                std::string rest = m_header.substr(searchFrom + end);
                m_header.resize(searchFrom + end);
                return rest;
            }
            // Checked only after a piece that lacks the end, so a single large piece that does
            // contain the end is still accepted.
            if (m_header.size() > kMaxHttpHeaderBytes)
                return std::nullopt;
        }
    }

    std::int64_t readBody(TcpConnection& connection, std::string_view start, std::int64_t length,
                          const HttpProgress& progress, std::span<char> buffer) {
        std::int64_t received = 0;
        // Copies what fits into the buffer but counts every byte, so received can exceed the
        // buffer and the comparison with length stays exact.
        auto keep = [&](std::string_view bytes) {
            if (received < std::int64_t(buffer.size())) {
                const std::size_t room = buffer.size() - std::size_t(received);
                std::memcpy(buffer.data() + received, bytes.data(), std::min(room, bytes.size()));
            }
            received += std::int64_t(bytes.size());
        };
        keep(start);
        std::int64_t receivedAfterHeader = 0;
        // The body has no phase limit of its own. Each wait is bound only by receiveMs and the
        // total budget.
        const Deadline unlimited(0);
        // The loop ends when the peer closes, on a timeout or a refused progress call (both give
        // 0), or once more bytes than announced have arrived.
        while (received <= length) {
            Piece piece = receivePiece(connection, waitBudget(unlimited), m_timeouts.stop);
            if (piece.state == PieceState::TimedOut)
                return 0;
            if (piece.state == PieceState::Closed)
                break;
            keep(piece.bytes);
            receivedAfterHeader += std::int64_t(piece.bytes.size());
            // The progress call gets the bytes of the pieces read after the header, leaving out
            // body bytes that came with the header, and the buffer size as the total. Returning
            // false aborts with 0.
            if (progress && !progress(m_address, receivedAfterHeader, std::int64_t(buffer.size())))
                return 0;
        }
        // Only an exact match counts: a short or overlong body gives 0.
        if (received != length)
            return 0;
        // For example, a length of 1000 and a 400-byte buffer copy the first 400 bytes and return
        // 400 once all 1000 have arrived.
        return std::min<std::int64_t>(length, std::int64_t(buffer.size()));
    }

    std::string_view m_address;
    const HttpTimeouts& m_timeouts;
    Deadline m_total;
    std::string m_header;
};

bool writeWholeFile(const std::string& path, std::span<const char> bytes) {
    // O_CLOEXEC keeps the descriptor out of programs started later.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    // The mode given to open applies only to a newly created file, so fchmod also sets 0600 on a
    // file that already existed.
    bool ok = ::fchmod(descriptor, 0600) == 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        // Interrupted writes are retried. A write of 0 bytes counts as failure, so the loop cannot
        // spin.
        if (written < 0 && errno == EINTR)
            continue;
        ok = written > 0;
        if (ok)
            done += std::size_t(written);
    }
    // A failed close also fails the call, and any failure removes the partly written file.
    ok = ::close(descriptor) == 0 && ok;
    if (!ok)
        ::unlink(path.c_str());
    return ok;
}

} // namespace

std::int64_t HttpGet(std::string_view clientName, std::string_view address,
                     const HttpProgress& progress, std::span<char> buffer,
                     const HttpTimeouts& timeouts) {
    const HttpAnswer answer = HttpTransfer(address, timeouts).run(clientName, progress, buffer);
    // With an empty buffer the result is the announced length, otherwise the number of bytes
    // copied. Every failure gives 0.
    return buffer.empty() ? answer.contentLength : answer.copied;
}

std::int64_t DownloadToFile(std::string_view clientName, std::string_view address,
                            const std::string& filePath, const HttpProgress& progress,
                            const HttpTimeouts& timeouts, std::int64_t maxBytes) {
    if (filePath.empty())
        return 0;
    const Deadline whole(timeouts.totalMs);
    // The time limits of the next request: the whole call's limit, as far as left.
    const auto nextTimeouts = [&]() -> std::optional<HttpTimeouts> {
        HttpTimeouts next = timeouts;
        if (!whole.unlimited() && (next.totalMs = whole.left()) == 0)
            return std::nullopt;
        return next;
    };
    std::optional<HttpTimeouts> limits = nextTimeouts();
    // The first request passes no buffer, so it only learns the size.
    const std::int64_t size = limits ? HttpGet(clientName, address, {}, {}, *limits) : 0;
    // A size over maxBytes is refused before any memory is taken, and the call also stops when
    // time ran out between the two requests.
    if (size <= 0 || size > maxBytes || !(limits = nextTimeouts()))
        return 0;
    // nothrow, so a size too large to allocate gives 0 instead of an exception. The trailing ()
    // zero-fills the buffer.
    const std::unique_ptr<char[]> buffer(new (std::nothrow) char[std::size_t(size)]());
    if (!buffer)
        return 0;
    const std::span<char> body(buffer.get(), std::size_t(size));
    // The second answer must announce the same length, or a changed file would
    // be written cut to the first size and reported as complete.
    const HttpAnswer answer = HttpTransfer(address, *limits).run(clientName, progress, body);
    if (answer.copied <= 0 || answer.contentLength != size)
        return 0;
    // The file is written only after the whole body has arrived, so a failed transfer never
    // creates it.
    if (!writeWholeFile(filePath, body))
        return 0;
    return size;
}

} // namespace postvane
