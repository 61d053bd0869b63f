// http_client: a minimal HTTP/1.0 download client over one TCP connection.
//
// Each call opens its own connection, sends one GET (http_message), reads the
// answer and closes; calls share no state and may run on any thread.
//
//   HttpGet(clientName, address, progress, buffer, timeouts) -> count
//       empty buffer ("size only"): the Content-Length of a 2xx answer, read as
//         soon as the header is complete; 0 otherwise.
//       with a buffer: the body is accepted only when the server closes after
//         exactly Content-Length bytes; then min(buffer size, Content-Length) bytes
//         are copied and that count is returned. 0 on every failure: bad address,
//         no connection, time-out, header not ended by CR LF CR LF, status not
//         2xx, no "Content-Length: " line, body shorter or longer, progress said
//         stop. An answer that cannot succeed is not read past its header.
//       progress (may be empty) is called after each non-empty piece received
//         after the header piece, with the address, the body bytes received in
//         those pieces, and the buffer size; false stops the transfer (result 0).
//   DownloadToFile(clientName, address, filePath, progress, timeouts, maxBytes) -> bytes
//       learns the size with a size-only request, fetches the body into a zeroed
//       buffer of that size with a second request (only this one reports
//       progress), then creates or truncates `filePath` (mode 0600) and writes it.
//       0 on failure: empty path, size 0 or above `maxBytes`, the two answers
//       disagree on the size, fetch or write failed (a partly written file is
//       removed). timeouts.totalMs here limits the whole call, both requests.
//
// Stopping: timeouts.stop is looked at between pieces and at least every
// kHttpStopCheckMs while waiting, so a caller can end a transfer at once.
// Bounds: a header longer than kMaxHttpHeaderBytes fails; a Content-Length above
// kMaxHttpBodyBytes (1 GiB) fails in both modes; the body is never held beyond
// the caller's buffer, and reading stops as soon as it outgrows the announced
// length. Pieces are at most kHttpReceivePiece bytes.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/tcp_client.h"
#include "update/http_message.h"

namespace postvane {

inline constexpr std::size_t kHttpReceivePiece = 8192;
inline constexpr std::size_t kMaxHttpHeaderBytes = 65536;
inline constexpr int kHttpStopCheckMs = 100;

struct HttpTimeouts {
    int connectMs = kDefaultNetworkTimeoutMs; // connecting
    int receiveMs = kDefaultNetworkTimeoutMs; // each wait for data
    int headerMs = kDefaultNetworkTimeoutMs;  // the whole header, so a drip cannot stall it
    int totalMs = 0; // the whole answer (DownloadToFile: the whole call); 0 = no limit
    // When set and true, every wait ends within kHttpStopCheckMs and the call fails.
    const std::atomic<bool>* stop = nullptr;
};

using HttpProgress =
    std::function<bool(std::string_view address, std::int64_t received, std::int64_t expected)>;

std::int64_t HttpGet(std::string_view clientName, std::string_view address,
                     const HttpProgress& progress, std::span<char> buffer,
                     const HttpTimeouts& timeouts = {});

std::int64_t DownloadToFile(std::string_view clientName, std::string_view address,
                            const std::string& filePath, const HttpProgress& progress,
                            const HttpTimeouts& timeouts = {},
                            std::int64_t maxBytes = kMaxHttpBodyBytes);

} // namespace postvane
