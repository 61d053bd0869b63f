/*
 * Checks parseHttpAddress, which splits an http or ftp address into host, port and path, or gives
 * no value when it refuses the address. The parameterised suite lists accepted addresses with the
 * exact parts each must yield. The second test probes the length limit from both sides and lists
 * addresses that must be refused.
 */
#include "update/http_address.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

// One accepted address and the host, port and path it must yield; port 80 is what an address
// without a usable port gets.
struct AddressCase {
    const char* address;
    const char* host;
    int port;
    const char* path;
};

class HttpAddressAccepted : public testing::TestWithParam<AddressCase> {};

TEST_P(HttpAddressAccepted, SplitsIntoHostPortAndPath) {
    const AddressCase& c = GetParam();
    const std::optional<HttpAddress> parsed = parseHttpAddress(c.address);
    ASSERT_TRUE(parsed.has_value()) << c.address;
    EXPECT_EQ(parsed->host, c.host);
    EXPECT_EQ(parsed->port, c.port);
    EXPECT_EQ(parsed->path, c.path);
}

// The scheme may be in any case, and ftp is accepted, still with default port 80. An empty, zero,
// negative or non-numeric port falls back to 80, while "81x" keeps its leading digits 81.
// Backslashes become slashes and an empty path becomes "/". A space or byte 0xE9 is written as
// upper-case %XX, but an existing %41 is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Addresses, HttpAddressAccepted,
    testing::Values(
        AddressCase{"http://example.org/updater.txt", "example.org", 80, "/updater.txt"},
        AddressCase{"HTTP://Example.org/a/B.txt", "Example.org", 80, "/a/B.txt"},
        AddressCase{"hTtP://host/x", "host", 80, "/x"},
        AddressCase{"ftp://files.example.org/pub/f.zip", "files.example.org", 80, "/pub/f.zip"},
        AddressCase{"FTP://h/f", "h", 80, "/f"},
        AddressCase{"http://127.0.0.1:8080/dir/file.bin", "127.0.0.1", 8080, "/dir/file.bin"},
        AddressCase{"http://host:/p", "host", 80, "/p"},
        AddressCase{"http://host:0/p", "host", 80, "/p"},
        AddressCase{"http://host:-8/p", "host", 80, "/p"},
        AddressCase{"http://host:abc/p", "host", 80, "/p"},
        AddressCase{"http://host:81x/p", "host", 81, "/p"},
        AddressCase{"http://host:65535/p", "host", 65535, "/p"},
        AddressCase{"http://host/", "host", 80, "/"}, AddressCase{"http://host\\", "host", 80, "/"},
        AddressCase{"http://host", "host", 80, "/"},
        AddressCase{"http://host:8080", "host", 8080, "/"},
        // A folder address keeps its folder.
        AddressCase{"http://host/dir/", "host", 80, "/dir/"},
        AddressCase{"http://host\\dir\\file.txt", "host", 80, "/dir/file.txt"},
        AddressCase{"http://host/a b/\xE9.txt", "host", 80, "/a%20b/%E9.txt"},
        AddressCase{"http://host/q?x=1&y=%41", "host", 80, "/q?x=1&y=%41"}));

TEST(HttpAddress, RefusesAddressesItCannotFetchSafely) {
    const std::string tooLong = "http://host/" + std::string(kMaxHttpAddressLength, 'a');
    const std::string longest =
        "http://host/" +
        std::string(kMaxHttpAddressLength - std::string("http://host/").size(), 'a');
    EXPECT_TRUE(parseHttpAddress(longest).has_value());
    for (const std::string& address :
         {std::string("https://host/x"), std::string("host/x"), std::string("file:///etc/passwd"),
          std::string("http:/host/x"), std::string(""), std::string("http://"),
          std::string("http:///path"), std::string("http://:80/x"),
          std::string("http://host:65536/x"), std::string("http://host:99999999999999/x"),
          std::string("http://host/x\r\nX-Injected: 1"), std::string("http://host/x\ny"),
          std::string("http://ho st/x"), std::string("http://host/\x7f"), tooLong}) {
        EXPECT_FALSE(parseHttpAddress(address).has_value()) << address;
    }
}

} // namespace
} // namespace postvane
