// The header of an HTTP answer as the update client reads it. Invariants: the
// header ends where its blank line ends, and the body length is never negative
// nor above the limit (other than the "too large" mark).
#include "fuzz_check.h"

#include "update/http_client.h"
#include "update/http_message.h"

using namespace postvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t end = findHeaderEnd(bytes);
    const std::string_view header = end == std::string_view::npos ? bytes : bytes.substr(0, end);
    if (end != std::string_view::npos)
        FUZZ_CHECK(end >= 4 && end <= bytes.size() && header.ends_with("\r\n\r\n"),
                   "the header ends after its blank line");
    const int status = httpStatusCode(header);
    FUZZ_CHECK(status >= 0, "status code not negative");
    const std::int64_t length = httpContentLength(header);
    FUZZ_CHECK(length == kHttpLengthTooLarge || (length >= 0 && length <= kMaxHttpBodyBytes),
               "content length within its limit");
    if (status < 200 || status > 299)
        FUZZ_CHECK(length == 0, "only a 2xx answer has a body length");
    return 0;
}
