/*
 * Checks the code that writes an HTTP/1.0 GET and reads the answer's header. buildHttpRequest must
 * give a fixed set of lines in a fixed order. findHeaderEnd, httpStatusCode and httpContentLength
 * each read raw answer text, and the cases pin down what counts as found, what yields 0 and where
 * limits apply.
 */
#include "update/http_message.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

TEST(HttpRequest, SendsTheLinesInOrderEndingWithAnEmptyLine) {
    const HttpAddress address{"updates.example.org", 8080, "/updater.txt"};
    // The third argument appears in the Referer line after the client name, and the request closes
    // with one empty CRLF line.
    EXPECT_EQ(buildHttpRequest("PostVane", address, "192.168.1.20"),
              "GET /updater.txt HTTP/1.0\r\n"
              "Accept: */*\r\n"
              "Accept-Language: en-us\r\n"
              "Host: updates.example.org\r\n"
              "Pragma: no-cache\r\n"
              "Referer: PostVane (192.168.1.20)\r\n"
              "User-Agent: PostVane\r\n"
              "\r\n");
}

TEST(HttpRequest, ClientNameCannotAddLines) {
    // Carriage return and line feed are dropped from the client name, so "Post\r\nX-Evil: 1"
    // becomes the single User-Agent value "PostX-Evil: 1".
    const std::string request =
        buildHttpRequest("Post\r\nX-Evil: 1", HttpAddress{"h", 80, "/"}, "10.0.0.1");
    EXPECT_EQ(request.find("\r\nX-Evil"), std::string::npos);
    EXPECT_NE(request.find("User-Agent: PostX-Evil: 1\r\n"), std::string::npos);
}

TEST(HttpHeader, EndIsFoundAfterTheFirstBlankLine) {
    // The result is the offset just past the first CRLF CRLF: the 15-character status line plus 4
    // gives 19. Without that sequence, as with bare line feeds, the result is npos.
    EXPECT_EQ(findHeaderEnd("HTTP/1.0 200 OK\r\n\r\nbody\r\n\r\n"), 19u);
    EXPECT_EQ(findHeaderEnd("HTTP/1.0 200 OK\r\nA: b\r\n"), std::string_view::npos);
    EXPECT_EQ(findHeaderEnd("HTTP/1.0 200 OK\n\n"), std::string_view::npos);
}

struct StatusCase {
    const char* header;
    int status;
};

class HttpStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(HttpStatus, IsTheSecondFieldOfTheFirstLine) {
    EXPECT_EQ(httpStatusCode(GetParam().header), GetParam().status) << GetParam().header;
}

// The status is the number in the second space-separated field of the first line, and no blank
// line is needed (the 299 case). A missing, non-numeric, negative or overflowing field gives 0, as
// does empty text.
INSTANTIATE_TEST_SUITE_P(StatusLines, HttpStatus,
                         testing::Values(StatusCase{"HTTP/1.0 200 OK\r\n\r\n", 200},
                                         StatusCase{"HTTP/1.1 404 Not Found\r\n\r\n", 404},
                                         StatusCase{"HTTP/1.0 204\r\n\r\n", 204},
                                         StatusCase{"HTTP/1.0 299 Odd\r\n", 299},
                                         StatusCase{"HTTP/1.0\r\n200 OK\r\n\r\n", 0},
                                         StatusCase{"garbage\r\n\r\n", 0},
                                         StatusCase{"HTTP/1.0 OK 200\r\n\r\n", 0},
                                         StatusCase{"HTTP/1.0 -200 OK\r\n\r\n", 0},
                                         StatusCase{"HTTP/1.0 99999999999999999999\r\n", 0},
                                         StatusCase{"", 0}));

struct LengthCase {
    const char* header;
    std::int64_t length;
};

class HttpContentLength : public testing::TestWithParam<LengthCase> {};

TEST_P(HttpContentLength, IsReadOnlyFromTheExactSpellingOfA2xxAnswer) {
    EXPECT_EQ(httpContentLength(GetParam().header), GetParam().length) << GetParam().header;
}

// Only the exact spelling "Content-Length: " counts, only for a status from 200 to 299, and the
// first such line wins. Leading digits are read ("12abc" gives 12), and bare line feeds are
// accepted here. 1073741824 is returned as kMaxHttpBodyBytes, while one more or an overflowing
// number gives kHttpLengthTooLarge.
INSTANTIATE_TEST_SUITE_P(
    Headers, HttpContentLength,
    testing::Values(
        LengthCase{"HTTP/1.0 200 OK\r\nContent-Length: 1234\r\nServer: x\r\n\r\n", 1234},
        LengthCase{"HTTP/1.0 200 OK\r\nServer: x\r\nContent-Length: 77\r\n\r\n", 77},
        LengthCase{"HTTP/1.0 200 OK\r\ncontent-length: 77\r\n\r\n", 0},
        LengthCase{"HTTP/1.0 200 OK\r\nContent-length: 77\r\n\r\n", 0},
        LengthCase{"HTTP/1.0 200 OK\r\nContent-Length:77\r\n\r\n", 0},
        LengthCase{"HTTP/1.0 200 OK\r\nX-Content-Length: 77\r\n\r\n", 0},
        LengthCase{"HTTP/1.0 200 OK\r\n\r\n", 0},
        LengthCase{"HTTP/1.0 404 Not Found\r\nContent-Length: 50\r\n\r\n", 0},
        LengthCase{"HTTP/1.0 302 Found\r\nContent-Length: 50\r\n\r\n", 0},
        LengthCase{"HTTP/1.0 199 Hm\r\nContent-Length: 50\r\n\r\n", 0},
        LengthCase{"HTTP/1.0 206 Partial\r\nContent-Length: 50\r\n\r\n", 50},
        LengthCase{"Content-Length: 9 HTTP/1.0 200\r\n\r\n", 0},
        LengthCase{"HTTP/1.0 200 OK\r\nContent-Length: -5\r\n\r\n", 0},
        LengthCase{"HTTP/1.0 200 OK\r\nContent-Length: abc\r\n\r\n", 0},
        LengthCase{"HTTP/1.0 200 OK\r\nContent-Length: 12abc\r\n\r\n", 12},
        LengthCase{"HTTP/1.0 200 OK\r\nContent-Length: 1073741824\r\n\r\n", kMaxHttpBodyBytes},
        LengthCase{"HTTP/1.0 200 OK\r\nContent-Length: 1073741825\r\n\r\n", kHttpLengthTooLarge},
        LengthCase{"HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999999999\r\n\r\n",
                   kHttpLengthTooLarge},
        LengthCase{"HTTP/1.0 200 OK\nContent-Length: 5\n\n", 5},
        LengthCase{"HTTP/1.0 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", 5}));

} // namespace
} // namespace postvane
