// envelope_address: an e-mail address as it goes on the wire (MAIL FROM, RCPT TO
// and the To header).
//
// Addresses are kept as typed, in UTF-8 (RFC 6531 international addresses:
// non-ASCII local parts and IDN domains). A server that offers SMTPUTF8 gets them
// as they are. Otherwise the domain is written as A-labels (IDNA 2008, libidn2:
// "bücher.example" -> "xn--bcher-kva.example"), and a non-ASCII local part cannot
// be sent at all.
//
//   isAsciiAddress(address)       true when every byte is ASCII
//   envelopeAddress(address, smtpUtf8Offered)
//        the address to send: `text` holds it on success; `problem` says why
//        it cannot be sent:
//          None              sent as `text`
//          NeedsSmtpUtf8     a non-ASCII local part and a server without SMTPUTF8
//          BadDomain         a non-ASCII domain that is not a valid IDN
//        With SMTPUTF8 offered the address is `text` unchanged.
// Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

namespace postvane {

enum class EnvelopeProblem { None, NeedsSmtpUtf8, BadDomain };

struct EnvelopeAddress {
    std::string text;
    EnvelopeProblem problem = EnvelopeProblem::None;
};

bool isAsciiAddress(std::string_view address);
EnvelopeAddress envelopeAddress(std::string_view address, bool smtpUtf8Offered);

} // namespace postvane
