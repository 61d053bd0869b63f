// The HTTP client against real servers on 127.0.0.1: Python's http.server for
// well-formed answers and a scripted server for broken and hostile ones.
#include "update/http_client.h"

#include <gtest/gtest.h>
#include <vector>

#include "peer_process.h"
#include "temporary_folder.h"

namespace postvane {
namespace {

using testing_support::PeerProcess;
using testing_support::pythonPeer;
using testing_support::readFile;
using testing_support::TemporaryFolder;

// Short enough that a stalling peer ends the test quickly.
const HttpTimeouts kQuick{2000, 1000, 1000, 0};

// Byte i is i mod 256, so any prefix of patternBytes(n) equals patternBytes of the shorter length.
// For example, byte 257 is 1.
std::string patternBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 256);
    return bytes;
}

// A single scripted server serves the whole suite, including the parameterized subclass. It is
// started in SetUpTestSuite and deleted in TearDownTestSuite.
class HttpClientAgainstScriptedServer : public testing::Test {
protected:
    // If the peer did not start, port() is 0, which the first test asserts against.
    static void SetUpTestSuite() { server = new PeerProcess(pythonPeer("hostile_server.py")); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    // With no buffer, HttpGet returns the size the header announces without copying a body; for
    // /ok/5000 that is 5000.
    static std::int64_t sizeOnly(const std::string& path, const HttpTimeouts& timeouts = kQuick) {
        return HttpGet("PostVane", server->address(path), {}, {}, timeouts);
    }
    // With a buffer, HttpGet returns the number of bytes copied into it, at most the buffer's
    // size.
    static std::int64_t fetch(const std::string& path, std::vector<char>& buffer,
                              const HttpProgress& progress = {},
                              const HttpTimeouts& timeouts = kQuick) {
        return HttpGet("PostVane", server->address(path), progress, buffer, timeouts);
    }
    static PeerProcess* server;
};

PeerProcess* HttpClientAgainstScriptedServer::server = nullptr;

TEST_F(HttpClientAgainstScriptedServer, SendsTheRequestLinesInOrder) {
    ASSERT_GT(server->port(), 0);
    std::vector<char> buffer(4096);
    // The /echo answer carries back the request the server received, so the body is compared with
    // the exact request text.
    const std::int64_t got = fetch("/echo", buffer);
    ASSERT_GT(got, 0);
    // HTTP/1.0 with the header lines in this fixed order. Host carries the address without its
    // port.
    EXPECT_EQ(std::string(buffer.data(), std::size_t(got)), "GET /echo HTTP/1.0\r\n"
                                                            "Accept: */*\r\n"
                                                            "Accept-Language: en-us\r\n"
                                                            "Host: 127.0.0.1\r\n"
                                                            "Pragma: no-cache\r\n"
                                                            "Referer: PostVane (127.0.0.1)\r\n"
                                                            "User-Agent: PostVane\r\n"
                                                            "\r\n");
}

// The scheme is matched regardless of case, and a path of just "/" is sent as "/".
TEST_F(HttpClientAgainstScriptedServer, CapitalSchemeAndBarePathRequestSlash) {
    std::vector<char> buffer(4096);
    const std::string address = "HTTP://127.0.0.1:" + std::to_string(server->port()) + "/";
    const std::int64_t got = HttpGet("PostVane", address, {}, buffer, kQuick);
    ASSERT_GT(got, 0);
    EXPECT_EQ(std::string(buffer.data(), 16), "GET / HTTP/1.0\r\n");
    const std::string ftp = "ftp://127.0.0.1:" + std::to_string(server->port()) + "/echo";
    EXPECT_GT(HttpGet("PostVane", ftp, {}, buffer, kQuick), 0);
}

TEST_F(HttpClientAgainstScriptedServer, BodyOfTheAnnouncedLengthIsCopied) {
    EXPECT_EQ(sizeOnly("/ok/5000"), 5000);
    std::vector<char> buffer(5000);
    ASSERT_EQ(fetch("/ok/5000", buffer), 5000);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), patternBytes(5000));
}

TEST_F(HttpClientAgainstScriptedServer, SmallerBufferGetsTheStartOfTheBody) {
    // The buffer is pre-filled with 'z' so that any byte left unwritten would show in the
    // comparison.
    std::vector<char> buffer(100, 'z');
    ASSERT_EQ(fetch("/ok/5000", buffer), 100);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), patternBytes(100));
}

TEST_F(HttpClientAgainstScriptedServer, ContentLengthAsTheLastHeaderLineIsRead) {
    EXPECT_EQ(sizeOnly("/last-header"), 5);
    std::vector<char> buffer(5);
    ASSERT_EQ(fetch("/last-header", buffer), 5);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "hello");
}

// Progress reports only bytes read after the header was received. The callback receives the full
// address and an expected total of 2000.
TEST_F(HttpClientAgainstScriptedServer, ProgressCountsThePiecesAfterTheHeader) {
    std::vector<char> buffer(2000);
    std::vector<std::int64_t> counts;
    const HttpProgress progress = [&](std::string_view address, std::int64_t received,
                                      std::int64_t expected) {
        EXPECT_EQ(address, server->address("/pieces"));
        EXPECT_EQ(expected, 2000);
        counts.push_back(received);
        return true;
    };
    // 1510 bytes arrive in total. Since the last count is 1500, the other 10 came in the same read
    // as the header, as the comment below says.
    ASSERT_EQ(fetch("/pieces", buffer, progress), 1510);
    ASSERT_FALSE(counts.empty());
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    // The 10 bytes that came with the header are not counted.
    EXPECT_EQ(counts.back(), 1500);
    EXPECT_EQ(std::string(buffer.data(), 1510), patternBytes(1510));
}

// Answering false to the first progress call ends the transfer with 0, and the callback is not
// called again.
TEST_F(HttpClientAgainstScriptedServer, ProgressAnsweringStopEndsWithNothing) {
    std::vector<char> buffer(2000);
    int calls = 0;
    const HttpProgress stop = [&](std::string_view, std::int64_t, std::int64_t) {
        ++calls;
        return false;
    };
    EXPECT_EQ(fetch("/pieces", buffer, stop), 0);
    EXPECT_EQ(calls, 1);
}

struct BrokenAnswer {
    const char* path;
    std::int64_t sizeOnly; // what the header alone announces
};

// gtest prints the path in test output instead of the struct's raw bytes.
void PrintTo(const BrokenAnswer& answer, std::ostream* out) {
    *out << answer.path;
}

class HttpClientBrokenAnswers : public HttpClientAgainstScriptedServer,
                                public testing::WithParamInterface<BrokenAnswer> {};

// The header may announce a size, for example 100 for /short, but any answer of this kind must
// still give 0 when a body is fetched.
TEST_P(HttpClientBrokenAnswers, NeverDeliverABody) {
    const BrokenAnswer& answer = GetParam();
    EXPECT_EQ(sizeOnly(answer.path), answer.sizeOnly) << answer.path;
    std::vector<char> buffer(4096);
    EXPECT_EQ(fetch(answer.path, buffer), 0) << answer.path;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HttpClientBrokenAnswers,
    testing::Values(BrokenAnswer{"/short", 100}, BrokenAnswer{"/long", 100},
                    BrokenAnswer{"/overflow", 10}, BrokenAnswer{"/no-length", 0},
                    BrokenAnswer{"/lower-case", 0}, BrokenAnswer{"/not-found", 0},
                    BrokenAnswer{"/stall", 0}, BrokenAnswer{"/stall-body", 1000},
                    BrokenAnswer{"/endless-header", 0}, BrokenAnswer{"/no-header-end", 0},
                    BrokenAnswer{"/gigantic", 0}, BrokenAnswer{"/garbage", 0},
                    BrokenAnswer{"/drip-header", 0}, BrokenAnswer{"/missing", 0}),
    [](const testing::TestParamInfo<BrokenAnswer>& info) {
        // Builds the test name from the path by turning each non-alphanumeric character into '_'.
        // For example, "/no-length" becomes "_no_length".
        std::string name;
        for (const char character : std::string(info.param.path))
            name += std::isalnum(static_cast<unsigned char>(character)) ? character : '_';
        return name;
    });

// The header announces 1000000 bytes, but totalMs = 1500 ends the slowly arriving body first, and
// the result is 0.
TEST_F(HttpClientAgainstScriptedServer, ADrippingBodyEndsAtTheOverallLimit) {
    EXPECT_EQ(sizeOnly("/drip-body"), 1000000);
    std::vector<char> buffer(1000000);
    HttpTimeouts limited = kQuick;
    limited.totalMs = 1500;
    EXPECT_EQ(fetch("/drip-body", buffer, {}, limited), 0);
}

TEST_F(HttpClientAgainstScriptedServer, NoServerOrAnUnusableAddressGivesNothing) {
    std::vector<char> buffer(100);
    // The addresses cover port 1, the https scheme, no scheme, port 70000 (above 65535) and an
    // empty string. Each must give 0 both for a size-only request and for a fetch.
    for (const char* address : {"http://127.0.0.1:1/x", "https://127.0.0.1/x", "127.0.0.1/x",
                                "http://127.0.0.1:70000/x", ""}) {
        EXPECT_EQ(HttpGet("PostVane", address, {}, {}, kQuick), 0) << address;
        EXPECT_EQ(HttpGet("PostVane", address, {}, buffer, kQuick), 0) << address;
    }
}

// Every test gets its own file server over m_served, serving a 300000-byte pattern file and an
// empty file.
class DownloadToFileFromFileServer : public testing::Test {
protected:
    void SetUp() override {
        m_served.write("data.bin", patternBytes(300000));
        m_served.write("empty.txt", "");
        // file_server.py receives the served folder's path as its argument.
        m_server = std::make_unique<PeerProcess>(pythonPeer("file_server.py", {m_served.path()}));
        ASSERT_GT(m_server->port(), 0);
    }
    TemporaryFolder m_served;
    TemporaryFolder m_target;
    std::unique_ptr<PeerProcess> m_server;
};

TEST_F(DownloadToFileFromFileServer, WritesTheWholeFileReportingProgress) {
    const std::string target = m_target.file("data.bin");
    m_target.write("data.bin", std::string(500000, 'o')); // an older, longer file
    std::int64_t lastReceived = 0;
    std::int64_t expectedSize = 0;
    const HttpProgress progress = [&](std::string_view, std::int64_t received,
                                      std::int64_t expected) {
        lastReceived = received;
        expectedSize = expected;
        return true;
    };
    EXPECT_EQ(DownloadToFile("PostVane", m_server->address("/data.bin"), target, progress), 300000);
    EXPECT_EQ(readFile(target), patternBytes(300000));
    // The expected value passed to progress equals the file's size, 300000.
    EXPECT_EQ(expectedSize, 300000);
    EXPECT_GT(lastReceived, 0);
    EXPECT_LE(lastReceived, 300000);
}

// An empty target path, a missing file, an empty file and a missing target folder all give 0. In
// the missing and empty cases no file is created.
TEST_F(DownloadToFileFromFileServer, FailuresWriteNothing) {
    EXPECT_EQ(DownloadToFile("PostVane", m_server->address("/data.bin"), "", {}), 0);
    EXPECT_EQ(DownloadToFile("PostVane", m_server->address("/missing.bin"), m_target.file("m"), {}),
              0);
    EXPECT_FALSE(std::filesystem::exists(m_target.file("m")));
    EXPECT_EQ(DownloadToFile("PostVane", m_server->address("/empty.txt"), m_target.file("e"), {}),
              0);
    EXPECT_FALSE(std::filesystem::exists(m_target.file("e")));
    EXPECT_EQ(DownloadToFile("PostVane", m_server->address("/data.bin"),
                             m_target.file("no/such/folder/f"), {}),
              0);
}

TEST_F(DownloadToFileFromFileServer, AStopFromTheProgressFunctionWritesNothing) {
    const HttpProgress stop = [](std::string_view, std::int64_t, std::int64_t) { return false; };
    EXPECT_EQ(DownloadToFile("PostVane", m_server->address("/data.bin"), m_target.file("s"), stop),
              0);
    EXPECT_FALSE(std::filesystem::exists(m_target.file("s")));
}

} // namespace
} // namespace postvane
