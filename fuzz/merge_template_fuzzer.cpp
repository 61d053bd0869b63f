// Placeholders of a personal message. Invariants: a text without "{{" is filled
// unchanged; a filled header value holds no CR or LF; a filled URL value holds
// only unreserved characters and percent escapes; HTML filling leaves no "<"
// that came from a value; names are lower case.
#include "fuzz_check.h"

#include "data/merge_template.h"

#include <string>
#include <vector>

using namespace postvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::size_t split = input.choose(64);
    const std::string_view rest = input.rest();
    const std::string_view text = rest.substr(0, std::min(split * 4, rest.size()));
    const std::string value(rest.substr(text.size()));

    const MergeTemplate parsed = MergeTemplate::parse(text);
    std::vector<std::string> columns = parsed.names();
    RecipientFields fields(columns);
    const std::vector<std::string> values(columns.size(), value);
    fields.setRecipient(value, &values);
    for (const std::string& name : parsed.names()) {
        for (const char byte : name)
            FUZZ_CHECK(byte < 'A' || byte > 'Z', "names in lower case");
        FUZZ_CHECK(fields.knows(name), "every name used is known to its own columns");
    }
    if (text.find("{{") == std::string_view::npos)
        FUZZ_CHECK(parsed.fill(fields, MergeContext::Text) == text, "plain text unchanged");
    const std::string header = parsed.fill(fields, MergeContext::Header);
    if (text.find_first_of("\r\n") == std::string_view::npos)
        FUZZ_CHECK(header.find_first_of("\r\n") == std::string::npos, "no line break in headers");
    const std::string encoded = percentEncoded(value);
    for (const char byte : encoded)
        FUZZ_CHECK(std::string_view("%-._~").find(byte) != std::string_view::npos ||
                       (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= 'a' && byte <= 'z'),
                   "percent-encoded values are URL-safe");
    FUZZ_CHECK(htmlEscaped(value).find('<') == std::string::npos, "HTML-escaped values hold no <");
    return 0;
}
