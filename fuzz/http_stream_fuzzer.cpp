// A whole HTTP answer as the update client reads it from its socket: a server thread
// on 127.0.0.1 reads the client's request and answers with the input, in pieces of
// 1-64 bytes or all at once, then closes. The first bytes choose the piece size and
// the client's buffer (none: "size only", or 1-4096 bytes).
// Invariants: the count returned fits the buffer; a size-only answer is the
// Content-Length of a 2xx header; a body is taken only when it is exactly
// Content-Length bytes long, and the buffer then holds its first bytes.
#include "fuzz_check.h"

#include "update/http_client.h"
#include "update/http_message.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace postvane;
using postvane::fuzz::FuzzInput;

namespace {

struct Listener {
    int socket = -1;
    int port = 0;
    Listener() {
        socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(socket, 4) != 0 ||
            getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        port = ntohs(address.sin_port);
    }
};

// One connection: the request is read up to its blank line, the answer written in
// pieces, then the connection is closed.
void answerOnce(int listener, std::string_view answer, std::size_t piece) {
    const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return;
    std::string request;
    char bytes[512];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = recv(connection, bytes, sizeof bytes, 0);
        if (got <= 0)
            break;
        request.append(bytes, std::size_t(got));
    }
    while (!answer.empty()) {
        const std::size_t size = std::min(piece, answer.size());
        if (send(connection, answer.data(), size, MSG_NOSIGNAL) <= 0)
            break;
        answer.remove_prefix(size);
    }
    close(connection);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Listener listener;
    FuzzInput input(data, size);
    const std::size_t pieceChoice = input.choose(65);
    const std::size_t piece = pieceChoice == 0 ? std::size_t(1) << 20 : pieceChoice;
    const std::size_t bufferChoice = input.choose(256);
    const std::size_t bufferSize = bufferChoice == 0 ? 0 : bufferChoice * 16;
    const std::string_view answer = input.rest();

    std::thread server(answerOnce, listener.socket, answer, piece);
    std::vector<char> buffer(bufferSize, '\0');
    HttpTimeouts timeouts;
    timeouts.connectMs = timeouts.receiveMs = timeouts.headerMs = 5000;
    const std::string address = "http://127.0.0.1:" + std::to_string(listener.port) + "/f";
    const std::int64_t got = HttpGet("fuzz", address, {}, buffer);
    server.join();

    FUZZ_CHECK(got >= 0, "the count is not negative");
    const std::size_t end = findHeaderEnd(answer);
    if (got == 0)
        return 0;
    FUZZ_CHECK(end != std::string_view::npos, "an answer taken has a whole header");
    const std::string_view header = answer.substr(0, end);
    const int status = httpStatusCode(header);
    FUZZ_CHECK(status >= 200 && status <= 299, "only a 2xx answer is taken");
    const std::int64_t length = httpContentLength(header);
    if (bufferSize == 0) {
        FUZZ_CHECK(got == length, "size only gives the Content-Length");
        return 0;
    }
    const std::string_view body = answer.substr(end);
    FUZZ_CHECK(std::int64_t(body.size()) == length, "a body taken is exactly its length");
    FUZZ_CHECK(std::uint64_t(got) == std::min<std::uint64_t>(bufferSize, body.size()),
               "the count is what fits the buffer");
    FUZZ_CHECK(std::memcmp(buffer.data(), body.data(), std::size_t(got)) == 0,
               "the buffer holds the body's first bytes");
    return 0;
}
