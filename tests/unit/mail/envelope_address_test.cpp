// Addresses on the wire: A-label domains without SMTPUTF8, everything as typed
// with it, and the local parts that only SMTPUTF8 can carry.
#include "mail/envelope_address.h"

#include <gtest/gtest.h>

#include <vector>

namespace postvane {
namespace {

TEST(EnvelopeAddress, DomainsBecomeALabelsUnlessSmtpUtf8IsOffered) {
    struct Case {
        std::string address;
        bool smtpUtf8;
        std::string sent;
        EnvelopeProblem problem;
    };
    std::vector<Case> cases = {
        {"ann@example.org", false, "ann@example.org", EnvelopeProblem::None},
        {"user@b\xc3\xbc" "cher.example", false, "user@xn--bcher-kva.example", EnvelopeProblem::None},
        {"user@b\xc3\xbc" "cher.example", true, "user@b\xc3\xbc" "cher.example", EnvelopeProblem::None},
        {"a@\xe4\xbe\x8b\xe3\x81\x88.\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88", false,
         "a@xn--r8jz45g.xn--zckzah", EnvelopeProblem::None},
        {"\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd@example.org", false, "", EnvelopeProblem::NeedsSmtpUtf8},
        {"\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd@example.org", true, "\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd@example.org",
         EnvelopeProblem::None},
    };
    std::string longLabel = "a@";
    for (int i = 0; i < 70; ++i)
        longLabel += "\xc3\xa9"; // more than 63 bytes as an A-label
    cases.push_back({longLabel + ".example", false, "", EnvelopeProblem::BadDomain});
    for (const Case& c : cases) {
        const EnvelopeAddress sent = envelopeAddress(c.address, c.smtpUtf8);
        EXPECT_EQ(sent.problem, c.problem) << c.address;
        EXPECT_EQ(sent.text, c.sent) << c.address;
    }
}

} // namespace
} // namespace postvane
