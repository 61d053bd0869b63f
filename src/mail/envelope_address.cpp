/*
 * Turns a typed UTF-8 address into the form sent to the server. It is left unchanged when the
 * server offers SMTPUTF8 or the address is all ASCII; otherwise its domain is converted to
 * A-labels by libidn2, or the address is refused with a problem code.
 */
#include "mail/envelope_address.h"

#include <idn2.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace postvane {
namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char character) { return std::uint8_t(character) < 0x80; });
}

// The domain in A-labels: IDNA 2008 with the UTS #46 non-transitional mapping
// (so "Bücher" is taken as "bücher"), the input normalised to NFC.
std::optional<std::string> asciiDomain(std::string_view domain) {
    const std::string input(domain);
    char* output = nullptr;
    if (idn2_to_ascii_8z(input.c_str(), &output, IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL) !=
            IDN2_OK ||
        output == nullptr) {
        // libidn2 allocates the output with malloc, so it is released with free on both paths.
        std::free(output);
        return std::nullopt;
    }
    std::string ascii(output);
    std::free(output);
    return ascii;
}

} // namespace

bool isAsciiAddress(std::string_view address) {
    return isAscii(address);
}

EnvelopeAddress envelopeAddress(std::string_view address, bool smtpUtf8Offered) {
    if (smtpUtf8Offered || isAscii(address))
        return {std::string(address), EnvelopeProblem::None};
    const std::size_t at = address.rfind('@');
    // Without an "@", the local part is the whole non-ASCII address, so the check below returns
    // NeedsSmtpUtf8 before at + 1 is ever used.
    const std::string_view local = address.substr(0, at == std::string_view::npos ? address.size() : at);
    if (!isAscii(local))
        return {{}, EnvelopeProblem::NeedsSmtpUtf8};
    const auto domain = asciiDomain(address.substr(at + 1));
    if (!domain)
        return {{}, EnvelopeProblem::BadDomain};
    return {std::string(local) + "@" + *domain, EnvelopeProblem::None};
}

} // namespace postvane
